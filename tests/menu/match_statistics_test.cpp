// The statistics' percentage rule and what the end of a match counts.

#include "menu/match_statistics.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/temp_dir.h"
#include "menu/profile_app.h"

namespace gallop::menu {
namespace {

using match::GameModeEnum;
using match::PlayerTypeEnum;

// The rule under test is a truncated quotient: 2 of 3 is 66.67 and shows 66%, and 199 of 200 is
// 99.5 and shows 99%. No matches gives 0% instead of a division by zero.
TEST(MatchStatisticsTest, WinPercentageTruncatesTheSinglePrecisionQuotient) {
    struct Case {
        int wins, matches;
        const char* shown;
    };
    // The pair 29 of 100 tells single from double precision. In float, 0.29 times 100 rounds to
    // exactly 29, while in double it comes to 28.999999999999996 and would truncate to 28.
    for (const Case c : {Case{0, 0, "0%"}, Case{1, 3, "33%"}, Case{2, 3, "66%"}, Case{3, 3, "100%"},
                         Case{0, 5, "0%"}, Case{7, 9, "77%"}, Case{1, 200, "0%"},
                         Case{199, 200, "99%"}, Case{29, 100, "29%"}}) {
        EXPECT_EQ(MatchStatistics::WinPercentage(c.wins, c.matches), c.shown)
            << c.wins << " of " << c.matches;
    }
}

TEST(MatchStatisticsTest, AFinishedMatchCountsForItsModeAndAWinOnlyForAHumanHere) {
    struct Case {
        GameModeEnum mode;
        PlayerTypeEnum winner;
        // The four numbers are online wins, online matches, offline wins and offline matches, in
        // that order.
        MatchStatistics::Counts after;
    };
    const Case cases[] = {
        {GameModeEnum::SINGLE_OFFLINE, PlayerTypeEnum::LOCAL_PLAYER, {0, 0, 1, 1}},
        {GameModeEnum::SINGLE_OFFLINE, PlayerTypeEnum::BOT, {0, 0, 0, 1}},
        // Hot-seat: whichever human wins, this device won.
        {GameModeEnum::MULTI_OFFLINE, PlayerTypeEnum::LOCAL_PLAYER, {0, 0, 1, 1}},
        {GameModeEnum::MULTI_OFFLINE, PlayerTypeEnum::BOT, {0, 0, 0, 1}},
        {GameModeEnum::MULTI_ONLINE, PlayerTypeEnum::LOCAL_PLAYER, {1, 1, 0, 0}},
        {GameModeEnum::MULTI_ONLINE, PlayerTypeEnum::ONLINE_PLAYER, {0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        // A new directory and app for every row start the counts at zero, so the expected numbers
        // are the effect of one match alone.
        engine::TempDir data;
        testing::ProfileApp app(data.Path());
        MatchStatistics::CountFinishedMatch(c.mode, c.winner);
        EXPECT_EQ(MatchStatistics::Load(), c.after)
            << match::ToString(c.mode) << " won by " << match::ToString(c.winner);
    }
}

TEST(MatchStatisticsTest, CountsAddUpOverMatches) {
    engine::TempDir data;
    testing::ProfileApp app(data.Path());
    MatchStatistics::CountFinishedMatch(GameModeEnum::SINGLE_OFFLINE, PlayerTypeEnum::LOCAL_PLAYER);
    MatchStatistics::CountFinishedMatch(GameModeEnum::MULTI_OFFLINE, PlayerTypeEnum::BOT);
    MatchStatistics::CountFinishedMatch(GameModeEnum::MULTI_OFFLINE, PlayerTypeEnum::LOCAL_PLAYER);
    MatchStatistics::CountFinishedMatch(GameModeEnum::MULTI_ONLINE, PlayerTypeEnum::ONLINE_PLAYER);
    // Both offline modes share one pair of counts: two wins in three matches. The online match was
    // won by the other side, so it adds to the online total without a win.
    EXPECT_EQ(MatchStatistics::Load(), (MatchStatistics::Counts{0, 1, 2, 3}));
}

}  // namespace
}  // namespace gallop::menu
