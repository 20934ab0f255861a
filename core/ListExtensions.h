#pragma once
#include "engine/Random.h"

#include <vector>

namespace tap {

class ListExtensions {
public:
    // Shuffles in place, Fisher-Yates from the end, with `random` or else the shared source.
    template <class T>
    static void Shuffle(std::vector<T>& items, eng::Random* random = nullptr) {
        (random ? *random : sharedRandom()).shuffle(items.begin(), items.end());
    }

    // The engine's source (seeded in headless runs, so they repeat), or one seeded from the
    // system's entropy when no engine runs.
    static eng::Random& sharedRandom();
};

} // namespace tap
