#pragma once
#include "engine/Random.h"

#include <array>
#include <string>

namespace tap {

// The percentage a loading overlay shows: not tied to any real load, it creeps up by
// random steps each frame and waits at 99 until the overlay ends and sets 100.
class FakeProgress {
public:
    // One frame: a step drawn from progressSteps, never past 99.
    void tick(eng::Random& random);
    // progress followed by suffix ("42%").
    std::string text() const;

    int progress = 0;
    std::string suffix = "%";
    // Mostly zeros, so that at 60 frames a second 99 is reached after about 2 s.
    std::array<int, 18> progressSteps{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5};
    // A caller's own text is on the label; the percentage no longer writes it.
    bool customText = false;
};

} // namespace tap
