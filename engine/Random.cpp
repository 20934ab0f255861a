/*
 * Each draw goes through nextU64(), which advances the four shared state words. The other methods
 * narrow its bits to a range. Results therefore depend on the seed and on the number of draws
 * before them, so a method that starts to use more or fewer draws shifts everything that follows.
 */
#include "engine/Random.h"

#include <algorithm>

namespace eng {
namespace {

uint64_t rotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t splitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

} // namespace

void Random::reseed(uint64_t seed) {
    // splitmix64 never yields four zero words, so the state is always valid.
    for (auto& word : state_) word = splitMix64(seed);
}

uint64_t Random::nextU64() {
    uint64_t* s = state_;
    const uint64_t result = rotateLeft(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotateLeft(s[3], 45);
    return result;
}

uint32_t Random::below(uint32_t bound) {
    uint64_t product = uint64_t{nextU32()} * bound;
    auto low = static_cast<uint32_t>(product);
    if (low < bound) {
        // This is 2^32 mod bound, the count of surplus low halves to reject: 4 for a bound of 6.
        // It is always less than bound, so the division is skipped when low is already at least
        // bound.
        const uint32_t threshold = static_cast<uint32_t>(-bound) % bound;
        while (low < threshold) {
            product = uint64_t{nextU32()} * bound;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first because the span can exceed an int: from the lowest int to the highest it is
    // 2^32 - 1, which still fits 32 unsigned bits.
    auto span = static_cast<uint32_t>(int64_t{maxExclusive} - minInclusive);
    return static_cast<int>(int64_t{minInclusive} + below(span));
}

float Random::range(float minInclusive, float maxInclusive) {
    double picked = minInclusive + (double{maxInclusive} - minInclusive) * value01();
    auto [low, high] = std::minmax(minInclusive, maxInclusive);
    // Rounding to float could step past an end. The sorted pair keeps the clamp valid when the
    // arguments come in reversed.
    return std::clamp(static_cast<float>(picked), low, high);
}

double Random::value01() {
    // 53 random bits over 2^53 - 1 so that both 0 and 1 can come out.
    return static_cast<double>(nextU64() >> 11) / 9007199254740991.0;
}

} // namespace eng
