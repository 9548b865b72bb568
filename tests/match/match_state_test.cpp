/*
 * Pins down the in-memory side of a match: the seats of an AppData, the GameState that runs turns
 * over them, and the GamePlayer objects that pass actions on to a listener. Data flows one way:
 * seat types go into AppData, InitGamePlayers turns that seat list into players with null for an
 * empty seat, and InitGameData then picks the first turn from those players, so the two are called
 * in that order. After that NextTurn only works out who follows and in which round, and StartTurn
 * applies a turn.
 */
#include <gtest/gtest.h>

#include "engine/localisation/localization.h"
#include "engine/testing/test_driver.h"
#include "match/app_data.h"
#include "match/game_state.h"
#include "match/game_utils.h"
#include "support/log_capture.h"

namespace gallop::match {
namespace {

using core::TeamEnum;
using framework::testing::LogCapture;

// Fills the seats from 0 up, named p0, p1 and so on. A NOT_JOINED seat gets a name and a number
// too, so counts that leave it out must go by its type.
AppData Seats(std::initializer_list<PlayerTypeEnum> types) {
    AppData app;
    int seat = 0;
    for (const auto type : types) {
        app.SetPlayerData(seat, type, "p" + std::to_string(seat), seat, false, true);
        ++seat;
    }
    return app;
}

constexpr auto LOCAL = PlayerTypeEnum::LOCAL_PLAYER;
constexpr auto BOT = PlayerTypeEnum::BOT;
constexpr auto NONE = PlayerTypeEnum::NOT_JOINED;
constexpr auto ONLINE = PlayerTypeEnum::ONLINE_PLAYER;

// Emptying a seat is not a full reset: the team belongs to the seat and the 12 wins outlast its
// occupant, while type, name, number and both flags go back to their empty values.
TEST(PlayerDataTest, EmptyKeepsTeamAndOnlineWins) {
    PlayerData data{TeamEnum::BLUE, LOCAL, "Ann", 3, 12, true, true};
    data.Empty();
    EXPECT_EQ(data, (PlayerData{TeamEnum::BLUE, NONE, "", 0, 12, false, false}));
    EXPECT_FALSE(data.IsJoined());
}

TEST(AppDataTest, CountsAndSeats) {
    AppData app = Seats({LOCAL, NONE, BOT, LOCAL});
    EXPECT_EQ(app.CountJoinedTeam(), 3);
    EXPECT_EQ(app.CountLocalPlayer(), 2);
    EXPECT_EQ(app.CountBotPlayer(), 1);
    EXPECT_EQ(app.GetPlayerData(TeamEnum::YELLOW).name, "p2");
    EXPECT_EQ(app.GetPlayerData(TeamEnum::YELLOW).team, TeamEnum::YELLOW);
    const auto joined = app.JoinedPlayers();
    // Seat 1 is empty and skipped, so the list is packed: index 1 holds yellow from seat 2. An
    // index into this list is therefore not a seat number.
    ASSERT_EQ(joined.size(), 3u);
    EXPECT_EQ(joined[1].team, TeamEnum::YELLOW);
    app.ClearPlayerData(0);
    EXPECT_EQ(app.CountLocalPlayer(), 1);
    EXPECT_THROW(app.ClearPlayerData(4), std::out_of_range);
}

// A bot counts toward the minimum: a lone human is not enough, a human and a bot are.
TEST(AppDataTest, EnoughPlayTeamNeedsTwoSeatsByDefault) {
    EXPECT_FALSE(Seats({LOCAL, NONE, NONE, NONE}).EnoughPlayTeam());
    EXPECT_TRUE(Seats({LOCAL, BOT, NONE, NONE}).EnoughPlayTeam());
}

// The wins are set before the seat is filled, so the 9 can only survive if SetPlayerData leaves
// that field alone. The team is not passed in; it follows from the seat, 1 being blue.
TEST(AppDataTest, SetPlayerDataKeepsOnlineWins) {
    AppData app;
    app.PlayerData[1].onlineWin = 9;
    app.SetPlayerData(1, ONLINE, "Bo", 2, true, false);
    EXPECT_EQ(app.PlayerData[1].onlineWin, 9);
    EXPECT_EQ(app.PlayerData[1].team, TeamEnum::BLUE);
    EXPECT_TRUE(app.PlayerData[1].masterClient);
}

// Offline, exactly one local player makes the game single; two locals, or none as with bots only,
// make it multi. Each offline case starts in the wrong mode, so a refinement that does nothing
// fails. The online mode stays, though that case also has one local player.
TEST(AppDataTest, ModeRefinement) {
    struct Case {
        std::initializer_list<PlayerTypeEnum> seats;
        GameModeEnum start;
        GameModeEnum expected;
    };
    // A named array keeps the storage behind each initializer_list alive as long as itself. In a
    // std::vector<Case> the copied lists would point at storage that is already gone.
    const Case cases[] = {
        {{LOCAL, BOT, BOT, BOT}, GameModeEnum::MULTI_OFFLINE, GameModeEnum::SINGLE_OFFLINE},
        {{LOCAL, LOCAL, NONE, NONE}, GameModeEnum::SINGLE_OFFLINE, GameModeEnum::MULTI_OFFLINE},
        {{BOT, BOT, NONE, NONE}, GameModeEnum::SINGLE_OFFLINE, GameModeEnum::MULTI_OFFLINE},
        {{LOCAL, ONLINE, NONE, NONE}, GameModeEnum::MULTI_ONLINE, GameModeEnum::MULTI_ONLINE},
    };
    for (const auto& c : cases) {
        AppData app = Seats(c.seats);
        app.CurrentGameMode = c.start;
        app.RefineGameMode();
        EXPECT_EQ(app.CurrentGameMode, c.expected);
    }
}

TEST(GameStateTest, PlayersFromSeatsAndTheirLogLines) {
    LogCapture capture;
    const AppData app = Seats({LOCAL, NONE, BOT, NONE});
    GameState state;
    state.InitGamePlayers(app.PlayerData);
    ASSERT_EQ(state.Players.size(), 4u);
    EXPECT_TRUE(state.Players[0] && state.Players[2]);
    EXPECT_FALSE(state.Players[1] || state.Players[3]);
    EXPECT_EQ(state.FirstLocalPlayer, state.Players[0]);
    // The whole list is compared, so each seat must log exactly one line, in seat order and with
    // null for an empty one; any further line fails.
    EXPECT_EQ(capture.lines,
              (std::vector<std::string>{"GameState: InitGamePlayer 0: 0: RED, LOCAL_PLAYER",
                                        "GameState: InitGamePlayer 1: null",
                                        "GameState: InitGamePlayer 2: 2: YELLOW, BOT",
                                        "GameState: InitGamePlayer 3: null"}));
}

TEST(GameStateTest, TurnsSkipEmptySeatsAndRoundsCountAtTheFirstSeat) {
    GameState state;
    state.InitGamePlayers(Seats({LOCAL, NONE, BOT, NONE}).PlayerData);
    state.InitGameData();
    EXPECT_EQ(state.CurrentPlayerTurn, 0);
    EXPECT_EQ(state.FindNextPlayerIndex(), 2);
    // Going from seat 0 to 2 does not reach the first seat again, so the round stays 1. From seat
    // 2 the search wraps past the empty seat 3 to seat 0, and the round becomes 2.
    EXPECT_EQ(state.NextTurn(), (GameState::TurnChange{2, 1}));
    state.StartTurn(2, 1);
    EXPECT_EQ(state.FindNextPlayerIndex(), 0);
    // An extra throw keeps the seat and raises RollNum from 0 to 1; the next StartTurn sets it
    // back to 0.
    state.ContinueTurn();
    EXPECT_EQ(state.RollNum, 1);
    EXPECT_EQ(state.NextTurn(), (GameState::TurnChange{0, 2}));
    state.StartTurn(0, 2);
    EXPECT_EQ(state.RollNum, 0);
}

TEST(GameStateTest, ALeaverMovesTheFirstTurnSeat) {
    GameState state;
    state.InitGamePlayers(Seats({LOCAL, ONLINE, ONLINE, NONE}).PlayerData);
    state.InitGameData();
    state.StartTurn(2, 4);
    // Seat 0 opened the rounds, so when it leaves the mark moves to the next occupied seat, 1.
    // Otherwise no turn would land on the marked seat and the round would stop rising. From seat 2
    // the turn now wraps past 3 and 0 to seat 1 and opens round 5.
    state.RemovePlayerFromGame(0);
    EXPECT_EQ(state.FirstTurnPlayerIndex, 1);
    EXPECT_EQ(state.NextTurn(), (GameState::TurnChange{1, 5}));
    state.RemovePlayerFromGame(1);
    EXPECT_EQ(state.NextTurn(), (GameState::TurnChange{2, 5})) << "the only seat left plays on";
    EXPECT_THROW(state.RemovePlayerFromGame(7), std::out_of_range);
}

TEST(GameStateTest, ThreeSeatsWithTheTurnAtTheLast) {
    GameState state;
    state.InitGamePlayers(Seats({LOCAL, LOCAL, LOCAL, NONE}).PlayerData);
    state.InitGameData();
    state.StartTurn(2, 3);
    EXPECT_EQ(state.NextTurn(), (GameState::TurnChange{0, 4}));
    // Seat 1 is neither on turn nor the first seat, so its leaving changes nothing. The equal
    // answer also shows that the earlier NextTurn did not move the turn: from seat 0 the next
    // would be seat 2.
    state.RemovePlayerFromGame(1);
    EXPECT_EQ(state.NextTurn(), (GameState::TurnChange{0, 4}));
}

TEST(GameStateTest, NewLoadedAndRestartedGames) {
    GameState state;
    state.InitGamePlayers(Seats({NONE, BOT, LOCAL, NONE}).PlayerData);
    state.InitGameData();
    // The lowest occupied seat opens the game, here the bot's at 1, not the local player's.
    EXPECT_EQ(state.FirstTurnPlayerIndex, 1);
    EXPECT_EQ(state.CurrentPlayerTurn, 1);
    EXPECT_EQ(state.RoundNum, 1);
    EXPECT_EQ(state.GameCount, 1);

    GameData saved;
    saved.SetData("x", 2, 7, 95);
    // A saved game restores turn, round and clock, but the first seat still comes from the
    // seating. Seat 2 is on turn in round 7 while rounds go on counting at seat 1.
    state.InitGameData(saved);
    EXPECT_EQ(state.CurrentPlayerTurn, 2);
    EXPECT_EQ(state.RoundNum, 7);
    EXPECT_FLOAT_EQ(state.DurationSeconds, 95.0f);
    EXPECT_EQ(state.FirstTurnPlayerIndex, 1);
    EXPECT_EQ(state.RollNum, 0);

    // Non-zero counts and a raised GameCount are put in first, so that what the reset clears can
    // be told from what it keeps.
    state.Players[2]->KickingCount = 3;
    state.Players[2]->IdleCount = 2;
    state.GameCount = 2;
    state.ResetGameData();
    EXPECT_EQ(state.CurrentPlayerTurn, 1);
    EXPECT_EQ(state.RoundNum, 1);
    EXPECT_EQ(state.Players[2]->KickingCount, 0);
    EXPECT_EQ(state.Players[2]->IdleCount, 0);
    EXPECT_EQ(state.GameCount, 2) << "the caller raises the game count";
}

TEST(GameStateTest, QueriesAboutLocalPlayers) {
    GameState state;
    state.InitGamePlayers(Seats({BOT, LOCAL, NONE, ONLINE}).PlayerData);
    state.InitGameData();
    EXPECT_FALSE(state.IsLocalPlayerTurn());
    state.StartTurn(1, 1);
    EXPECT_TRUE(state.IsLocalPlayerTurn());
    EXPECT_TRUE(state.IsLocalPlayer(TeamEnum::BLUE));
    // Yellow's seat is empty and has a null player, so the query must answer false without reading
    // one. Green is seated but online, which is not local either.
    EXPECT_FALSE(state.IsLocalPlayer(TeamEnum::YELLOW));
    EXPECT_FALSE(state.IsLocalPlayer(TeamEnum::GREEN));
    EXPECT_EQ(state.Player(TeamEnum::GREEN)->type, ONLINE);
    // Unlike JoinedPlayers, this list keeps a place for the empty seat, so an index is still a
    // seat number.
    EXPECT_EQ(state.SeatTeams(), (std::vector<TeamEnum>{TeamEnum::RED, TeamEnum::BLUE,
                                                        TeamEnum::UNKNOWN, TeamEnum::GREEN}));
}

TEST(GameStateTest, PrintInfoLine) {
    LogCapture capture;
    GameState state;
    state.InitGamePlayers(Seats({LOCAL, BOT, NONE, NONE}).PlayerData);
    state.InitGameData();
    // InitGamePlayers has logged a line per seat by now; without the clear they would stand before
    // the one compared here.
    capture.lines.clear();
    state.printInfo();
    EXPECT_EQ(capture.lines,
              (std::vector<std::string>{"GameState: FirstTurnPlayerIndex-0,CurrentPlayerTurn-0, "
                                        "GameRoundNum-1, GameCount-1"}));
}

// Writes each action down as text in order of arrival, so one comparison covers both the values
// and the sequence. The dice are joined without a separator: 3 and 4 become "roll 34".
struct RecordingListener : GamePlayer::IPlayerActionListener {
    std::vector<std::string> calls;
    void OnPlayerRollDice(int d1, int d2) override {
        calls.push_back("roll " + std::to_string(d1) + std::to_string(d2));
    }
    void OnPlayerMakeMove(const core::PieceMovementDto& move) override {
        calls.push_back("move " + move.ToString());
    }
};

TEST(GamePlayerTest, ActionsReachTheListenerWhileItsRegistrationLives) {
    GamePlayer player(0, TeamEnum::RED, LOCAL);
    // With no listener registered the actions are dropped, not queued: the list compared below
    // holds only the two made after registering.
    player.RollDice({3, 4});
    player.MakeMove(core::PieceMovementDto::CreateNormalMove(core::PieceEnum::R1, 1, 2));
    RecordingListener listener;
    GamePlayer::ListenerRegistration registration = player.RegisterListener(listener);
    player.RollDice({3, 4});
    player.MakeMove(core::PieceMovementDto::CreateNormalMove(core::PieceEnum::R1, 1, 2));
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"roll 34", "move R1 NORMAL_MOVE 1->2"}));
    EXPECT_EQ(player.ToString(), "0: RED, LOCAL_PLAYER");

    // A later listener takes over; the earlier registration ending leaves it in place.
    RecordingListener later;
    const GamePlayer::ListenerRegistration laterRegistration = player.RegisterListener(later);
    // The earlier registration no longer owns the slot, so ending it must not clear the slot;
    // otherwise the later listener would silently stop getting actions.
    registration.Unregister();
    EXPECT_EQ(player.playerActionListener(), &later);
    player.RollDice({1, 6});
    EXPECT_EQ(later.calls, std::vector<std::string>{"roll 16"});
    EXPECT_EQ(listener.calls.size(), 2u);
}

// The registration is the only handle on the listening: its destructor empties the player's slot.
// It must also cope with the player going first, since here it is destroyed after the player is
// gone.
TEST(GamePlayerTest, AListenerRegistrationEndsWithItsHolderAndMayOutliveThePlayer) {
    auto player = std::make_shared<GamePlayer>(1, TeamEnum::GREEN, BOT);
    RecordingListener listener;
    {
        const GamePlayer::ListenerRegistration registration = player->RegisterListener(listener);
        EXPECT_EQ(player->playerActionListener(), &listener);
    }
    EXPECT_EQ(player->playerActionListener(), nullptr);
    player->RollDice({2, 2});
    EXPECT_TRUE(listener.calls.empty());

    GamePlayer::ListenerRegistration outliving = player->RegisterListener(listener);
    player.reset();
    EXPECT_FALSE(outliving.IsRegistered());
}

TEST(GameUtilsTest, BotSeatsAndLabels) {
    const PlayerData bot = GameUtils::GenerateBotPlayerData(2, "Robo", 5);
    EXPECT_EQ(bot, (PlayerData{TeamEnum::YELLOW, BOT, "Robo", 5, 0, false, true}));
    // Wraps the term in brackets, so the result shows both which key was asked for and that it
    // went through the given translator.
    const auto translate = [](std::string_view term) { return "<" + std::string(term) + ">"; };
    EXPECT_EQ(GameUtils::GetOfflinePlayerType(true, translate), "<label_type_bot>");
    EXPECT_EQ(GameUtils::GetOfflinePlayerType(false, translate), "<label_type_human>");
}

// Without a translator the label follows the current language at each call: the same call gives
// another text after the switch.
TEST(GameUtilsTest, LabelsInTheCurrentLanguage) {
    engine::AppConfig config;
    config.assetsRoot = GALLOP_ASSETS_DIR;
    engine::TestDriver driver(std::move(config));
    ASSERT_TRUE(engine::Localization::SetLanguage("en"));
    EXPECT_EQ(GameUtils::GetOfflinePlayerType(true), "Bot");
    EXPECT_EQ(GameUtils::GetOfflinePlayerType(false), "Human");
    ASSERT_TRUE(engine::Localization::SetLanguage("vi"));
    EXPECT_EQ(GameUtils::GetOfflinePlayerType(true), "Máy");
}

}  // namespace
}  // namespace gallop::match
