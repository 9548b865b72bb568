/*
 * Pins down which dice draw the chooser makes in each situation, and how a player's count of idle
 * throws moves. Two sources with the same seed run side by side: the chooser draws from one, the
 * test repeats the expected draw on the other, and equal results show the same draw was made. The
 * two streams must stay in step, so the mirror has to make the same draws in the same order
 * throughout a test. IdleCount links the two halves: UpdateIdleCount writes it after a throw and
 * ChooseThrow acts on it at the next.
 */
#include "match/throw_chooser.h"

#include <gtest/gtest.h>

#include "match/app_data.h"
#include "support/board_fixtures.h"
#include "support/log_capture.h"

namespace gallop::match {
namespace {

using core::DiceData;
using core::DiceRollUtils;
using core::RandomSource;
using core::TeamEnum;
using framework::testing::LogCapture;
using enum core::PieceEnum;

constexpr auto LOCAL = PlayerTypeEnum::LOCAL_PLAYER;
constexpr auto BOT = PlayerTypeEnum::BOT;

// A chooser and a mirror drawing from an identically seeded source, so a test can say which
// draw the chooser made.
struct ChooserFixture : ::testing::Test {
    // The seed must equal that of mirrorRandom below. The order of the members matters too, as
    // dice is built on random and chooser on dice.
    RandomSource random{1234};
    DiceRollUtils dice{random};
    ThrowChooser chooser{dice, "BaseGameManager"};
    RandomSource mirrorRandom{1234};
    DiceRollUtils mirror{mirrorRandom};
    GameState state;
    // The on-demand test takes red's expected moves from these positions, so moving a piece can
    // change the numbers in its log line.
    core::Board board = core::testing::MakeBoard({{R1, 10}, {R2, 12}, {B1, 15}});

    // Seats are filled in the order of the list, from 0, and the players are set up before the
    // game data.
    void Seat(std::initializer_list<PlayerTypeEnum> types) {
        AppData app;
        int seat = 0;
        for (const auto type : types) {
            app.SetPlayerData(seat++, type, "", 0, false, true);
        }
        state.InitGamePlayers(app.PlayerData);
        state.InitGameData();
    }
};

TEST_F(ChooserFixture, OnlineAlwaysDrawsFromTheNormalTable) {
    Seat({LOCAL, LOCAL, LOCAL, LOCAL});
    // Six is the highest count the online game reaches, yet the draw must still come from level 0.
    state.Players[0]->IdleCount = 6;
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(chooser.ChooseThrow(GameModeEnum::MULTI_ONLINE, state, board, 2),
                  mirror.RollRandom(0));
    }
}

TEST_F(ChooserFixture, LuckyFirstThrowOfASinglePlayerMatch) {
    Seat({LOCAL, BOT, BOT, BOT});
    struct Case {
        GameModeEnum mode;
        int round;
        int rollNum;
        int launch;
        bool lucky;
    };
    // The lucky throw needs a single-player offline match, round 1 and roll 0, and a launch that
    // qualifies: 1, 2 and 10 do, 3 does not. The last three rows each change one thing from the
    // row for launch 2: the roll, the round, then the mode.
    const Case cases[] = {
        {GameModeEnum::SINGLE_OFFLINE, 1, 0, 1, true},
        {GameModeEnum::SINGLE_OFFLINE, 1, 0, 2, true},
        {GameModeEnum::SINGLE_OFFLINE, 1, 0, 3, false},
        {GameModeEnum::SINGLE_OFFLINE, 1, 0, 10, true},
        {GameModeEnum::SINGLE_OFFLINE, 1, 1, 2, false},
        {GameModeEnum::SINGLE_OFFLINE, 2, 0, 2, false},
        {GameModeEnum::MULTI_OFFLINE, 1, 0, 2, false},
    };
    for (const auto& c : cases) {
        for (int seat = 0; seat < 4; ++seat) {  // bots too
            // A new capture for each seat, so the lines compared below come from one throw alone.
            LogCapture capture;
            state.StartTurn(seat, c.round);
            state.RollNum = c.rollNum;
            const DiceData result = chooser.ChooseThrow(c.mode, state, board, c.launch);
            DiceData expected;
            if (c.lucky) {
                expected = mirror.RandomDouble();
                EXPECT_EQ(capture.lines,
                          (std::vector<std::string>{
                              "BaseGameManager: Lucky roll for fresh & loyal players!"}));
            } else {
                // The level is asked of the mirror before the roll, as the chooser does it;
                // another order could put the two streams out of step.
                const int level = mirror.HumanLuckyLevelBonus();
                expected = mirror.RollRandom(static_cast<std::uint8_t>(level));
                EXPECT_EQ(capture.lines,
                          (std::vector<std::string>{"BaseGameManager: Roll random lucky level " +
                                                    std::to_string(level)}));
            }
            EXPECT_EQ(result, expected) << "launch " << c.launch << " round " << c.round;
        }
    }
}

TEST_F(ChooserFixture, FourIdleThrowsMakeTheFifthOnDemand) {
    Seat({LOCAL, BOT, BOT, BOT});
    state.StartTurn(0, 3);
    GamePlayer& human = *state.Players[0];
    for (int idle = 1; idle <= 4; ++idle) {
        ThrowChooser::UpdateIdleCount(human, false, false);
        EXPECT_EQ(human.IdleCount, idle);
    }
    LogCapture capture;
    // Round 3 and a multiplayer mode rule out the lucky throw, so the idle count of 4 alone
    // decides this draw.
    const DiceData result = chooser.ChooseThrow(GameModeEnum::MULTI_OFFLINE, state, board, 3);
    const auto expected = board.FindExpectedMoves(TeamEnum::RED);
    EXPECT_EQ(result, mirror.RollRandomOneInExpectNumbers(expected));
    EXPECT_EQ(capture.lines,
              (std::vector<std::string>{
                  "BaseGameManager: RollRandomOneInExpectNumbers, roll EXPECT in: 3, 0, 0, -1"}));
    ThrowChooser::UpdateIdleCount(human, false, false);
    EXPECT_EQ(human.IdleCount, 0) << "the count starts again after the throw on demand";
}

TEST(ThrowChooserTest, IdleCounter) {
    struct Case {
        PlayerTypeEnum type;
        bool online;
        int before;
        bool hasMoves;
        int after;
    };
    // Without a move the count goes up by one until it passes its limit, then returns to 0. The
    // limit is 4 offline (4 becomes 0) and 6 online (4 becomes 5, 6 becomes 0). Having a move
    // clears it at once. Bots and online players keep the count they had.
    const Case cases[] = {
        {LOCAL, false, 0, false, 1}, {LOCAL, false, 3, false, 4},
        {LOCAL, false, 4, false, 0}, {LOCAL, false, 3, true, 0},
        {LOCAL, true, 4, false, 5},  {LOCAL, true, 5, false, 6},
        {LOCAL, true, 6, false, 0},  {LOCAL, true, 6, true, 0},
        {BOT, false, 0, false, 0},   {PlayerTypeEnum::ONLINE_PLAYER, true, 2, false, 2},
    };
    for (const auto& c : cases) {
        GamePlayer player(0, TeamEnum::RED, c.type);
        player.IdleCount = static_cast<std::uint8_t>(c.before);
        ThrowChooser::UpdateIdleCount(player, c.hasMoves, c.online);
        EXPECT_EQ(player.IdleCount, c.after)
            << ToString(c.type) << " online " << c.online << " from " << c.before;
    }
}

}  // namespace
}  // namespace gallop::match
