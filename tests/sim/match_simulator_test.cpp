/*
 * Plays simulated matches from fixed seeds and checks them from the outside: repeatability, turn
 * order, the dice of early launches, refused setups, the throw cap and totals across thread
 * counts. The match tests build a MatchSetup with SetupOf, adjust a field where needed, and hand
 * it to MatchSimulator or MatchRunner. Where the MatchResult alone says too little, a callback
 * given to Play follows the throws one by one and the test keeps its own books beside the
 * simulator. The last test checks the Wilson interval of the statistics against fixed numbers.
 */
#include "sim/match_simulator.h"

#include <gtest/gtest.h>

#include <numeric>

#include "core/enum_utils.h"
#include "sim/match_runner.h"
#include "support/quiet_log.h"

namespace gallop::sim {
namespace {

using core::TeamEnum;

// The index in the array is the seat number. The other fields keep their defaults, so a test that
// needs a launch count or a throw cap sets it on the returned setup.
MatchSetup SetupOf(std::array<SeatKind, 4> seats) {
    MatchSetup setup;
    setup.seats = seats;
    return setup;
}

constexpr auto BOT = SeatKind::BOT;
constexpr auto RANDOM = SeatKind::RANDOM;
constexpr auto FIRST = SeatKind::FIRST;
constexpr auto NONE = SeatKind::NONE;

TEST(MatchSimulatorTest, SameSeedSameMatch) {
    const framework::testing::QuietLog quiet;
    const MatchSimulator simulator(SetupOf({BOT, RANDOM, FIRST, BOT}));
    const MatchResult a = simulator.Play(77);
    // Played on the same simulator on purpose: a Play that left anything behind would change the
    // second match.
    const MatchResult b = simulator.Play(77);
    EXPECT_EQ(a.throws, b.throws);
    EXPECT_EQ(a.ranking, b.ranking);
    EXPECT_EQ(a.kicksMade, b.kicksMade);
    // Two seeds can give matches of equal length by chance, so this holds for this pair of seeds
    // and may need another one when the rules or the order of random draws change.
    EXPECT_NE(simulator.Play(78).throws, a.throws);
}

// Follows a match throw by throw and checks the turn bookkeeping and the outcome against the
// board.
TEST(MatchSimulatorTest, TurnsRoundsAndTheEndFollowTheRules) {
    const framework::testing::QuietLog quiet;
    // A full table, a gap in the middle and an empty first seat: with gaps, the next seat is not
    // simply the seat number plus one.
    for (const auto& seats : {std::array{BOT, BOT, BOT, BOT}, std::array{RANDOM, NONE, BOT, FIRST},
                              std::array{NONE, BOT, NONE, RANDOM}}) {
        const MatchSimulator simulator(SetupOf(seats));
        for (std::uint64_t seed = 1; seed <= 30; ++seed) {
            std::vector<int> joined;
            for (int seat = 0; seat < 4; ++seat) {
                if (seats[static_cast<std::size_t>(seat)] != NONE) {
                    joined.push_back(seat);
                }
            }
            // The expected values are moved on at the end of each callback, so on entry they
            // describe the throw being reported.
            int expectedSeat = joined.front();
            int expectedRound = 1;
            bool lastWon = false;
            int kicks = 0;
            const MatchResult result =
                simulator.Play(seed, [&](const MatchSimulator::ThrowEvent& e) {
                    // A failed ASSERT returns from the callback only; the simulator plays on and
                    // the test continues after Play.
                    ASSERT_FALSE(lastWon) << "no throw after the winning move";
                    EXPECT_EQ(e.seat, expectedSeat);
                    EXPECT_EQ(e.round, expectedRound);
                    EXPECT_TRUE(e.dice.IsValid());
                    const TeamEnum team = static_cast<TeamEnum>(e.seat + 1);
                    // A throw without an applied move is right only when there was no move to
                    // choose from, so a player can't pass by choice.
                    if (e.applied != nullptr) {
                        EXPECT_NE(std::find(e.moves.begin(), e.moves.end(), e.applied->move),
                                  e.moves.end());
                        kicks += e.applied->HasKick() ? 1 : 0;
                        lastWon = e.board.IsWin(team);
                    } else {
                        EXPECT_TRUE(e.moves.empty());
                    }
                    // Roll-again dice leave both seat and round as they are. Otherwise, with seats
                    // 0, 2 and 3 joined, 0 is followed by 2, and 3 wraps to 0 and raises the round
                    // by one.
                    if (!e.dice.IsRollAgain()) {
                        const auto it = std::find(joined.begin(), joined.end(), e.seat);
                        const bool wraps = std::next(it) == joined.end();
                        expectedSeat = wraps ? joined.front() : *std::next(it);
                        expectedRound += wraps ? 1 : 0;
                    }
                });
            // Must stop the test here: an unfinished match has winnerSeat -1, which would be used
            // as an array index below.
            ASSERT_TRUE(result.finished);
            EXPECT_TRUE(lastWon);
            EXPECT_EQ(core::EnumUtils::IndexOfTeam(result.ranking.front()), result.winnerSeat);
            EXPECT_EQ(result.ranking.size(), joined.size());
            EXPECT_EQ(result.place[static_cast<std::size_t>(result.winnerSeat)], 1);
            // A kick has one maker and one victim, so both sums must equal the kicks counted in
            // the callback.
            EXPECT_EQ(std::accumulate(result.kicksMade.begin(), result.kicksMade.end(), 0), kicks);
            EXPECT_EQ(std::accumulate(result.kicksSuffered.begin(), result.kicksSuffered.end(), 0),
                      kicks);
        }
    }
}

TEST(MatchSimulatorTest, LuckyLaunchGivesEverySeatADoubleFirst) {
    const framework::testing::QuietLog quiet;
    MatchSetup setup = SetupOf({RANDOM, BOT, BOT, BOT});
    ASSERT_EQ(setup.EffectiveMode(), match::GameModeEnum::SINGLE_OFFLINE);
    for (const int launch : {1, 2, 3}) {
        setup.launchCount = launch;
        const MatchSimulator simulator(setup);
        int firstThrows = 0;
        int firstDoubles = 0;
        for (std::uint64_t seed = 1; seed <= 50; ++seed) {
            std::array<bool, 4> seen{};
            simulator.Play(seed, [&](const MatchSimulator::ThrowEvent& e) {
                auto& thrown = seen[static_cast<std::size_t>(e.seat)];
                // A seat that rolls again throws more than once in round 1; the flag keeps only
                // its first throw, and it starts afresh for each seed.
                if (e.round == 1 && !thrown) {
                    thrown = true;
                    ++firstThrows;
                    firstDoubles += e.dice.IsDouble() ? 1 : 0;
                }
            });
        }
        if (launch == 3) {
            // Fair dice show a double once in six throws, about 33 of the 200 first throws of four
            // seats over 50 seeds, far below the limit of 100.
            EXPECT_LT(firstDoubles, firstThrows / 2) << "no help on an odd later launch";
        } else {
            EXPECT_EQ(firstDoubles, firstThrows) << "launch " << launch;
        }
    }
}

TEST(MatchSimulatorTest, SetupsThatCannotBePlayedAreRefused) {
    const framework::testing::QuietLog quiet;
    // One joined seat is too few. The refusal comes from the constructor, before any match is
    // played.
    EXPECT_THROW(MatchSimulator(SetupOf({BOT, NONE, NONE, NONE})), std::invalid_argument);
    MatchSetup setup = SetupOf({BOT, BOT, NONE, NONE});
    setup.launchCount = 0;
    EXPECT_THROW(MatchSimulator{setup}, std::invalid_argument);
}

TEST(MatchSimulatorTest, TheThrowCapEndsAMatchWithoutAWinner) {
    const framework::testing::QuietLog quiet;
    MatchSetup setup = SetupOf({BOT, BOT, NONE, NONE});
    setup.throwCap = 5;
    const MatchResult result = MatchSimulator(setup).Play(1);
    EXPECT_FALSE(result.finished);
    // A capped match names no seat, so finished has to be checked before winnerSeat is used as an
    // index.
    EXPECT_EQ(result.winnerSeat, -1);
    EXPECT_EQ(result.throws, 5);
}

TEST(MatchRunnerTest, TotalsDoNotDependOnTheNumberOfThreads) {
    const framework::testing::QuietLog quiet;
    const MatchSetup setup = SetupOf({BOT, RANDOM, RANDOM, FIRST});
    const auto one = MatchRunner(setup, 9, 1).Run(300).statistics;
    // Only the thread count differs from the run above, so the totals agree only if a match plays
    // the same whichever thread takes it.
    const auto three = MatchRunner(setup, 9, 3).Run(300).statistics;
    EXPECT_EQ(one.Matches(), 300);
    EXPECT_EQ(one.TotalThrows(), three.TotalThrows());
    EXPECT_EQ(one.TotalRounds(), three.TotalRounds());
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(one.Seat(seat).wins, three.Seat(seat).wins);
        EXPECT_EQ(one.Seat(seat).placeSum, three.Seat(seat).placeSum);
        EXPECT_EQ(one.Seat(seat).kicksMade, three.Seat(seat).kicksMade);
    }
    std::int64_t wins = 0;
    for (int seat = 0; seat < 4; ++seat) {
        wins += one.Seat(seat).wins;
    }
    // Each match ends with one winner or at the cap, so the two counts add up to the matches
    // played.
    EXPECT_EQ(wins + one.CappedMatches(), 300);
}

TEST(SimStatisticsTest, WilsonInterval) {
    // The limits are those of a 95% interval with z = 1.96. For 0 of 10 the upper end is z² / (n +
    // z²) = 3.8416 / 13.8416 = 0.2775.
    const struct {
        std::int64_t wins;
        std::int64_t n;
        double low;
        double high;
    } cases[] = {
        {50, 100, 0.4038, 0.5962},
        {0, 10, 0.0, 0.2775},
        {10, 10, 0.7225, 1.0},
        {4306, 10000, 0.4209, 0.4403},
    };
    for (const auto& c : cases) {
        const auto interval = SimStatistics::Wilson(c.wins, c.n);
        EXPECT_NEAR(interval.low, c.low, 5e-4) << c.wins << "/" << c.n;
        EXPECT_NEAR(interval.high, c.high, 5e-4) << c.wins << "/" << c.n;
    }
    // The ends are exact, not a rounding error away from them.
    EXPECT_EQ(SimStatistics::Wilson(0, 50).low, 0.0);
    EXPECT_EQ(SimStatistics::Wilson(50, 50).high, 1.0);
}

}  // namespace
}  // namespace gallop::sim
