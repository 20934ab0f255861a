/*
 * Picks the random source for shuffles: the running engine's, looked up on each call, else one
 * fallback built on first use and kept.
 */
#include "core/ListExtensions.h"

#include "engine/Engine.h"

#include <cstdint>
#include <random>

namespace tap {

eng::Random& ListExtensions::sharedRandom() {
    if (eng::Engine* engine = eng::Engine::current()) return engine->random();
    static eng::Random random = [] {
        std::random_device device;
        const std::uint64_t seed = (std::uint64_t{device()} << 32) | device();
        return eng::Random(seed);
    }();
    return random;
}

} // namespace tap
