#pragma once

#include <cstdint>

namespace gallop::core {

// The uniform integer source behind every random choice of the rules (dice, shuffles, random
// layouts). Tests and the simulator seed it; the default seed comes from the clock.
// xoshiro256** seeded through splitmix64: fast, small, and the same sequence on every platform.
class RandomSource {
  public:
    RandomSource();  // seeded from the clock
    explicit RandomSource(std::uint64_t seed);

    void Seed(std::uint64_t seed);

    // Uniform in minInclusive..maxExclusive-1; minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);

    // Uniform in 0..bound-1 (bound > 0); the draw RandomUtils.Shuffle uses.
    int Next(int bound);

    std::uint64_t NextUInt64();

    // A seed taken from the high-resolution clock, mixed so that close calls differ.
    static std::uint64_t ClockSeed();

    // The n-th value of the splitmix64 sequence from seed: independent seeds for match n.
    static std::uint64_t DeriveSeed(std::uint64_t seed, std::uint64_t n);

  private:
    std::uint64_t state[4]{};
};

}  // namespace gallop::core
