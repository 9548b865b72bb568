#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "sim/match_result.h"
#include "sim/match_setup.h"

namespace gallop::sim {

// Integer totals over many matches. Adding is order-independent, so the same matches give the
// same figures however they were split across threads.
class SimStatistics {
  public:
    struct Interval {
        double low;
        double high;
    };

    struct SeatTotals {
        std::int64_t wins = 0;
        std::int64_t placeSum = 0;
        std::int64_t kicksMade = 0;
        std::int64_t kicksSuffered = 0;
    };

    void Add(const MatchResult& result);
    void Merge(const SimStatistics& other);

    std::int64_t Matches() const { return matches; }
    std::int64_t CappedMatches() const { return capped; }
    std::int64_t TotalRounds() const { return rounds; }
    std::int64_t TotalThrows() const { return throws; }
    const SeatTotals& Seat(int seat) const { return seats.at(static_cast<std::size_t>(seat)); }

    double WinRate(int seat) const;
    Interval WinInterval(int seat) const;
    double MeanPlace(int seat) const;
    double MeanKicksMade(int seat) const;
    double MeanKicksSuffered(int seat) const;
    double MeanRounds() const;
    double MeanThrows() const;

    // The 95% Wilson score interval of `successes` in `trials`.
    static Interval Wilson(std::int64_t successes, std::int64_t trials);

  private:
    double PerMatch(std::int64_t total) const;

    std::int64_t matches = 0;
    std::int64_t capped = 0;
    std::int64_t rounds = 0;
    std::int64_t throws = 0;
    std::array<SeatTotals, MatchSetup::SEAT_COUNT> seats{};
};

}  // namespace gallop::sim
