// The game screen as a player uses it, headless through the UI driver: its controller starts,
// pauses, restarts, finishes and leaves the match over the real game loop.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/piece_behavior.h"
#include "content/game_screen.h"
#include "content/menu_scene.h"
#include "engine/app/app_scope.h"
#include "engine/app/time.h"
#include "engine/localisation/localization.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game_ui/arrow_pointers.h"
#include "game_ui/damage_screen_fx.h"
#include "game_ui/game_ui_manager.h"
#include "game_ui/item_list_rank.h"
#include "game_ui/kick_markers.h"
#include "game_ui/player_huds.h"
#include "game_ui/popup_finish.h"
#include "game_ui/popup_tooltips.h"
#include "game_ui/time_panel.h"
#include "match/game_data.h"
#include "match/game_player.h"
#include "menu/app_prefs.h"
#include "services/ads/ads_manager.h"
#include "support/game_scene_harness.h"
#include "support/quiet_log.h"

namespace gallop::game_ui {
namespace {

using match::PlayerTypeEnum;
using testing::GameSceneHarness;
using testing::Phase;

constexpr auto LOCAL = PlayerTypeEnum::LOCAL_PLAYER;
constexpr auto BOT = PlayerTypeEnum::BOT;

constexpr const char* BUTTONS = "CanvasMainUI/SafeArea/ButtonsSafeArea/";
constexpr const char* BTN_PAUSE = "CanvasMainUI/SafeArea/ButtonsSafeArea/ButtonsLeft/BtnPause";
constexpr const char* POPUPS = "CanvasMainUI/DynamicPopupParent/";
constexpr const char* PAUSE = "CanvasMainUI/DynamicPopupParent/PopupGamePause";
constexpr const char* CONFIRM = "CanvasMainUI/DynamicPopupParent/PopupConfirmGame";
constexpr const char* FINISH = "CanvasMainUI/DynamicPopupParent/PopupFinish";

class GameScreenTest : public ::testing::Test {
  protected:
    void Start(const std::vector<PlayerTypeEnum>& seats, bool firstPlayTips = false,
               bool ads = false) {
        services::ads::AdsManager::SetAdsEnabled(ads);
        game.UseGameScreen(firstPlayTips);
        game.Seat(seats);
        game.Load();
    }
    GameUIManager& Screen() { return *game.Screen(); }
    glm::vec2 Anchored(const std::string& path) {
        return ui.Find(path).GetComponent<engine::ui::RectTransform>()->AnchoredPosition();
    }
    float Seconds() { return static_cast<float>(engine::Time::UnscaledTime()); }
    bool RunSeconds(float seconds) {
        const float end = Seconds() + seconds;
        return game.RunUntil([&] { return Seconds() >= end; }, 100000);
    }

    // Plays to the finish popup, waits out the prompt's delay and taps to continue.
    void FinishAndTapToContinue() {
        ASSERT_TRUE(game.RunToFinish());
        ui.WaitShown(FINISH, 600);
        RunSeconds(3.6f);
        game.driver.TapScreen({40.0f, 40.0f});
        ASSERT_TRUE(game.RunUntil([&] { return game.events.Count("quitFinalize") == 1; }, 30));
    }
    bool InMenu() {
        return game.driver.GetApp().GetScenes().ActiveSceneName() == content::MenuScene::NAME;
    }

    framework::testing::QuietLog quiet;
    GameSceneHarness game;
    engine::UiDriver ui{game.driver};
};

// A fresh install's first offline match: the side UI starts hidden, the tips come a quarter
// second after the screen is up and stay until a tap, then the side UI slides in over a second,
// the cards appear, and the match starts 0.75 s + 0.5 s later.
TEST_F(GameScreenTest, FirstLaunchShowsTheTipsUntilATapThenSlidesInAndStarts) {
    game.playHumans = false;
    Start({LOCAL, BOT, BOT, BOT}, true);
    ASSERT_TRUE(Screen().ShouldShowTooltip());
    const std::string left = std::string(BUTTONS) + "ButtonsLeft";
    const glm::vec2 hidden = Anchored(left);
    EXPECT_LT(hidden.x, 0.0f) << "pushed off the left edge";
    EXPECT_FALSE(ui.IsShown(BTN_PAUSE));
    for (PlayerHud* hud : Screen().PlayerHuds->Items()) {
        EXPECT_EQ(hud, nullptr) << "no cards before the tips";
    }

    const float start = Seconds();
    ASSERT_TRUE(game.RunUntil(
        [] { return engine::SceneObject::FindComponentOfType<PopupTooltips>() != nullptr; }, 60));
    EXPECT_NEAR(Seconds() - start, GameUIManager::TOOLTIP_STEP, 0.05f);
    ASSERT_FALSE(RunSeconds(3.0f) && game.Manager().IsLoopRunning());
    EXPECT_NE(engine::SceneObject::FindComponentOfType<PopupTooltips>(), nullptr) << "until a tap";

    game.driver.TapScreen({40.0f, 40.0f});
    const float tapped = Seconds();
    ASSERT_TRUE(game.RunUntil([&] { return Screen().UIReadySent(); }, 200));
    // Hide, 0.25 s, slide and cards, 0.75 s, then the ready routine's 0.5 s.
    EXPECT_NEAR(Seconds() - tapped, 0.25f + 0.75f + 0.5f, 0.1f);
    EXPECT_FLOAT_EQ(Anchored(left).x, 0.0f) << "back at its place";
    EXPECT_TRUE(ui.IsShown(BTN_PAUSE));
    int cards = 0;
    for (PlayerHud* hud : Screen().PlayerHuds->Items()) {
        cards += hud != nullptr ? 1 : 0;
    }
    EXPECT_EQ(cards, 4);
    EXPECT_EQ(engine::SceneObject::FindComponentOfType<PopupTooltips>(), nullptr);
}

// Four bots to the end: the finish popup ranks them as the board does, the played-matches
// counter goes up by one and the win counter does not (no local player won); the tap to
// continue leaves through the return screen to the menu scene.
TEST_F(GameScreenTest, FourBotsFinishRankTheTeamsCountTheMatchAndLeaveToTheMenu) {
    const int matches = menu::AppPrefs::LoadTotalMatchesNumber(true);
    const int wins = menu::AppPrefs::LoadWinNumber(true);
    match::GameData::SaveGame("x", 1, 0, 0);
    Start({BOT, BOT, BOT, BOT});
    ASSERT_TRUE(game.RunToFinish());
    EXPECT_FALSE(match::GameData::HasSavedGameData()) << "the finish deletes the save";
    ui.WaitShown(FINISH, 600);
    const std::vector<core::TeamEnum> order = game.Board().GetOrderedTeamResult();
    ASSERT_EQ(order.size(), 4u);
    for (std::size_t place = 0; place < order.size(); ++place) {
        const std::string row =
            std::string(FINISH) + "/Stack/Content/Ranks/Rank" + std::to_string(place + 1);
        EXPECT_EQ(ui.ReadText(row + "/Name"), game.AppData().GetPlayerData(order[place]).name);
    }
    EXPECT_EQ(menu::AppPrefs::LoadTotalMatchesNumber(true), matches + 1);
    EXPECT_EQ(menu::AppPrefs::LoadWinNumber(true), wins);

    // The prompt ignores taps for its first seconds.
    game.driver.TapScreen({40.0f, 40.0f});
    game.driver.Step(5);
    EXPECT_FALSE(Screen().Leaving());
    RunSeconds(3.6f);
    game.driver.TapScreen({40.0f, 40.0f});
    ASSERT_TRUE(game.RunUntil([&] { return game.events.Count("quitFinalize") == 1; }, 30));
    EXPECT_EQ(game.events.quitReady, std::vector<bool>{false}) << "no confirmation once finished";
    ui.WaitShown("Screen_Loading_ReturnToMenu", 200);
    ASSERT_TRUE(game.RunUntil(
        [&] {
            return game.driver.GetApp().GetScenes().ActiveSceneName() == content::MenuScene::NAME;
        },
        600));
}

// An online match's dice verdict shows on the finish popup whichever comes first: kept by the
// screen until the popup is there, or put on the popup that shows already; a failure with its
// reason, in another colour than a verified match. Without one (offline) there is no such line.
TEST_F(GameScreenTest, TheDiceVerdictShowsOnTheFinishPopupBeforeOrAfterItOpens) {
    const std::string line = std::string(FINISH) + "/Stack/Content/DiceVerdict";
    const auto colour = [&] { return ui.Find(line).GetComponent<engine::ui::Text>()->GetColor(); };
    for (const bool beforeTheFinish : {true, false}) {
        SCOPED_TRACE(beforeTheFinish ? "before the finish" : "after the popup");
        const match::DiceVerdict failed{false, 7u, "throw 7 was [6,6] where the seed gives [2,3]"};
        const match::DiceVerdict verified{true, std::nullopt, {}};
        Start({BOT, BOT, BOT, BOT});
        if (beforeTheFinish) {
            Screen().OnDiceVerdict(failed);
        }
        ASSERT_TRUE(game.RunToFinish());
        ui.WaitShown(FINISH, 600);
        if (beforeTheFinish) {
            ui.WaitShown(line);
            EXPECT_EQ(ui.ReadText(line),
                      engine::Localization::Get("label_dice_verify_failed") + " " + failed.reason);
            const engine::Color failedColour = colour();
            Screen().OnDiceVerdict(verified);
            game.driver.Step(2);
            EXPECT_NE(colour(), failedColour);
        } else {
            game.driver.Step(5);
            EXPECT_FALSE(ui.IsShown(line)) << "no verdict, no line";
            Screen().OnDiceVerdict(verified);
            game.driver.Step(2);
            ui.WaitShown(line);
        }
        EXPECT_EQ(ui.ReadText(line), engine::Localization::Get("label_dice_verified"));
        game.driver.LoadScene(content::MenuScene::NAME);
        game.driver.Step(2);
    }
}

// With the house network the interstitial comes between the finish and the menu, and the way
// on waits for its close button.
TEST_F(GameScreenTest, TheHouseInterstitialComesBeforeTheMenu) {
    Start({BOT, BOT, BOT, BOT}, false, true);
    FinishAndTapToContinue();
    constexpr const char* CARD = "HouseAds/CardCanvas/Cards/HouseInterstitial";
    ui.WaitShown(std::string(CARD) + "/Card/CloseButton", 600);
    game.driver.Step(30);
    EXPECT_FALSE(ui.Exists("Screen_Loading_ReturnToMenu")) << "not before the ad closes";
    EXPECT_FALSE(InMenu());
    ui.Click(std::string(CARD) + "/Card/CloseButton");
    ui.WaitShown("Screen_Loading_ReturnToMenu", 200);
    ASSERT_TRUE(game.RunUntil([&] { return InMenu(); }, 600));
}

// A human seat played by taps: arrows over the dice before each of its throws and over its
// movable pieces (at most four) before each choice, none on a bot's turn, and kick markers over
// the pieces a move would kick whenever there are some.
TEST_F(GameScreenTest, AHumanSeatSeesArrowsAndKickMarkersOnlyOnItsTurn) {
    Start({LOCAL, BOT, BOT, BOT});
    const ArrowPointers& arrows = *Screen().ArrowPointers;
    const KickMarkers& markers = *Screen().KickMarkers;
    int diceArrows = 0;
    int pieceArrows = 0;
    int botThrows = 0;
    int kickChoices = 0;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            const Phase phase = game.CurrentPhase();
            const bool local = game.Manager().IsLocalPlayerTurn();
            if (phase == Phase::WAIT_ROLL_DICE && local) {
                EXPECT_TRUE(arrows.IsShowing() && !arrows.IsTrackingPieces());
                EXPECT_EQ(arrows.TrackingObjectCount(), 2);
                ++diceArrows;
            } else if (phase == Phase::WAIT_ROLL_DICE) {
                EXPECT_FALSE(arrows.IsShowing());
                ++botThrows;
            } else if (phase == Phase::MAKE_MOVE && local) {
                const auto& moves = game.Board().GetRecentAvailableMoves();
                EXPECT_TRUE(arrows.IsShowing() && arrows.IsTrackingPieces());
                EXPECT_EQ(arrows.TrackingObjectCount(),
                          std::min(static_cast<int>(moves.size()), ArrowPointers::ARROW_COUNT));
                const std::size_t kicked = game.Board().GetKickedPiecePositions().size();
                EXPECT_EQ(markers.IsShowing(), kicked > 0);
                EXPECT_EQ(markers.Markers().size(), kicked);
                kickChoices += kicked > 0 ? 1 : 0;
                ++pieceArrows;
            }
            return phase == Phase::FINISH_GAME || (kickChoices > 0 && pieceArrows > 10);
        },
        200000));
    EXPECT_GT(diceArrows, 0);
    EXPECT_GT(pieceArrows, 0);
    EXPECT_GT(botThrows, 0);
    EXPECT_GT(kickChoices, 0) << "no choice with a kick came up";
}

// A kick flashes the screen red only when the kicked piece is this device's player's, counts
// for both players, and shows on the clock when it concerns the team the clock follows (the
// local player's).
TEST_F(GameScreenTest, AKickFlashesOnlyForALocalVictimAndCountsOnTheClock) {
    Start({LOCAL, BOT, BOT, BOT});
    ASSERT_TRUE(game.RunUntil([&] { return game.events.Count("newGame") == 1; }, 60));
    game.playHumans = false;
    using core::PieceEnum;
    const struct {
        PieceEnum kicker;
        PieceEnum kicked;
        bool flash;
        const char* kicks;
        const char* kickedTimes;
    } cases[] = {
        {PieceEnum::B1, PieceEnum::R1, true, "0", "1"},   // a bot kicks the local player
        {PieceEnum::B2, PieceEnum::Y1, false, "0", "1"},  // two bots: no flash, not on the clock
        {PieceEnum::R2, PieceEnum::G1, false, "1", "1"},  // the local player kicks
    };
    const std::string clock = "CanvasMainUI/SafeArea/ClockPanel/Box/";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(core::ToString(c.kicker)) + " kicks " +
                     std::string(core::ToString(c.kicked)));
        game.driver.Step(15);  // any flash before has ended
        board::PieceBehavior& kicker = *game.Board().GetPiece(c.kicker);
        board::PieceBehavior& kicked = *game.Board().GetPiece(c.kicked);
        const int before = game.GameState().Player(kicker.Team())->KickingCount;
        const int kickedBefore = game.GameState().Player(kicked.Team())->KickedCount;
        Screen().OnPieceKick(kicker, kicked);
        EXPECT_EQ(Screen().DamageScreenFX->CanvasGroup()->Alpha() > 0.0f, c.flash);
        EXPECT_EQ(game.GameState().Player(kicker.Team())->KickingCount, before + 1);
        EXPECT_EQ(game.GameState().Player(kicked.Team())->KickedCount, kickedBefore + 1);
        EXPECT_EQ(ui.ReadText(clock + "TxtKickCount"), c.kicks);
        EXPECT_EQ(ui.ReadText(clock + "TxtKickedCount"), c.kickedTimes);
    }
}

// Pause offline stops the clock and the board; resume lets them go on.
TEST_F(GameScreenTest, PauseOfflineFreezesTheClockAndTheBoard) {
    Start({BOT, BOT, BOT, BOT});
    ASSERT_TRUE(game.RunUntil([&] { return game.Manager().IsLoopRunning(); }, 60));
    RunSeconds(3.0f);
    ui.Click(BTN_PAUSE);
    ui.WaitShown(std::string(PAUSE) + "/Content/Buttons/Quit");
    EXPECT_EQ(ui.ReadText(std::string(PAUSE) + "/Content/Info"),
              engine::Localization::Get("label_round_number") + " " +
                  std::to_string(game.GameState().RoundNum));
    EXPECT_TRUE(ui.IsShown(std::string(PAUSE) + "/Content/Buttons/Restart"))
        << ui.WhyHidden(std::string(PAUSE) + "/Content/Buttons/Restart");
    // Frozen once the popup has finished showing.
    ASSERT_TRUE(game.RunUntil([] { return engine::Time::TimeScale() == 0.0f; }, 30));
    const std::string clock = Screen().TimePanel->TimeText();
    const std::string board = game.Board().BoardStateString();
    const std::size_t events = game.events.lines.size();
    RunSeconds(4.0f);
    EXPECT_EQ(Screen().TimePanel->TimeText(), clock);
    EXPECT_EQ(game.Board().BoardStateString(), board);
    EXPECT_EQ(game.events.lines.size(), events) << "the loop stands still";
    ui.Click(std::string(PAUSE) + "/Content/Buttons/Resume");
    ui.WaitHidden(PAUSE);
    RunSeconds(3.0f);
    EXPECT_NE(Screen().TimePanel->TimeText(), clock);
    EXPECT_GT(game.events.lines.size(), events);
}

// Restart through its confirmation: the loop starts over on the yards with a new game count.
TEST_F(GameScreenTest, RestartThroughItsConfirmationStartsANewGame) {
    Start({BOT, BOT, BOT});
    ASSERT_TRUE(game.RunUntil([&] { return game.GameState().RoundNum == 3; }, 40000));
    ui.Click(BTN_PAUSE);
    ui.WaitShown(std::string(PAUSE) + "/Content/Buttons/Quit");
    ui.Click(std::string(PAUSE) + "/Content/Buttons/Restart");
    ui.WaitShown(std::string(CONFIRM) + "/Content/Buttons/Yes");
    EXPECT_EQ(ui.ReadText(std::string(CONFIRM) + "/Content/Message"),
              engine::Localization::Get("msg_confirm_restart_game"));
    ui.Click(std::string(CONFIRM) + "/Content/Buttons/Yes");
    ASSERT_TRUE(game.RunUntil([&] { return game.events.Count("newGame") == 2; }, 200));
    EXPECT_EQ(game.GameState().GameCount, 2);
    EXPECT_EQ(game.GameState().RoundNum, 1);
    EXPECT_EQ(ui.ReadText("CanvasMainUI/SafeArea/ClockPanel/Box/TxtTime"), "00:00");
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// Quitting offline: with no move yet the answer is "Quit" and nothing is saved; after a move it
// is "Save and quit", the board is saved, and the next visit resumes it on the same cells.
TEST_F(GameScreenTest, QuitOffersToSaveOnlyOnceTheBoardHasChanged) {
    struct Case {
        int moves;
        const char* answer;
        bool saved;
    };
    for (const Case c : {Case{0, "label_quit", false}, Case{1, "label_save_and_quit", true}}) {
        SCOPED_TRACE(c.answer);
        GameSceneHarness visit;
        const engine::AppScope scope(visit.driver.GetApp());
        engine::UiDriver person{visit.driver};
        services::ads::AdsManager::SetAdsEnabled(false);
        visit.UseGameScreen();
        visit.Seat({LOCAL, BOT, BOT, BOT});
        visit.Load();
        ASSERT_TRUE(visit.RunUntil(
            [&] {
                return visit.Manager().IsLoopRunning() &&
                       visit.events.Count("startGoPiece") +
                               visit.events.CountStarting("pieceKick") >=
                           c.moves &&
                       visit.CurrentPhase() == Phase::WAIT_ROLL_DICE &&
                       visit.Manager().IsLocalPlayerTurn() &&
                       (c.moves == 0 || visit.Board().HasModified());
            },
            40000));
        visit.playHumans = false;
        ASSERT_EQ(visit.Board().HasModified(), c.saved);
        person.Click(BTN_PAUSE);
        person.WaitShown(std::string(PAUSE) + "/Content/Buttons/Quit");
        person.Click(std::string(PAUSE) + "/Content/Buttons/Quit");
        person.WaitShown(std::string(CONFIRM) + "/Content/Buttons/Yes");
        EXPECT_EQ(person.ReadText(std::string(CONFIRM) + "/Content/Buttons/Yes/Label"),
                  engine::Localization::Get(c.answer));
        const std::string board = visit.Board().BoardStateString();
        const int turn = visit.GameState().CurrentPlayerTurn;
        person.Click(std::string(CONFIRM) + "/Content/Buttons/Yes");
        ASSERT_TRUE(visit.RunUntil([&] { return visit.events.Count("quitFinalize") == 1; }, 60));
        EXPECT_EQ(match::GameData::HasSavedGameData(), c.saved);
        if (!c.saved) {
            continue;
        }
        auto saved = std::make_shared<match::GameData>();
        saved->LoadSavedGame();
        GameSceneHarness resumed(false);
        resumed.UseGameScreen();
        resumed.Seat({LOCAL, BOT, BOT, BOT});
        resumed.AppData().CustomGameData = saved;
        resumed.Load();
        EXPECT_EQ(resumed.Board().BoardStateString(), board);
        EXPECT_EQ(resumed.GameState().CurrentPlayerTurn, turn);
    }
}

}  // namespace
}  // namespace gallop::game_ui
