// The menus as a person meets them, from the boot scene: the splash and preload, the home panel
// with the profile, the panel changes with the menu's banner, the offline modes panel and the
// way into a match.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "content/game_scene.h"
#include "content/menu_scene.h"
#include "content/popup_style.h"
#include "content/splash_screens.h"
#include "core/board.h"
#include "engine/app/shared_state_store.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/platform_info.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_manager.h"
#include "engine/temp_dir.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/string_utils.h"
#include "framework/ui/game/popup_confirm.h"
#include "framework/ui/ui_panel.h"
#include "framework/ui_sprites.h"
#include "match/app_data.h"
#include "match/game_data.h"
#include "match/rejoin_ticket.h"
#include "menu/app_prefs.h"
#include "menu/i_menu_manager_action.h"
#include "menu/menu_enum.h"
#include "menu_app.h"
#include "net/network.h"
#include "net/room_client.h"
#include "net/server_process.h"
#include "rooms/server_address.h"
#include "rooms/server_preference.h"
#include "support/log_capture.h"
#include "support/quiet_log.h"

namespace gallop::menu {
namespace {

using content::MenuScene;
using engine::Preferences;
using gallop::testing::MenuApp;

// Paths of the popups in the scene. The longer ones are built from the shorter, so each must stay
// below the one it uses: these strings are initialised from top to bottom.
const std::string PROFILE = "MainCanvas/PopupProfileUser";
const std::string PROFILE_BODY = PROFILE + "/Content/Body";
const std::string EDITOR = "MainCanvas/PopupEditName";
const std::string NAME_FIELD = EDITOR + "/Content/Body/NameField";
const std::string RULES = "MainCanvas/PopupGameRules";

// A saved game the menu can offer: every team in its yard but red's first piece on the track.
std::string SavedBoard() {
    // All zeros at first; 0 marks an empty cell and any other value is the number of the piece on
    // it.
    core::Board::PositionArray cells{};
    for (int piece = 1; piece <= 16; ++piece) {
        // Piece 1 goes to cell 56 and piece 16 to cell 71.
        cells[static_cast<std::size_t>(55 + piece)] = piece;
    }
    // Piece 1 moves from cell 56 to cell 3. Without this line it would stand on the board twice.
    cells[56] = 0;
    cells[3] = 1;
    return framework::StringUtils::StringFromIntArray(cells);
}

// Every test gets its own temporary directory and so begins as a fresh install; a second Launch in
// the same test is a restart. The app is declared last and is therefore destroyed before the
// directory it uses.
struct MenuFlowTest : ::testing::Test {
    // A new launch on the same data directory: the previous one ends first.
    MenuApp& Launch(glm::ivec2 screen = {1080, 1920}) {
        // Needed as a separate step: a plain assignment would build the new app while the old one
        // still ran on the same directory. References from an earlier Launch are no longer valid
        // after this.
        app.reset();
        app = std::make_unique<MenuApp>(data.Path(), screen);
        return *app;
    }
    // Reads the app on each call, so it follows the latest launch; Launch must have been called
    // first.
    engine::UiDriver& Ui() { return app->ui; }
    engine::TestDriver& Driver() { return app->driver; }

    // The position of the shown sprite in the list of avatars, or -1 when the image shows a sprite
    // that is not in it.
    int ShownAvatar(const std::string& imagePath) {
        const auto sprites =
            engine::Resources::Load<framework::UISprites>(framework::UISprites::NAME);
        const auto& shown = Ui().Find(imagePath).GetComponent<engine::ui::Image>()->GetSprite();
        const auto found = std::find(sprites->Avatars.begin(), sprites->Avatars.end(), shown);
        return found == sprites->Avatars.end() ? -1
                                               : static_cast<int>(found - sprites->Avatars.begin());
    }

    void OpenProfile() {
        Ui().Click(MenuScene::PROFILE_BUTTON);
        Ui().WaitShown(PROFILE + "/Content");
        Driver().FastForward(0.3f);  // the show clip's end
    }

    void CloseProfile() {
        Ui().Click(PROFILE + "/Content/BtnClose");
        Ui().WaitHidden(PROFILE);
    }

    // The banner's shows and hides so far, as the ad network saw them.
    std::vector<std::string> BannerCalls() {
        // Keeps only the first four letters, so "show banner#1" becomes "show". Loads, destroys
        // and interstitial calls are left out, and the order is kept.
        std::vector<std::string> calls;
        for (const std::string& call : app->network->Calls()) {
            if (call.starts_with("show banner") || call.starts_with("hide banner")) {
                calls.push_back(call.substr(0, 4));
            }
        }
        return calls;
    }

    framework::testing::QuietLog quiet;
    engine::TempDir data;
    std::unique_ptr<MenuApp> app;
};

TEST_F(MenuFlowTest, AFreshInstallReachesHomeWithTheDefaultProfileOnlyOnceThePreloadEnds) {
    MenuApp& menu = Launch();
    // Waits only until home exists, not until it can be used; stopping at that moment is what lets
    // the next checks see the preload screen over it.
    Driver().WaitFor([&] { return Ui().Exists(MenuScene::HOME); }, MenuApp::START_BUDGET,
                     "the menu scene");
    // The menu is there under the preload screen, which still fills; home waits for its end.
    EXPECT_TRUE(Ui().IsShown(content::SplashScreens::PRELOAD_SCREEN));
    EXPECT_FALSE(Ui().IsShown(MenuScene::PLAY_OFFLINE));
    menu.ReachHome();
    EXPECT_EQ(menu.State().CurrentMenu, MenuEnum::Home);
    EXPECT_FALSE(Ui().Exists(content::SplashScreens::PRELOAD_SCREEN)) << "gone after its fade";
    EXPECT_EQ(Ui().ReadText(MenuScene::PROFILE_NAME), "Người chơi");
    // Avatars count from 0, so the default is the third one.
    EXPECT_EQ(ShownAvatar(std::string(MenuScene::PROFILE_BUTTON) + "/Avatar/Image"), 2);
    // Only home: the other panels are faded out and let pointers through.
    for (const char* panel : {MenuScene::OFFLINE_MODES, "MainCanvas/Lobby",
                              "MainCanvas/RoomOffline", "MainCanvas/RoomOnline"}) {
        EXPECT_FALSE(Ui().IsShown(panel)) << panel;
    }

    OpenProfile();
    // With no games played there is nothing to divide by, and the rate must still read as zero
    // percent.
    EXPECT_EQ(Ui().ReadText(PROFILE_BODY + "/Stats/Rate/Online"), "0%");
    EXPECT_EQ(Ui().ReadText(PROFILE_BODY + "/Stats/Rate/Offline"), "0%");
    EXPECT_EQ(Ui().ReadText(PROFILE_BODY + "/Stats/Wins/Offline"), "0");
}

TEST_F(MenuFlowTest, TheProfileRefusesAnEmptyNameAndKeepsAVietnameseOneAcrossARestart) {
    const std::string name = "Trần Thị Ánh Dương";
    Launch().ReachHome();
    OpenProfile();
    Ui().Click(PROFILE_BODY + "/NameRow/BtnName");
    Ui().WaitShown(NAME_FIELD);
    Driver().FastForward(0.3f);
    Ui().Type(NAME_FIELD, "");
    // size() counts bytes, not letters: the ten characters take 14 bytes in UTF-8, so there are
    // presses to spare.
    for (std::size_t i = 0; i < std::string_view("Người chơi").size(); ++i) {
        Ui().PressKey(engine::Key::BACKSPACE);
    }
    ASSERT_EQ(Ui().ReadText(NAME_FIELD), "");
    Ui().Click(EDITOR + "/Content/Body/Buttons/BtnOk");
    Driver().FastForward(0.15f);
    // Read 0.15 s after the click, while the field is still enlarged; the 0.4 s that follow let it
    // come to rest.
    EXPECT_GT(Ui().Find(NAME_FIELD).GetTransform().LocalScale().x, 1.0f) << "the shake";
    Driver().FastForward(0.4f);
    EXPECT_TRUE(Ui().IsShown(NAME_FIELD)) << "the editor stays open";
    // A refused name must not reach the stored preferences either.
    EXPECT_FALSE(Preferences::HasKey(AppPrefs::PREF_PLAYER_NAME));

    Ui().Type(NAME_FIELD, name);
    Ui().Click(EDITOR + "/Content/Body/Buttons/BtnOk");
    Ui().WaitHidden(EDITOR);
    CloseProfile();
    // The home panel takes the name as the profile closes.
    EXPECT_EQ(Ui().ReadText(MenuScene::PROFILE_NAME), name);

    // A new app on the same directory, so the name can only come from what was stored.
    Launch().ReachHome();
    EXPECT_EQ(Ui().ReadText(MenuScene::PROFILE_NAME), name);
}

TEST_F(MenuFlowTest, TheRulesPopupOpensOverHomeAndClosesBackToIt) {
    Launch().ReachHome();
    Ui().Click(MenuScene::RULES_BUTTON);
    Ui().WaitShown(RULES + "/Content");
    // Lets the popup's opening finish before its button is clicked.
    Driver().FastForward(0.3f);
    EXPECT_EQ(Ui().ReadText(RULES + "/Content/Body/Title"), "Luật chơi");
    // The button below is still shown, but the popup takes the pointer, so the reason must be that
    // it is covered.
    EXPECT_THAT(Ui().WhyNotClickable(MenuScene::PLAY_OFFLINE), ::testing::HasSubstr("covered"));
    Ui().Click(RULES + "/Content/Body/Buttons/BtnOk");
    Ui().WaitHidden(RULES);
    app->WaitClickable(MenuScene::PLAY_OFFLINE);
}

TEST_F(MenuFlowTest, PanelsSwitchAndTheBannerShowsOnlyOverTheRoomsAfterItsDelay) {
    MenuApp& menu = Launch();
    menu.ReachHome();
    Driver().Step(10);  // the banner's load answered
    // Loaded hidden, and left so until a panel change.
    const std::size_t initial = BannerCalls().size();
    EXPECT_THAT(BannerCalls(), ::testing::Each("hide"));
    // Stays valid for the whole test because there is only one launch.
    IMenuManagerAction& action = *menu.State().MenuManagerAction();

    // 60 frames a second: 0.46 s is frame 28 (27.6), 0.16 s frame 10 (9.6).
    const struct {
        // The order matters, since each row starts from the panel of the row before it, the first
        // from home. Only the two room panels show the banner; the others hide it, after the
        // shorter delay.
        MenuEnum to;
        const char* call;
        int frames;
    } changes[] = {
        {MenuEnum::OfflineModes, "hide", 10}, {MenuEnum::RoomOffline, "show", 28},
        {MenuEnum::OfflineModes, "hide", 10}, {MenuEnum::RoomOnline, "show", 28},
        {MenuEnum::Lobby, "hide", 10},        {MenuEnum::Home, "hide", 10},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(std::string(ToString(change.to)));
        const std::size_t before = BannerCalls().size();
        action.GoTo(change.to);
        // The state changes in the call itself, while the fades and the banner follow over the
        // next frames.
        EXPECT_EQ(menu.State().CurrentMenu, change.to) << "set at once";
        // One frame short of the delay and then one more pins the exact frame: for a room, 27
        // steps bring no call and the 28th brings it.
        Driver().Step(change.frames - 1);
        EXPECT_EQ(BannerCalls().size(), before) << "not before its delay";
        Driver().Step(1);
        ASSERT_EQ(BannerCalls().size(), before + 1);
        EXPECT_EQ(BannerCalls().back(), change.call);
        Driver().Step(20);  // the fades end
    }
    // Asking for the panel already shown changes nothing: no fade, no banner call.
    framework::testing::LogCapture log;
    // The last row ended on home, so this asks for the current panel. The 40 frames are more than
    // the longest delay of 28, so a late banner call would be seen.
    action.GoTo(MenuEnum::Home);
    Driver().Step(40);
    EXPECT_THAT(log.lines, ::testing::Not(::testing::Contains(::testing::HasSubstr("ShowMenu"))));
    // Exactly one call for each of the six changes and none for the repeated request.
    EXPECT_EQ(BannerCalls().size(), initial + std::size(changes));
}

TEST_F(MenuFlowTest, PlayOfflineLeadsToTheModesAndBackHome) {
    MenuApp& menu = Launch();
    menu.ReachHome();
    // Started after home is reached, so it holds only the lines that follow the click.
    framework::testing::LogCapture log;
    Ui().Click(MenuScene::PLAY_OFFLINE);
    menu.WaitClickable(MenuScene::NEW_GAME);
    EXPECT_THAT(log.lines, ::testing::Contains("MenuManager: ShowMenu: OfflineModes"));
    // The new panel can be clickable while the old one is still fading, so its end is waited for
    // separately.
    Ui().WaitHidden(MenuScene::PLAY_OFFLINE);
    Ui().Click(MenuScene::OFFLINE_BACK);
    menu.WaitClickable(MenuScene::PLAY_OFFLINE);
    EXPECT_EQ(menu.State().CurrentMenu, MenuEnum::Home);
    EXPECT_FALSE(Ui().IsShown(MenuScene::OFFLINE_MODES));
}

// Each case is a new launch on the same directory, so the saved game is written or deleted
// explicitly instead of relying on what the other case left.
TEST_F(MenuFlowTest, ContinueIsUsableOnlyWithASavedGame) {
    const struct {
        const char* what;
        bool saved;
    } cases[] = {{"no saved game", false}, {"a saved game", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MenuApp& menu = Launch();
        if (c.saved) {
            // Written while the app is still starting, before home is reached and the offline
            // panel is opened.
            match::GameData::SaveGame(SavedBoard(), 4, 0, 95);
        } else {
            match::GameData::DeleteSavedGame();
        }
        menu.ReachHome();
        Ui().Click(MenuScene::PLAY_OFFLINE);
        menu.WaitClickable(MenuScene::NEW_GAME);
        // Empty when the button can be clicked, otherwise the reason why not, which tells a
        // disabled button from a covered one.
        const std::string why = Ui().WhyNotClickable(MenuScene::LOAD_GAME);
        auto& label = *Ui().Find(std::string(MenuScene::LOAD_GAME) + "/Label")
                           .GetComponent<engine::ui::Text>();
        if (c.saved) {
            EXPECT_EQ(why, "");
            // The label shows the state too: full opacity when a game can be continued, 0.4 when
            // not.
            EXPECT_FLOAT_EQ(label.GetColor().a, 1.0f);
        } else {
            EXPECT_THAT(why, ::testing::HasSubstr("not interactable"));
            EXPECT_FLOAT_EQ(label.GetColor().a, 0.4f);
        }
    }
}

// Rate and more games open the stores' pages of the app's ids (an Android phone here).
TEST_F(MenuFlowTest, RateAndMoreGamesOpenTheStorePages) {
    MenuApp& menu = Launch();
    std::vector<std::string> opened;
    // Replaces the system's launcher with one that records its arguments, so no browser opens;
    // returning true reports a successful start.
    Driver().GetApp().GetPlatform().Urls().SetLauncher(
        [&](const std::string&, const std::vector<std::string>& arguments) {
            opened.insert(opened.end(), arguments.begin(), arguments.end());
            return true;
        });
    menu.ReachHome();
    const struct {
        const char* button;
        const char* id;
    } cases[] = {{MenuScene::RATE, "games.gallop.board"}, {MenuScene::MORE_GAMES, "Gallop+Games"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Emptied for each button, so that the count below belongs to this click alone.
        opened.clear();
        Ui().Click(c.button);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_THAT(opened[0], ::testing::StartsWith("https://play.google.com/"));
        // Fixes the store's host at the start and the id at the end, and leaves the path between
        // them open.
        EXPECT_THAT(opened[0], ::testing::EndsWith(c.id));
    }
}

// The calls of the ad network for the menu's interstitial and the versus screen's arrival.
TEST_F(MenuFlowTest, AnOfflineStartShowsTheInterstitialFirstAndAnOnlineOneGoesStraightOn) {
    const struct {
        match::GameModeEnum mode;
        bool interstitial;
    } cases[] = {
        {match::GameModeEnum::SINGLE_OFFLINE, true},
        {match::GameModeEnum::MULTI_OFFLINE, true},
        {match::GameModeEnum::MULTI_ONLINE, false},
    };
    // A new launch for each mode, because starting a match takes the menu and its ads away.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        MenuApp& menu = Launch();
        menu.ReachHome();
        auto& appData =
            Driver().GetApp().SharedState().Get<match::AppData>(content::GameScene::APP_DATA);
        // Two seats are filled, and so the two-player versus screen is the one expected below.
        appData.SetPlayerData(0, match::PlayerTypeEnum::LOCAL_PLAYER, "Lan", 2, true, true);
        appData.SetPlayerData(1, match::PlayerTypeEnum::BOT, "Bot", 0, false, true);
        appData.CurrentGameMode = c.mode;
        auto* music = Driver()
                          .Require(std::string(MenuScene::CANVAS) + "/Music")
                          .GetComponent<engine::AudioSource>();
        ASSERT_TRUE(music->IsPlaying()) << "the menu's music plays from home on";

        // No frame is stepped before the next checks, so they see what the call itself did.
        menu.State().MenuManagerAction()->StartGame();
        const std::vector<std::string> calls = app->network->Calls();
        const auto shown = std::find(calls.begin(), calls.end(), "show interstitial#1");
        // Both offline modes must have shown the ad by now, and the online mode must not have.
        EXPECT_EQ(shown != calls.end(), c.interstitial);
        if (c.interstitial) {
            // Paused while the ad is up; the match starts once it closes.
            EXPECT_FALSE(music->IsPlaying());
            EXPECT_FALSE(Ui().Exists("Screen_Versus_2P"));
            // The scripted ad closes by itself, so a few frames are enough and nothing has to be
            // clicked.
            Driver().WaitFor([&] { return Ui().Exists("Screen_Versus_2P"); }, 10, "the versus");
            EXPECT_TRUE(music->IsPlaying()) << "resumed after the ad";
        } else {
            EXPECT_TRUE(Ui().Exists("Screen_Versus_2P")) << "at once";
        }
        // The menu's ads are gone before it leaves.
        const std::vector<std::string> after = app->network->Calls();
        // Checked for the online mode as well, where the interstitial was never shown and must
        // still be released.
        EXPECT_THAT(after, ::testing::Contains("destroy interstitial#1"));
        EXPECT_THAT(after, ::testing::Contains("destroy banner#1"));
    }
}

TEST_F(MenuFlowTest, StoppingTheMusicFadesItOutOverAThirdOfASecond) {
    MenuApp& menu = Launch();
    menu.ReachHome();
    auto* music = Driver()
                      .Require(std::string(MenuScene::CANVAS) + "/Music")
                      .GetComponent<engine::AudioSource>();
    ASSERT_TRUE(music->IsPlaying());
    // The level before the fade, to compare with the one in its middle.
    const float volume = music->Volume();
    menu.State().MenuManagerAction()->StopBgMusic();
    // The fade lasts about 0.33 s: at 0.15 s the music is quieter but still playing, and after 0.2
    // s more, at 0.35 s, it has stopped.
    Driver().FastForward(0.15f);
    EXPECT_GT(music->Volume(), 0.0f);
    EXPECT_LT(music->Volume(), volume);
    EXPECT_TRUE(music->IsPlaying());
    Driver().FastForward(0.2f);
    EXPECT_FALSE(music->IsPlaying());
    // Once stopped, a second stop has nothing to fade.
    menu.State().MenuManagerAction()->StopBgMusic();
    // Half a second, longer than a whole fade, in case the second stop had started one.
    Driver().Step(30);
    EXPECT_FALSE(music->IsPlaying());
}

// Play Online through the connect popup, against a real room service (or none listening).
struct ConnectPopupTest : MenuFlowTest {
    static constexpr const char* POPUP = "MainCanvas/PopupProgress";

    // The address is saved once the launch exists, since it goes into that app's preferences, and
    // before the online button is clicked.
    MenuApp& LaunchTo(std::uint16_t port) {
        MenuApp& menu = Launch();
        rooms::ServerPreference::Save({"127.0.0.1", port});
        menu.ReachHome();
        return menu;
    }
    std::string Body(const std::string& part) {
        return std::string(POPUP) + "/Content/Body/" + part;
    }
    void OpenPopup() {
        Ui().Click(MenuScene::PLAY_ONLINE);
        Ui().WaitShown(std::string(POPUP) + "/Content");
    }
    // Until the popup's show clip has ended (it scales the box, moving the button).
    void WaitPopupShown() {
        // The button can already be clicked while the box is still growing, so the wait goes on
        // until the animation has ended and the button has stopped moving.
        app->WaitClickable(Body("Buttons/BtnOk"), 30);
        Driver().FastForward(0.3f);
    }
    net::RoomClient& Client() { return net::Network::Client(); }
};

TEST_F(ConnectPopupTest, ACancelBeforeTheConnectionStartsClosesThePopupWhenItWouldHaveStarted) {
    // A real server is listening, so the missing connection below is the work of the cancel and
    // not of an absent service.
    net::testing::ServerProcess server;
    MenuApp& menu = LaunchTo(server.port);
    framework::testing::LogCapture log;
    OpenPopup();
    EXPECT_EQ(Ui().ReadText(Body("Title")), "Chơi online");
    EXPECT_EQ(Ui().ReadText(Body("Message")), "Đang kết nối…");
    EXPECT_EQ(Ui().ReadText(Body("Buttons/BtnOk/Label")), "Hủy");
    WaitPopupShown();
    Ui().Click(Body("Buttons/BtnOk"));
    // The click has already cancelled, and a further cancel still returns true while the start is
    // pending; once the popup has gone it returns false, as checked below.
    EXPECT_TRUE(menu.Manager().CancelConnect());
    // Open until the moment the connection would start: 0.75 s after the show ended.
    Driver().FastForward(0.45f);
    EXPECT_TRUE(Ui().IsShown(std::string(POPUP) + "/Content"));
    // Up to 30 frames for the pending start to come due, be dropped and close the popup.
    Ui().WaitHidden(POPUP, 30);
    EXPECT_FALSE(Client().IsConnected()) << "no connection attempted";
    EXPECT_FALSE(menu.Manager().IsConnecting());
    EXPECT_FALSE(menu.Manager().CancelConnect());
    EXPECT_EQ(menu.State().CurrentMenu, MenuEnum::Home);
    menu.WaitClickable(MenuScene::PLAY_ONLINE, 60);
}

TEST_F(ConnectPopupTest, AConnectionErrorShowsInThePopupWhoseCancelThenClosesItAtOnce) {
    // Nothing listens on the port of a server that has just gone.
    std::uint16_t port = 0;
    {
        // Starting a server gives a real port number, and leaving the block ends the server again,
        // so a connection to that port fails.
        net::testing::ServerProcess gone;
        port = gone.port;
    }
    MenuApp& menu = LaunchTo(port);
    OpenPopup();
    // Waits for any change of the message; the next check then pins which text replaced it.
    Driver().WaitFor([&] { return Ui().ReadText(Body("Message")) != "Đang kết nối…"; }, 600,
                     "the connection's failure");
    EXPECT_EQ(Ui().ReadText(Body("Message")), "Không kết nối được. Hãy kiểm tra mạng rồi thử lại.");
    EXPECT_FALSE(menu.Manager().IsConnecting());
    Ui().Click(Body("Buttons/BtnOk"));
    // WaitHidden returns the frames it took. At most 20, a third of a second, shows that there is
    // no start left to wait for, unlike a cancel made before the connection began.
    EXPECT_LE(Ui().WaitHidden(POPUP, 30), 20) << "closed at once: only its hide clip plays";
    EXPECT_EQ(menu.State().CurrentMenu, MenuEnum::Home);
}

TEST_F(ConnectPopupTest, ConnectedAndInTheLobbyThePopupGoesAndTheLobbyShows) {
    net::testing::ServerProcess server;
    MenuApp& menu = LaunchTo(server.port);
    framework::testing::LogCapture log;
    OpenPopup();
    const auto realTime = [&] {
        // The server is a separate process that runs in real time, while the frames here take
        // almost none. A millisecond per poll gives it time to answer, at least 3 s over the 3000
        // frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return menu.State().CurrentMenu == MenuEnum::Lobby;
    };
    Driver().WaitFor(realTime, 3000, "the lobby");
    EXPECT_EQ(menu.Manager().AppData->CurrentGameMode, match::GameModeEnum::MULTI_ONLINE);
    EXPECT_FALSE(menu.Manager().IsConnecting());
    EXPECT_THAT(log.lines, ::testing::Contains("MenuManager: ShowMenu: Lobby"));
    Ui().WaitHidden(POPUP, 60);
    // The state says lobby before the panel can be used, so the button is waited for as well.
    menu.WaitClickable("MainCanvas/Lobby/BtnBack", 60);
    EXPECT_TRUE(Client().IsConnected());
    // Back disconnects, and the lobby sends the player home through the controller.
    Ui().Click("MainCanvas/Lobby/BtnBack");
    Driver().WaitFor([&] { return menu.State().CurrentMenu == MenuEnum::Home; }, 600, "home");
    menu.WaitClickable(MenuScene::PLAY_ONLINE, 60);
    EXPECT_FALSE(Client().IsConnected());
}

TEST_F(ConnectPopupTest, ARoomMadeInTheLobbyOpensTheOnlineRoomAndLeavingItReturnsToTheLobby) {
    net::testing::ServerProcess server;
    MenuApp& menu = LaunchTo(server.port);
    OpenPopup();
    // Makes a wait condition for a panel. The panel is captured by value because the parameter is
    // gone when the inner lambda runs; the sleep gives the server process real time to answer.
    const auto reached = [&](MenuEnum panel) {
        return [&menu, panel] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return menu.State().CurrentMenu == panel;
        };
    };
    Driver().WaitFor(reached(MenuEnum::Lobby), 3000, "the lobby");
    menu.WaitClickable("MainCanvas/Lobby/BtnCreate", 60);
    Ui().Click("MainCanvas/Lobby/BtnCreate");
    Driver().WaitFor(reached(MenuEnum::RoomOnline), 3000, "the online room");
    Driver().WaitFor(
        [&] {
            // The panel opens before the seat is filled, which depends on the room's data from the
            // server, so this wait needs real time too.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return Ui().IsShown("MainCanvas/RoomOnline/Slots/Slot0/Active");
        },
        3000, "the host's seat");
    // The player who made the room is its host, and the ready button offers the host the start of
    // the match.
    EXPECT_EQ(Ui().ReadText("MainCanvas/RoomOnline/BtnReady/Label"), "Bắt đầu");
    menu.WaitClickable("MainCanvas/RoomOnline/BtnBack", 60);
    Ui().Click("MainCanvas/RoomOnline/BtnBack");
    // One frame for the confirm popup to come up after the click.
    Driver().Step();
    // Looked up by its component, so the test does not depend on where the popup sits in the
    // scene.
    auto* confirm = engine::SceneObject::FindComponentOfType<framework::ui::game::PopupConfirm>();
    ASSERT_NE(confirm, nullptr);
    confirm->OnBtnYesClicked();
    Driver().WaitFor(reached(MenuEnum::Lobby), 3000, "back in the lobby");
    // Leaving ends the room only; the connection stays open for the lobby.
    EXPECT_FALSE(Client().InRoom());
    EXPECT_TRUE(Client().IsConnected());
}

// The offer to go back to a refereed match whose seat still waits, made as the home panel opens.
struct RejoinOfferTest : MenuFlowTest {
    static constexpr const char* OFFER = "MainCanvas/PopupConfirmGame";
    static constexpr const char* PROGRESS = "MainCanvas/PopupProgress";

    // A launch that leaves the ticket in the store, for the next one.
    void StoreTicket(std::uint16_t port, std::int64_t expiresIn) {
        // Starts an app only for its store; the test goes on with the launch after it.
        Launch();
        const engine::AppScope scope(Driver().GetApp());
        // The expiry is relative to now, so a negative expiresIn stores a ticket that has already
        // run out.
        match::RejoinTicket::Save({"127.0.0.1", port, "Room 7", std::string(32, 'e'),
                                   match::RejoinTicket::Now() + expiresIn, 60, "e2e"});
    }
    // Reads the store afresh, so it tells whether the ticket is still saved and not what the menu
    // remembers.
    bool TicketKept() {
        const engine::AppScope scope(Driver().GetApp());
        return match::RejoinTicket::Load().has_value();
    }
    std::string Offer(const std::string& part) { return std::string(OFFER) + "/Content/" + part; }
};

// No server is started, because declining the offer must not need one.
TEST_F(RejoinOfferTest, HomeOffersAnUnexpiredMatchAndNoForgetsIt) {
    StoreTicket(7350, 50);
    // The second launch is the one that finds the ticket; this reference ends with the third
    // launch further down.
    MenuApp& menu = Launch();
    // Over the home panel, as it opens.
    menu.WaitClickable(Offer("Buttons/Yes"), MenuApp::START_BUDGET);
    EXPECT_EQ(menu.State().CurrentMenu, MenuEnum::Home);
    EXPECT_EQ(Ui().ReadText(Offer("Title")), "Chơi online");
    EXPECT_EQ(Ui().ReadText(Offer("Message")),
              "Trận đấu trực tuyến của bạn vẫn đang diễn ra. Quay lại trận đấu?");
    EXPECT_EQ(Ui().ReadText(Offer("Buttons/Yes/Label")), "Đồng ý");
    EXPECT_EQ(Ui().ReadText(Offer("Buttons/No/Label")), "Không");
    // Going back to the match is the way on: a green yes, not the warning red.
    EXPECT_EQ(Ui().Find(Offer("Buttons/Yes")).GetComponent<engine::ui::Image>()->GetColor(),
              content::PopupStyle::GO);
    Ui().Click(Offer("Buttons/No"));
    Ui().WaitHidden(OFFER, 60);
    // Declining deletes the ticket and, as the next check shows, does not connect first.
    EXPECT_FALSE(TicketKept());
    EXPECT_FALSE(net::Network::Client().IsConnected());
    menu.WaitClickable(MenuScene::PLAY_ONLINE, 60);

    // Forgotten: the next launch offers nothing.
    Launch().ReachHome();
    // The offer is made as home opens, so its absence counts only after some more frames have
    // passed.
    Driver().Step(30);
    EXPECT_FALSE(Ui().IsShown(OFFER));
}

TEST_F(RejoinOfferTest, AnExpiredMatchIsNotOfferedAndGoes) {
    // Already expired by 1 when it is stored, so no waiting is needed.
    StoreTicket(7350, -1);
    Launch().ReachHome();
    Driver().Step(30);
    EXPECT_FALSE(Ui().IsShown(OFFER));
    // The ticket is dropped without the player having been asked.
    EXPECT_FALSE(TicketKept());
}

TEST_F(RejoinOfferTest, ASeatTheServiceNoLongerKeepsIsRefusedInTheProgressPopup) {
    // The server is freshly started and holds no such match, so it answers the rejoin with a
    // refusal; a port with no listener would give a connection error instead.
    net::testing::ServerProcess server;
    StoreTicket(server.port, 50);
    MenuApp& menu = Launch();
    menu.WaitClickable(Offer("Buttons/Yes"), MenuApp::START_BUDGET);
    Ui().Click(Offer("Buttons/Yes"));
    const std::string message = std::string(PROGRESS) + "/Content/Body/Message";
    // The progress popup takes over from the offer once yes is clicked.
    Ui().WaitShown(message);
    Driver().WaitFor(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Any other text than the connecting one is the answer; the check after the wait fixes
            // which.
            return Ui().ReadText(message) != "Đang kết nối…";
        },
        3000, "the rejoin's answer");
    EXPECT_EQ(Ui().ReadText(message), "Không thể quay lại ván đấu này nữa.");
    // A refused ticket is deleted, so the next start would not offer the same match again.
    EXPECT_FALSE(TicketKept());
    // The player is still in the menu, as the game scene is not entered on a refusal.
    EXPECT_EQ(Driver().GetApp().GetScenes().ActiveSceneName(), MenuScene::NAME);
    Ui().Click(std::string(PROGRESS) + "/Content/Body/Buttons/BtnOk");
    Ui().WaitHidden(PROGRESS, 60);
    EXPECT_EQ(menu.State().CurrentMenu, MenuEnum::Home);
}

}  // namespace
}  // namespace gallop::menu
