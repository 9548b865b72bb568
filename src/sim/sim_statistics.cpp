/*
 * Accumulates match results as plain sums and derives rates, means and a confidence interval when
 * asked. Add takes in one match and Merge another tally; since both just add integers, the way
 * matches are split between tallies does not affect the totals.
 */
#include "sim/sim_statistics.h"

#include <algorithm>
#include <cmath>

namespace gallop::sim {

void SimStatistics::Add(const MatchResult& result) {
    ++matches;
    // A capped match still counts in the sums below, and so in the divisor of the means.
    capped += result.finished ? 0 : 1;
    rounds += result.rounds;
    throws += result.throws;
    for (std::size_t seat = 0; seat < seats.size(); ++seat) {
        SeatTotals& totals = seats[seat];
        // A capped match has winnerSeat -1, which equals no seat index, so nobody is credited.
        totals.wins += result.winnerSeat == static_cast<int>(seat) ? 1 : 0;
        totals.placeSum += result.place[seat];
        totals.kicksMade += result.kicksMade[seat];
        totals.kicksSuffered += result.kicksSuffered[seat];
    }
}

void SimStatistics::Merge(const SimStatistics& other) {
    matches += other.matches;
    capped += other.capped;
    rounds += other.rounds;
    throws += other.throws;
    for (std::size_t seat = 0; seat < seats.size(); ++seat) {
        seats[seat].wins += other.seats[seat].wins;
        seats[seat].placeSum += other.seats[seat].placeSum;
        seats[seat].kicksMade += other.seats[seat].kicksMade;
        seats[seat].kicksSuffered += other.seats[seat].kicksSuffered;
    }
}

// Divides by all matches, capped ones included: 3 wins in 12 matches give 0.25. An empty tally
// gives 0 instead of dividing by zero.
double SimStatistics::PerMatch(std::int64_t total) const {
    return matches == 0 ? 0.0 : static_cast<double>(total) / static_cast<double>(matches);
}

double SimStatistics::WinRate(int seat) const {
    return PerMatch(Seat(seat).wins);
}

SimStatistics::Interval SimStatistics::WinInterval(int seat) const {
    return Wilson(Seat(seat).wins, matches);
}

double SimStatistics::MeanPlace(int seat) const {
    return PerMatch(Seat(seat).placeSum);
}
double SimStatistics::MeanKicksMade(int seat) const {
    return PerMatch(Seat(seat).kicksMade);
}
double SimStatistics::MeanKicksSuffered(int seat) const {
    return PerMatch(Seat(seat).kicksSuffered);
}
double SimStatistics::MeanRounds() const {
    return PerMatch(rounds);
}
double SimStatistics::MeanThrows() const {
    return PerMatch(throws);
}

// Wilson score interval for a proportion. 50 of 100 gives about 0.404 to 0.596, and 0 of 10 gives
// 0 to about 0.278, where an interval built on p alone would shrink to a point.
SimStatistics::Interval SimStatistics::Wilson(std::int64_t successes, std::int64_t trials) {
    // Without trials nothing is known, so the whole range is returned.
    if (trials <= 0) {
        return {0.0, 1.0};
    }
    constexpr double z = 1.959963984540054;  // two-sided 95%
    const double n = static_cast<double>(trials);
    const double p = static_cast<double>(successes) / n;
    const double z2 = z * z;
    const double denominator = 1.0 + z2 / n;
    // Pulls the centre from p towards one half, strongly for few trials and hardly for many.
    const double centre = (p + z2 / (2.0 * n)) / denominator;
    const double half = z * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * n * n)) / denominator;
    // At no successes (or all) the bound is 0 (or 1) exactly; the subtraction leaves a trace.
    return {successes == 0 ? 0.0 : std::max(0.0, centre - half),
            successes == trials ? 1.0 : std::min(1.0, centre + half)};
}

}  // namespace gallop::sim
