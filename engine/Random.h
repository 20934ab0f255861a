#pragma once
#include <cstdint>
#include <algorithm>
#include <iterator>

namespace eng {

// Seeded random numbers that are the same on every machine and library version (the std
// distributions are not): xoshiro256** with its state filled by splitmix64 from the seed.
// Integer ranges use Lemire's multiply-and-reject, so they carry no modulo bias.
class Random {
public:
    explicit Random(uint64_t seed) { reseed(seed); }
    void reseed(uint64_t seed);

    uint64_t nextU64();
    // The high half of nextU64 (the better-mixed bits).
    uint32_t nextU32() { return static_cast<uint32_t>(nextU64() >> 32); }
    // [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // [minInclusive, maxInclusive], both ends reachable.
    float range(float minInclusive, float maxInclusive);
    // [0, 1], both ends reachable.
    double value01();

    // Fisher-Yates from the end; needs random-access iterators and fewer than 2^32 elements.
    template <class It>
    void shuffle(It first, It last) {
        for (auto i = std::distance(first, last) - 1; i > 0; --i) {
            auto j = static_cast<decltype(i)>(below(static_cast<uint32_t>(i) + 1));
            std::iter_swap(first + i, first + j);
        }
    }

private:
    // Uniform in [0, bound), bound > 0.
    uint32_t below(uint32_t bound);

    uint64_t state_[4] = {};
};

} // namespace eng
