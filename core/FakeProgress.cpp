/*
 * Creeps towards 99 by random steps: the 18 entries sum to 15, about 0.83 a frame, or some 119
 * frames in all.
 */
#include "core/FakeProgress.h"

#include <algorithm>

namespace tap {

void FakeProgress::tick(eng::Random& random) {
    // Also leaves a final 100 alone, which the cap below would pull back to 99.
    if (progress > 98) return;
    const int index = random.range(0, static_cast<int>(progressSteps.size()));
    progress = std::min(99, progress + progressSteps[static_cast<std::size_t>(index)]);
}

std::string FakeProgress::text() const { return std::to_string(progress) + suffix; }

} // namespace tap
