#pragma once

#include <cstdint>
#include <string>

#include "sim/match_runner.h"
#include "sim/match_setup.h"

namespace gallop::sim {

// The summary of a simulation run, for people (text) or tools (JSON). Everything but the
// timing line depends only on the setup, the seed and the count.
class ReportPrinter {
  public:
    ReportPrinter(const MatchSetup& setup, std::uint64_t seed);

    std::string Text(const MatchRunner::Report& report) const;
    std::string Json(const MatchRunner::Report& report) const;
    // "time: 2.10 s, 4761 matches/s on 2 threads"
    static std::string TimingLine(const MatchRunner::Report& report);

  private:
    MatchSetup setup;
    std::uint64_t seed;
};

}  // namespace gallop::sim
