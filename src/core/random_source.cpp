/*
 * Generates the random numbers behind throws and shuffles. Seed expands one 64-bit number into the
 * whole state, NextUInt64 advances that state, and Next and Range turn its output into evenly
 * spread integers. The sequence depends on the seed alone, so equal seeds and equal calls repeat
 * it; the default constructor takes its seed from the clock instead.
 */
#include "core/random_source.h"

#include <atomic>
#include <chrono>

namespace gallop::core {
namespace {

// Advances x through the reference, so repeated calls on one variable give a sequence of different
// words.
constexpr std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// k must be 1..63, since a shift by 64 is undefined for k = 0.
constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

RandomSource::RandomSource() : RandomSource(ClockSeed()) {}

RandomSource::RandomSource(std::uint64_t seed) {
    Seed(seed);
}

void RandomSource::Seed(std::uint64_t seed) {
    // An all-zero state would yield zeros forever. It cannot arise, even from seed 0, because the
    // mixer maps different counter values to different words and so at most one word is zero.
    for (auto& word : state) {
        word = SplitMix64(seed);
    }
}

std::uint64_t RandomSource::NextUInt64() {
    const std::uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
    // Taken before state[1] changes below; the order of these updates is part of the sequence.
    const std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = RotateLeft(state[3], 45);
    return result;
}

int RandomSource::Next(int bound) {
    // Returns without drawing, so such a call leaves the sequence where it was.
    if (bound <= 1) {
        return 0;
    }
    // Lemire's multiply-and-reject: exact uniformity without a division on the common path.
    const auto range = static_cast<std::uint32_t>(bound);
    auto x = static_cast<std::uint32_t>(NextUInt64() >> 32);
    auto m = static_cast<std::uint64_t>(x) * range;
    auto low = static_cast<std::uint32_t>(m);
    if (low < range) {
        // This is 2^32 mod range, the number of surplus values to reject. For range 6 it is 4, so
        // x = 2147483648, whose product has a low half of 0, is drawn again.
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            x = static_cast<std::uint32_t>(NextUInt64() >> 32);
            m = static_cast<std::uint64_t>(x) * range;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(m >> 32);
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range gives its lower bound and uses no draw.
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    return minInclusive + Next(maxExclusive - minInclusive);
}

std::uint64_t RandomSource::ClockSeed() {
    static std::atomic<std::uint64_t> calls{0};
    std::uint64_t seed = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // The call count gives two calls within the same clock tick different seeds. Relaxed order is
    // enough, as only the count itself must be unique.
    seed ^= calls.fetch_add(1, std::memory_order_relaxed) * 0x9E3779B97F4A7C15ULL;
    return SplitMix64(seed);
}

std::uint64_t RandomSource::DeriveSeed(std::uint64_t seed, std::uint64_t n) {
    // Depends on nothing but its arguments, and different n give different results for one seed.
    // With n = 0 it equals the first state word that Seed writes for the same seed.
    std::uint64_t x = seed + n * 0x9E3779B97F4A7C15ULL;
    return SplitMix64(x);
}

}  // namespace gallop::core
