#pragma once

#include <cstdint>

#include "sim/match_setup.h"
#include "sim/sim_statistics.h"

namespace gallop::sim {

// Plays a batch of matches on several threads. Match i is seeded from the run's seed and i
// alone, so the totals do not depend on the number of threads.
class MatchRunner {
  public:
    struct Report {
        SimStatistics statistics;
        double seconds = 0.0;
        int threads = 1;
    };

    MatchRunner(MatchSetup setup, std::uint64_t seed, int threads);

    Report Run(std::int64_t count) const;

  private:
    MatchSetup setup;
    std::uint64_t seed;
    int threads;
};

}  // namespace gallop::sim
