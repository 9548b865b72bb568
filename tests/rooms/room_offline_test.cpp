// The offline room driven as a person would, through the app's own room client in offline
// mode and a stand-in menu controller: the first visit, removing and adding seats, starting
// single-player, hot-seat and bots-only matches, the seats kept for the next visit, a saved
// game that skips the room, and leaving by Back or Home.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/localisation/localization.h"
#include "engine/temp_dir.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets.h"
#include "framework/player_prefs_utils.h"
#include "match/game_data.h"
#include "match/game_mode_enum.h"
#include "match/player_type_enum.h"
#include "menu/app_prefs.h"
#include "rooms/button_ready.h"
#include "rooms/room_app.h"
#include "rooms/room_sound_data.h"
#include "rooms/room_templates.h"

namespace gallop::rooms {
namespace {

using match::GameModeEnum;
using match::PlayerTypeEnum;
using testing::RoomApp;

// Launches a RoomApp on a temporary data directory for each fixture test, acts on it through
// widget paths, and reads the outcome from the widgets, the shared AppData and the MenuActions
// counters. OpenRoom enters as for a new game, while EnterRoom(true) continues a saved one. Names,
// seats and saved games are read on entering, so a test stores them before that call. FastForward
// between steps gives fades, popups and the start their time. The rule that fits stored seats to a
// saved board is also tested alone, without an app.
const std::string READY = std::string(RoomApp::ROOM) + "/BtnReady";
const std::string NOTICE = std::string("MainCanvas/PopupNotification");
// Ends in a slash so that AddSeat can append a bare button name such as BtnHuman.
const std::string CHOOSER = "MainCanvas/PopupPlayerType/Content/Body/Buttons/";

// A board on which the given teams (1..4) have every piece in the yard.
std::string YardBoard(const std::vector<int>& teams) {
    // The board is text: 96 numbers joined by semicolons, with 0 where no piece stands.
    std::string text;
    for (int cell = 0; cell < 96; ++cell) {
        int value = 0;
        if (cell >= 56 && cell < 72) {
            // Cells 56 to 71 are the yards, four for each team. Cell 61 gives (61 - 56) / 4 + 1 =
            // team 2, and holds piece 61 - 55 = 6.
            const int team = (cell - 56) / 4 + 1;
            if (std::find(teams.begin(), teams.end(), team) != teams.end()) {
                value = cell - 55;
            }
        }
        text += (cell == 0 ? "" : ";") + std::to_string(value);
    }
    return text;
}

class RoomOfflineTest : public ::testing::Test {
  protected:
    // Launches the app without entering the room, which leaves a test the chance to store a name,
    // seats or a saved game first.
    void SetUp() override { app = std::make_unique<RoomApp>(data.Path()); }

    // The name a taken seat shows (empty when the seat does not show as taken).
    std::string SeatName(int seat) {
        return Taken(seat) ? app->ui.ReadText(app->Slot(seat, "Active/Name/Text")) : "";
    }
    bool Taken(int seat) { return app->ui.IsShown(app->Slot(seat, "Active/Name")); }

    // Lets 0.4 seconds pass after the click, so that the start has run its course before a test
    // reads the counters or the session.
    void Start() {
        app->ui.Click(READY);
        app->driver.FastForward(0.4f);
    }

    // The seat must be empty, because the add button sits under its Inactive part. The chooser
    // gets 0.3 seconds after its button appears before the click, and 0.8 seconds afterwards to
    // close and fill the seat.
    void AddSeat(int seat, const char* kind) {
        app->ui.Click(app->Slot(seat, "Inactive/Offline/BtnAdd"));
        app->ui.WaitShown(CHOOSER + kind);
        app->driver.FastForward(0.3f);
        app->ui.Click(CHOOSER + kind);
        app->driver.FastForward(0.8f);
    }

    // Declared before app and therefore destroyed after it, so the directory is still there while
    // the app shuts down.
    engine::TempDir data;
    std::unique_ptr<RoomApp> app;
};

TEST_F(RoomOfflineTest, AFirstVisitSeatsOneHumanAndThreeBotsAndStartsASinglePlayerMatch) {
    // The accented letter has to survive the way through the prefs to the seat's name at the
    // start.
    menu::AppPrefs::SavePlayerName("Ánh");
    menu::AppPrefs::SavePlayerAvatar(4);
    // Stored so that the end of the test can see it discarded. Its board has only teams 1 and 2,
    // yet all four seats are taken below: a new game does not look at it.
    match::GameData::SaveGame(YardBoard({1, 2}), 3, 1, 40);
    app->OpenRoom();

    // EnterRoom never calls GoTo itself. The room asks the menu for its panel, and MenuActions
    // shows the panel in answer.
    EXPECT_EQ(app->actions.gotos, std::vector<menu::MenuEnum>{menu::MenuEnum::RoomOffline});
    EXPECT_EQ(app->ui.ReadText(READY + "/Label"), "Start");
    EXPECT_EQ(SeatName(0), "Human");
    for (int seat = 1; seat < 4; ++seat) {
        EXPECT_EQ(SeatName(seat), "Bot") << seat;
    }
    // The room shows kind labels; the profile's name goes on the seat only at the start.
    EXPECT_EQ(app->Session().PlayerData[0].avatar, 4);

    Start();
    EXPECT_EQ(app->actions.starts, 1);
    EXPECT_EQ(app->actions.musicStops, 1);
    // Once the match starts the room stops listening to the client, although the client stays in
    // its room.
    EXPECT_FALSE(app->room->PhotonCallbackRegistered());
    const match::AppData& session = app->Session();
    EXPECT_EQ(session.CurrentGameMode, GameModeEnum::SINGLE_OFFLINE);
    EXPECT_EQ(session.PlayerData[0].type, PlayerTypeEnum::LOCAL_PLAYER);
    EXPECT_EQ(session.PlayerData[0].name, "Ánh");
    EXPECT_EQ(session.PlayerData[0].avatar, 4);
    EXPECT_TRUE(session.PlayerData[0].masterClient);
    for (int seat = 1; seat < 4; ++seat) {
        const match::PlayerData& bot = session.PlayerData[static_cast<std::size_t>(seat)];
        EXPECT_EQ(bot.type, PlayerTypeEnum::BOT);
        EXPECT_EQ(bot.name, engine::Localization::Get("label_playername_bot"));
        EXPECT_EQ(bot.avatar, 0);
        EXPECT_FALSE(bot.masterClient);
        // Seats count from 0 and teams from 1, so the bot on seat 1 plays as team 2.
        EXPECT_EQ(bot.team, static_cast<core::TeamEnum>(seat + 1));
    }
    // A new match discards the saved one; the seats are kept for the next visit.
    EXPECT_FALSE(match::GameData::HasSavedGameData());
    // One number for each seat in order: 1 is a local player, 3 a bot and 0 an empty seat.
    EXPECT_EQ(
        framework::PlayerPrefsUtils::LoadString(menu::AppPrefs::PREF_SAVE_TEAM_PLAY_TYPES, ""),
        "1;3;3;3");
    // The local room stays for the level load the match needs.
    EXPECT_TRUE(app->Client().InRoom());
    EXPECT_TRUE(app->Client().IsMasterClient());
}

TEST_F(RoomOfflineTest, ASecondStartWhileTheFirstIsUnderWayIsIgnored) {
    app->OpenRoom();
    app->ui.Click(READY);
    app->ui.Click(READY);
    app->driver.FastForward(0.5f);
    // The first two clicks come with no time fast-forwarded between them, this one half a second
    // later. The start has to hold off repeats for as long as the panel can still be clicked, not
    // just for a moment.
    app->ui.Click(READY);
    app->driver.FastForward(0.5f);
    EXPECT_EQ(app->actions.starts, 1);
    EXPECT_EQ(app->actions.musicStops, 1);
    EXPECT_TRUE(app->room->GameStarted());
}

TEST_F(RoomOfflineTest, RemovingSeatsDownToOneRefusesTheStartWithANotice) {
    app->OpenRoom();
    // Seat 0 goes as well, so what is left is a single bot on seat 3.
    for (int seat = 0; seat < 3; ++seat) {
        app->ui.Click(app->Slot(seat, "Active/BtnRemove"));
        EXPECT_FALSE(Taken(seat)) << seat;
        EXPECT_TRUE(app->ui.IsShown(app->Slot(seat, "Inactive/Offline/BtnAdd"))) << seat;
        // The session follows the click directly: no time is fast-forwarded before this check.
        EXPECT_EQ(app->Session().PlayerData[static_cast<std::size_t>(seat)].type,
                  PlayerTypeEnum::NOT_JOINED);
    }
    EXPECT_TRUE(Taken(3));

    app->ui.Click(READY);
    app->ui.WaitShown(NOTICE + "/Message");
    EXPECT_EQ(app->ui.ReadText(NOTICE + "/Message"),
              engine::Localization::Get("msg_error_player_not_enough"));
    // As long as Start waits, so a start that slipped through would have been counted by now.
    app->driver.FastForward(0.4f);
    EXPECT_EQ(app->actions.starts, 0);
    EXPECT_EQ(app->actions.musicStops, 0);
    EXPECT_FALSE(app->room->GameStarted());
    // A refused start keeps the room listening, so the player can add a seat and try again.
    EXPECT_TRUE(app->room->PhotonCallbackRegistered());
    // The notice rises, holds and goes by itself, never in the way of the seats.
    app->ui.Click(app->Slot(0, "Inactive/Offline/BtnAdd"));
    app->driver.FastForward(2.5f);
    EXPECT_EQ(app->driver.Find(NOTICE), nullptr);
}

TEST_F(RoomOfflineTest, TwoHumansAndTwoBotsPlayHotSeatAndTheSeatsComeBackNextVisit) {
    app->OpenRoom();
    // A seat taken by a bot offers no add button, so it has to be emptied before a human can be
    // chosen for it.
    app->ui.Click(app->Slot(1, "Active/BtnRemove"));
    AddSeat(1, "BtnHuman");
    EXPECT_EQ(SeatName(1), "Human");
    EXPECT_EQ(app->Session().PlayerData[1].avatar, 1);

    Start();
    EXPECT_EQ(app->actions.starts, 1);
    const match::AppData& session = app->Session();
    EXPECT_EQ(session.CurrentGameMode, GameModeEnum::MULTI_OFFLINE);
    for (int seat : {0, 1}) {
        const match::PlayerData& human = session.PlayerData[static_cast<std::size_t>(seat)];
        // This test stores no name and no avatar, so both humans carry the same "Player" and
        // avatar 1.
        EXPECT_EQ(human.type, PlayerTypeEnum::LOCAL_PLAYER) << seat;
        EXPECT_EQ(human.name, "Player") << seat;
        EXPECT_EQ(human.avatar, 1) << seat;
    }

    // After the match the menu scene comes back with a new panel and the client disconnected.
    app->Client().Disconnect();
    app->BuildRoom();
    // Gives the new panel a frame before it is entered. The next test leaves this frame out on
    // purpose.
    app->driver.Step();
    app->OpenRoom();
    const std::vector<std::string> kinds = {SeatName(0), SeatName(1), SeatName(2), SeatName(3)};
    // BuildRoom destroyed the old panel, so these kinds can only come from what outlived it.
    EXPECT_EQ(kinds, (std::vector<std::string>{"Human", "Human", "Bot", "Bot"}));
}

// OpenRoom follows BuildRoom with no frame between them, so the seats are set up before the panel
// has had its first frame. Nothing that runs in that first frame may clear them again.
TEST_F(RoomOfflineTest, ARoomEnteredInTheFrameItWasBuiltKeepsItsSeats) {
    app->BuildRoom();
    app->OpenRoom();
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_TRUE(Taken(seat)) << seat;
    }
}

TEST_F(RoomOfflineTest, BotsAloneMakeAHotSeatMatchWithoutHumans) {
    app->OpenRoom();
    app->ui.Click(app->Slot(0, "Active/BtnRemove"));
    app->ui.Click(app->Slot(1, "Active/BtnRemove"));
    Start();
    EXPECT_EQ(app->actions.starts, 1);
    // One human among bots gives SINGLE_OFFLINE; no human at all, like two of them, gives
    // MULTI_OFFLINE.
    EXPECT_EQ(app->Session().CurrentGameMode, GameModeEnum::MULTI_OFFLINE);
    EXPECT_EQ(app->Session().CountLocalPlayer(), 0);
    EXPECT_EQ(app->Session().CountBotPlayer(), 2);
    EXPECT_EQ(
        framework::PlayerPrefsUtils::LoadString(menu::AppPrefs::PREF_SAVE_TEAM_PLAY_TYPES, ""),
        "0;0;3;3");
}

TEST_F(RoomOfflineTest, ASavedGameSkipsTheRoomAndStartsWithTheStoredSeats) {
    // Bot, human, empty, bot: teams 1, 2 and 4 play. The board stored below has the same teams, so
    // the seats are taken over unchanged.
    const int seats[] = {3, 1, 0, 3};
    menu::AppPrefs::SavePlayerTypes(seats);
    menu::AppPrefs::SavePlayerName("Ánh");
    match::GameData::SaveGame(YardBoard({1, 2, 4}), 5, 3, 90);
    app->EnterRoom(true);

    // At once, without the panel ever showing.
    EXPECT_EQ(app->actions.starts, 1);
    EXPECT_TRUE(app->actions.gotos.empty());
    EXPECT_FALSE(app->room->PhotonCallbackRegistered());
    // Gives a panel that would show late the time to do so, which a check straight after entering
    // could miss.
    app->driver.FastForward(0.5f);
    EXPECT_FALSE(app->ui.IsShown(READY));
    const match::AppData& session = app->Session();
    EXPECT_EQ(session.CurrentGameMode, GameModeEnum::SINGLE_OFFLINE);
    const std::vector<PlayerTypeEnum> types = {
        session.PlayerData[0].type, session.PlayerData[1].type, session.PlayerData[2].type,
        session.PlayerData[3].type};
    EXPECT_EQ(types,
              (std::vector<PlayerTypeEnum>{PlayerTypeEnum::BOT, PlayerTypeEnum::LOCAL_PLAYER,
                                           PlayerTypeEnum::NOT_JOINED, PlayerTypeEnum::BOT}));
    // The profile's name goes to the seat where the human sits, here seat 1, and not always to
    // seat 0.
    EXPECT_EQ(session.PlayerData[1].name, "Ánh");
    // Resuming keeps the saved game until the match ends.
    EXPECT_TRUE(match::GameData::HasSavedGameData());
}

TEST_F(RoomOfflineTest, TheShippedSoundsAreTheContentsClips) {
    const auto sounds = engine::Resources::Load<RoomSoundData>(RoomSoundData::NAME);
    ASSERT_NE(sounds, nullptr);
    auto& library =
        engine::Resources::Shared<engine::AudioClipLibrary>(engine::AudioClipLibrary::NAME);
    EXPECT_EQ(sounds->SoundPlayerJoin, library.Find("Sounds/PlayerJoin"));
    EXPECT_EQ(sounds->SoundPlayerOut, library.Find("Sounds/PlayerLeave"));
    EXPECT_EQ(sounds->SoundClickNormal, library.Find("Sounds/Click"));
    // An assertion that ends the test, because the next line reads the clip's length through this
    // pointer.
    ASSERT_NE(sounds->SoundClickEpic, nullptr);
    EXPECT_GT(sounds->SoundClickEpic->Length(), sounds->SoundClickNormal->Length());
    // Compares pointers: the room must hold the same loaded object, not an equal copy.
    EXPECT_EQ(app->room->RoomSoundData, sounds);
}

// Calls the static function directly, where index 0 stands for team 1. The board wins over the
// stored seats: with teams 1, 2 and 4 on it, {1, 0, 0, 3} becomes {1, 3, 0, 3}, since team 2 needs
// someone to play it.
TEST(RoomOfflineSeatsTest, ASavedBoardDecidesWhichTeamsPlay) {
    struct Case {
        const char* what;
        std::vector<int> stored;
        std::optional<std::string> board;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"seats that fit the board stay", {3, 1, 0, 3}, YardBoard({1, 2, 4}), {3, 1, 0, 3}},
        {"a team missing from the board leaves its seat",
         {1, 3, 3, 3},
         YardBoard({1, 2}),
         {1, 3, 0, 0}},
        {"a team on the board takes its empty seat as a bot",
         {1, 0, 0, 3},
         YardBoard({1, 2, 4}),
         {1, 3, 0, 3}},
        {"a board that does not decode changes nothing",
         {1, 3, 3, 3},
         std::string("1;2;3"),
         {1, 3, 3, 3}},
        {"no board changes nothing", {1, 3, 0, 0}, std::nullopt, {1, 3, 0, 0}},
    };
    for (const Case& c : cases) {
        match::GameData saved;
        saved.BoardState = c.board;
        EXPECT_EQ(RoomOffline::SeatTypesForSavedGame(c.stored, saved), c.expected) << c.what;
    }
}

TEST_F(RoomOfflineTest, ASavedGameWhoseSeatsDisagreeOpensWithTheBoardsTeams) {
    // The board stored next has teams 1 and 3 only, so seats 1 and 3 are emptied: {1, 3, 3, 3}
    // becomes {1, 0, 3, 0}.
    menu::AppPrefs::SavePlayerTypes(menu::AppPrefs::DEFAULT_TEAM_PLAY_TYPES);
    match::GameData::SaveGame(YardBoard({1, 3}), 2, 0, 10);
    app->EnterRoom(true);
    const match::AppData& session = app->Session();
    EXPECT_EQ(session.PlayerData[0].type, PlayerTypeEnum::LOCAL_PLAYER);
    EXPECT_EQ(session.PlayerData[1].type, PlayerTypeEnum::NOT_JOINED);
    EXPECT_EQ(session.PlayerData[2].type, PlayerTypeEnum::BOT);
    EXPECT_EQ(session.PlayerData[3].type, PlayerTypeEnum::NOT_JOINED);
    EXPECT_EQ(app->actions.starts, 1);
}

TEST_F(RoomOfflineTest, BackAndHomeEndTheOfflineModeAndStopHearingTheClient) {
    struct Case {
        const char* button;
        std::vector<menu::MenuEnum> gotos;
        int homes;
    };
    // The gotos are the whole history since the launch, so each list begins with the RoomOffline
    // from entering. Home adds no goto and is counted apart.
    const Case cases[] = {
        {"/BtnBack", {menu::MenuEnum::RoomOffline, menu::MenuEnum::OfflineModes}, 0},
        {"/BtnHome", {menu::MenuEnum::RoomOffline}, 1},
    };
    for (const Case& c : cases) {
        app.reset();  // the previous launch quits first
        app = std::make_unique<RoomApp>(data.Path());
        app->OpenRoom();
        // Makes sure there is an offline mode to end; otherwise the checks after the click would
        // pass without proving anything.
        ASSERT_TRUE(app->Client().OfflineMode());
        app->ui.Click(std::string(RoomApp::ROOM) + c.button);
        EXPECT_EQ(app->actions.gotos, c.gotos) << c.button;
        EXPECT_EQ(app->actions.homes, c.homes) << c.button;
        EXPECT_FALSE(app->Client().IsConnected()) << c.button;
        EXPECT_FALSE(app->Client().OfflineMode()) << c.button;
        EXPECT_FALSE(app->room->PhotonCallbackRegistered()) << c.button;
        app->ui.WaitHidden(READY);
        // A later visit connects afresh.
        app->OpenRoom();
        EXPECT_TRUE(app->Client().InRoom()) << c.button;
    }
}

TEST_F(RoomOfflineTest, ALocalRoomLeftFromAnEarlierMatchIsReplacedOnEntering) {
    ASSERT_TRUE(app->Client().SetOfflineMode(true));
    // Puts the client in a room before the panel is entered, so connecting has to deal with a room
    // that is already there.
    ASSERT_TRUE(app->Client().JoinRandomRoom());
    app->OpenRoom();
    EXPECT_TRUE(app->ui.IsShown(READY));
    EXPECT_EQ(SeatName(0), "Human");
}

TEST_F(RoomOfflineTest, ARandomJoinThatFailsCreatesTheRoom) {
    ASSERT_TRUE(app->Client().SetOfflineMode(true));
    // Only the seats are set up, without ConnectToPhotonServer, so the failure reported by hand on
    // the next line is what has to lead to a room.
    app->room->SetupComponents();
    app->room->OnJoinRandomFailed(32760, "no match found");
    EXPECT_TRUE(app->Client().InRoom());
    EXPECT_EQ(app->Client().CurrentRoom()->MaxPlayers, RoomOffline::ROOM_MAX_PLAYERS);
    app->ui.WaitShown(READY);
}

}  // namespace
}  // namespace gallop::rooms
