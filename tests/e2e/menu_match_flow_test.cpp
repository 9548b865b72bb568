// Whole visits of a person who only taps, from the boot scene: the offline room with its seats
// changed, a match played to the finish and back to the menu with the statistics raised; a
// match left with "save and quit", the app started again, the saved match continued on the
// same board to its end, and "continue" gone once it is finished.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/board_behavior.h"
#include "content/game_scene.h"
#include "content/menu_scene.h"
#include "engine/app/shared_state_store.h"
#include "engine/localisation/localization.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/temp_dir.h"
#include "match/app_data.h"
#include "match/game_data.h"
#include "match/game_manager.h"
#include "match/game_state.h"
#include "menu/app_prefs.h"
#include "menu_app.h"
#include "support/quiet_log.h"
#include "support/tap_player.h"

namespace gallop::menu {
namespace {

using content::MenuScene;
using gallop::testing::MenuApp;
using Phase = match::BaseGameManager::GamePhrase;

const std::string ROOM = "MainCanvas/RoomOffline/";
const std::string CHOOSER = "MainCanvas/PopupPlayerType/Content/Body/Buttons/";
constexpr const char* BTN_PAUSE = "CanvasMainUI/SafeArea/ButtonsSafeArea/ButtonsLeft/BtnPause";
constexpr const char* PAUSE = "CanvasMainUI/DynamicPopupParent/PopupGamePause";
constexpr const char* CONFIRM = "CanvasMainUI/DynamicPopupParent/PopupConfirmGame";
constexpr const char* FINISH = "CanvasMainUI/DynamicPopupParent/PopupFinish";
constexpr int MATCH_BUDGET = 200000;

struct MenuMatchFlowTest : ::testing::Test {
    MenuApp& Launch() {
        app.reset();
        app = std::make_unique<MenuApp>(data.Path());
        return *app;
    }
    engine::UiDriver& Ui() { return app->ui; }
    engine::TestDriver& Driver() { return app->driver; }

    match::GameManager* Manager() {
        engine::SceneObject* object = Driver().Find("GameManager");
        return object != nullptr ? object->GetComponent<match::GameManager>() : nullptr;
    }
    std::string ActiveScene() { return Driver().GetApp().GetScenes().ActiveSceneName(); }

    void ToOfflineModes() {
        app->ReachHome();
        Ui().Click(MenuScene::PLAY_OFFLINE);
        app->WaitClickable(MenuScene::NEW_GAME);
    }
    void IntoRoom() {
        ToOfflineModes();
        Ui().Click(MenuScene::NEW_GAME);
        app->WaitClickable(ROOM + "BtnReady", 120);
    }
    std::string Slot(int seat) { return ROOM + "Slots/Slot" + std::to_string(seat) + "/"; }
    void RemoveSeat(int seat) {
        Ui().Click(Slot(seat) + "Active/BtnRemove");
        app->WaitClickable(Slot(seat) + "Inactive/Offline/BtnAdd");
    }
    void AddSeat(int seat, const char* kind) {
        Ui().Click(Slot(seat) + "Inactive/Offline/BtnAdd");
        app->WaitClickable(CHOOSER + kind);
        Ui().Click(CHOOSER + kind);
        app->WaitClickable(Slot(seat) + "Active/BtnRemove");
    }

    void PlayUntil(const std::function<bool()>& condition, const std::string& what) {
        Driver().WaitFor(
            [&] {
                if (condition()) {
                    return true;
                }
                taps.Play(Driver());
                return condition();
            },
            MATCH_BUDGET, what);
    }
    bool Finished() {
        match::GameManager* manager = Manager();
        return manager != nullptr && manager->Phase() == Phase::FINISH_GAME;
    }
    // The finish popup's prompt waits its seconds, then a tap leaves for the menu.
    void LeaveFinishedMatch() {
        Ui().WaitShown(FINISH, 600);
        Driver().FastForward(3.6f);
        Driver().TapScreen({40.0f, 40.0f});
        app->ReachHome();
    }
    std::string ProfileStat(const char* row, const char* mode) {
        Ui().Click(MenuScene::PROFILE_BUTTON);
        const std::string body = "MainCanvas/PopupProfileUser/Content/Body/";
        Ui().WaitShown(body + "Stats");
        Driver().FastForward(0.3f);
        const std::string text = Ui().ReadText(body + "Stats/" + row + "/" + mode);
        Ui().Click("MainCanvas/PopupProfileUser/Content/BtnClose");
        Ui().WaitHidden("MainCanvas/PopupProfileUser");
        return text;
    }

    framework::testing::QuietLog quiet;
    engine::TempDir data;
    std::unique_ptr<MenuApp> app;
    gallop::testing::TapPlayer taps;
};

TEST_F(MenuMatchFlowTest, ARoomOfBotsPlaysToTheFinishAndTheMenuShowsTheMatchCounted) {
    Launch();
    IntoRoom();
    // The first visit seats a human and three bots; make it two bots only.
    RemoveSeat(0);
    AddSeat(0, "BtnBot");
    RemoveSeat(2);
    RemoveSeat(3);
    Ui().Click(ROOM + "BtnReady");
    // The interstitial first, then the versus screen of the two seats.
    Driver().WaitFor([&] { return Ui().Exists("Screen_Versus_2P"); }, 120, "the versus screen");
    const std::vector<std::string> calls = app->network->Calls();
    EXPECT_THAT(calls, ::testing::Contains("show interstitial#1"));
    EXPECT_EQ(AppPrefs::LoadOfflinePlayerTypes(), (std::vector<int>{3, 3, 0, 0}));
    PlayUntil([&] { return ActiveScene() == content::GameScene::NAME && Finished(); },
              "the bots' finish");
    LeaveFinishedMatch();
    EXPECT_EQ(ProfileStat("Matches", "Offline"), "1");
    EXPECT_EQ(ProfileStat("Wins", "Offline"), "0") << "no local player won";
    // The next visit to the room seats what was played.
    Ui().Click(MenuScene::PLAY_OFFLINE);
    app->WaitClickable(MenuScene::NEW_GAME);
    Ui().Click(MenuScene::NEW_GAME);
    app->WaitClickable(ROOM + "BtnReady", 120);
    EXPECT_EQ(Ui().WhyHidden(Slot(0) + "Active/BtnRemove"), "");
    EXPECT_EQ(Ui().WhyHidden(Slot(2) + "Inactive/Offline/BtnAdd"), "");
}

TEST_F(MenuMatchFlowTest, ASavedMatchIsContinuedAfterARestartOnTheSameBoardAndThenGone) {
    Launch();
    IntoRoom();
    RemoveSeat(2);
    RemoveSeat(3);
    Ui().Click(ROOM + "BtnReady");
    // Played until a piece has moved and it is the human's throw again.
    PlayUntil(
        [&] {
            match::GameManager* manager = Manager();
            return ActiveScene() == content::GameScene::NAME && manager != nullptr &&
                   manager->IsLoopRunning() && manager->BoardBehavior->HasModified() &&
                   manager->Phase() == Phase::WAIT_ROLL_DICE && manager->IsLocalPlayerTurn();
        },
        "a changed board on the human's throw");
    const std::string board = Manager()->BoardBehavior->BoardStateString();
    app->WaitClickable(BTN_PAUSE);
    Ui().Click(BTN_PAUSE);
    app->WaitClickable(std::string(PAUSE) + "/Content/Buttons/Quit");
    Ui().Click(std::string(PAUSE) + "/Content/Buttons/Quit");
    app->WaitClickable(std::string(CONFIRM) + "/Content/Buttons/Yes");
    EXPECT_EQ(Ui().ReadText(std::string(CONFIRM) + "/Content/Buttons/Yes/Label"),
              engine::Localization::Get("label_save_and_quit"));
    Ui().Click(std::string(CONFIRM) + "/Content/Buttons/Yes");
    app->ReachHome();
    ASSERT_TRUE(match::GameData::HasSavedGameData());

    // Started again: "continue" takes the saved match straight into the game, seats and all.
    Launch();
    ToOfflineModes();
    ASSERT_EQ(Ui().WhyNotClickable(MenuScene::LOAD_GAME), "");
    Ui().Click(MenuScene::LOAD_GAME);
    Driver().WaitFor([&] { return Ui().Exists("Screen_Versus_2P"); }, 120, "the versus screen");
    EXPECT_FALSE(Ui().IsShown(ROOM + "BtnReady")) << "the room is not shown for a saved match";
    Driver().WaitFor(
        [&] { return ActiveScene() == content::GameScene::NAME && Manager() != nullptr; }, 600,
        "the game scene");
    EXPECT_EQ(Manager()->BoardBehavior->BoardStateString(), board);
    PlayUntil([&] { return Finished(); }, "the finish");
    LeaveFinishedMatch();
    EXPECT_FALSE(match::GameData::HasSavedGameData());
    // The menu's start forgets the saved match it played: a new game starts afresh.
    EXPECT_EQ(Driver()
                  .GetApp()
                  .SharedState()
                  .Get<match::AppData>(content::GameScene::APP_DATA)
                  .CustomGameData,
              nullptr);
    Ui().Click(MenuScene::PLAY_OFFLINE);
    app->WaitClickable(MenuScene::NEW_GAME);
    EXPECT_THAT(Ui().WhyNotClickable(MenuScene::LOAD_GAME),
                ::testing::HasSubstr("not interactable"));
}

}  // namespace
}  // namespace gallop::menu
