// Draws the whole game screen as a run of `gallop` shows it, through the GL backend (under
// Xvfb in CI): the versus screen, the start, a local turn mid-match with its banner and the
// arrows over the dice, the pause popup, and in a four-bot match the finish popup and the house
// interstitial. PNGs go to game_screen_frames/ in the build tree. Each frame of the match checks
// that the side buttons and the clock lie inside the safe area and over none of the squares in
// play.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/board_behavior.h"
#include "board/camera_manager.h"
#include "board/piece_behavior.h"
#include "content/boot_scene.h"
#include "content/game_manifests.h"
#include "content/game_scene.h"
#include "content/game_screen.h"
#include "core/board.h"
#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/app/display.h"
#include "engine/input/input_state.h"
#include "engine/localisation/localization.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "framework/common_pref_keys.h"
#include "game_ui/game_ui_manager.h"
#include "game_ui/popup_game_pause.h"
#include "match/game_manager.h"
#include "support/capture_backend.h"
#include "support/quiet_log.h"

namespace gallop::testing {
namespace {

using test_support::CaptureBackend;
using Phase = match::BaseGameManager::GamePhrase;

// Boots the real app on a hidden GL window, steps it frame by frame through a match and saves a
// PNG at chosen moments. Boot prepares a clean data directory, builds the app on a capturing
// backend and starts the boot scene with the given seats. From there the tests alternate between
// RunUntil, which waits for a state and plays any local human's turn, Run, which lets a fixed time
// pass, and Capture. Game objects are looked up by name at each use, since they exist only once
// their scene has loaded. CheckSideUi compares the laid-out widgets with the board as the camera
// projects it.
constexpr double STEP = 1.0 / 30.0;
// Counts passes of RunUntil, not app steps. At one step per pass this is 200000 / 30, about 6667
// seconds of game time; a pass that taps takes three steps.
constexpr int FRAME_BUDGET = 200000;
// Press and release must carry the same id to count as one touch.
constexpr int TOUCH = 7;

// Screen pixels with y growing upwards; points on the edge count as inside.
struct ScreenBox {
    glm::vec2 min;
    glm::vec2 max;
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// Corners 0 and 2 are the lower left and upper right, so they bound the box only while the widget
// is not rotated. The object must carry a RectTransform, as the pointer is used unchecked.
ScreenBox BoxOf(const engine::SceneObject& object) {
    const auto corners = object.GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
    return {glm::vec2(corners[0]), glm::vec2(corners[2])};
}

class GameScreenFramesTest : public ::testing::TestWithParam<glm::ivec2> {
  protected:
    void SetUp() override {
        // A skip here keeps the test body from running, but TearDown still runs, with scope and
        // app empty.
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "no display: run through xvfb-run";
        frames = std::filesystem::path(GALLOP_FRAMES_DIR);
        std::filesystem::create_directories(frames);
    }

    // A run of `gallop --seats ...` past its first launches (no first-play tips).
    void Boot(std::vector<match::PlayerTypeEnum> seats, const std::string& name) {
        // The name keeps the two tests' data apart. The directory is emptied first, so preferences
        // left by an earlier run or by the other screen size cannot change what is drawn.
        const auto data = std::filesystem::temp_directory_path() / ("gallop-screen-frames-" + name);
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        {
            // The inner block closes this store before the app is created on the same directory.
            engine::PreferenceStore store(data / engine::PreferenceStore::FILE_NAME);
            store.SetInt(framework::CommonPrefKeys::AppOpenCount, 4);
        }
        auto capture =
            std::make_unique<CaptureBackend>(test_support::OpenHiddenGlWindow(GetParam()), STEP);
        // Taken before the capture backend is moved into the config. The app owns it afterwards,
        // so this pointer is good only while the app lives.
        backend = capture.get();
        engine::AppConfig config;
        config.backend = std::move(capture);
        config.assetsRoot = GALLOP_ASSETS_DIR;
        config.dataDirectory = data;
        config.language = "en";
        app = std::make_unique<engine::App>(std::move(config));
        scope.emplace(*app);
        content::GameManifests::Register(*app);
        content::BootScene::Settings settings;
        settings.seats = std::move(seats);
        ASSERT_TRUE(content::BootScene::Boot(*app, std::move(settings)));
    }

    // The scope was built on the app, so it has to go first.
    void TearDown() override {
        scope.reset();
        app.reset();
    }

    // Null until the game scene has created the object, so a caller either checks it or waits for
    // it first.
    match::GameManager* Manager() {
        engine::SceneObject* object = engine::SceneObject::Find("GameManager");
        return object != nullptr ? object->GetComponent<match::GameManager>() : nullptr;
    }
    game_ui::GameUIManager* Screen() {
        engine::SceneObject* object = engine::SceneObject::Find(content::GameScreen::MANAGER);
        return object != nullptr ? object->GetComponent<game_ui::GameUIManager>() : nullptr;
    }

    // Costs two app steps: the press and the release land in different frames, so the game sees
    // the finger down before it sees it lifted.
    void Tap(glm::vec2 point) {
        app->GetInput().PushTouchDown(TOUCH, point);
        app->Step();
        app->GetInput().PushTouchUp(TOUCH, point);
        app->Step();
    }
    // A local human's turn as a player plays it: a tap to throw, a tap on a movable piece.
    void PlayHuman() {
        match::GameManager* manager = Manager();
        if (manager == nullptr || !manager->IsLocalPlayerTurn())
            return;
        if (manager->Phase() == Phase::WAIT_ROLL_DICE) {
            // A throw needs no aim, so a fixed point near the corner does.
            Tap({40.0f, 40.0f});
        } else if (manager->Phase() == Phase::MAKE_MOVE) {
            const auto& moves = manager->BoardBehavior->GetRecentAvailableMoves();
            if (moves.empty())
                return;
            // The counter walks through the available moves from one tap to the next: with three
            // moves and taps at 4 it picks index 1, then index 2. If a tap brings no move, the
            // next pass tries another piece instead of repeating the same one.
            board::PieceBehavior* piece = manager->BoardBehavior->GetPiece(
                moves[static_cast<std::size_t>(taps++) % moves.size()].piece);
            if (piece == nullptr || !piece->model)
                return;
            // Aims 0.3 units above the model's origin, through the camera that draws the board, so
            // the tap follows the piece wherever the view has moved.
            const glm::vec3 screen = manager->CameraManager->CameraWorld->WorldToScreenPoint(
                piece->model->GetTransform().Position() + glm::vec3(0.0f, 0.3f, 0.0f));
            Tap({screen.x, screen.y});
        }
    }

    // The condition is tested before anything is played or stepped, so the loop stops on the very
    // frame that meets it, with the human's tap not yet sent. The last call covers the state after
    // the final step.
    bool RunUntil(const std::function<bool()>& condition, bool playHuman = true) {
        for (int frame = 0; frame < FRAME_BUDGET; ++frame) {
            if (condition())
                return true;
            if (playHuman)
                PlayHuman();
            app->Step();
        }
        return condition();
    }
    // Never taps for the human, so a waiting turn stays as it is. The count can be one above
    // seconds / STEP: for 0.3f, nine steps bring t to about 0.3, still just under the float's
    // value, and a tenth runs.
    void Run(float seconds) {
        for (double t = 0.0; t < seconds; t += STEP)
            app->Step();
    }
    void Capture(const std::string& moment) {
        const auto file = test_support::FrameFile(frames, moment, GetParam());
        EXPECT_TRUE(backend->CaptureFrame(*app, file)) << file;
    }

    // The buttons and the clock inside the safe area and clear of every square in play.
    void CheckSideUi() {
        match::GameManager* manager = Manager();
        ASSERT_NE(manager, nullptr);
        const engine::Rect safe = app->GetDisplay().SafeArea();
        std::vector<glm::vec2> squares;
        const engine::Camera& camera = *manager->CameraManager->CameraWorld;
        // Each square is represented by the single screen point of its PositionPoint. The two
        // loops leave out any positions between the end of the first range and 72.
        for (int position = 0; position < core::Board::TOTAL_MOVEMENT_POSITIONS; ++position)
            squares.emplace_back(
                camera.WorldToScreenPoint(manager->BoardBehavior->PositionPoint(position)));
        for (int position = 72; position < core::Board::TOTAL_POSITIONS; ++position)
            squares.emplace_back(
                camera.WorldToScreenPoint(manager->BoardBehavior->PositionPoint(position)));
        const std::string root = std::string(content::GameScreen::CANVAS) + "/SafeArea/";
        for (const std::string& path :
             {root + "ButtonsSafeArea/ButtonsLeft/BtnPause",
              root + "ButtonsSafeArea/ButtonsRight/BtnCamera", root + "ClockPanel/Box"}) {
            SCOPED_TRACE(path);
            const ScreenBox box = BoxOf(*engine::SceneObject::Find(path));
            // Half a pixel of slack absorbs layout rounding: with safe.x at 0, a left edge at -0.4
            // passes and one at -0.6 fails.
            EXPECT_GE(box.min.x, safe.x - 0.5f);
            EXPECT_GE(box.min.y, safe.y - 0.5f);
            EXPECT_LE(box.max.x, safe.x + safe.width + 0.5f);
            EXPECT_LE(box.max.y, safe.y + safe.height + 0.5f);
            for (const glm::vec2 square : squares)
                EXPECT_FALSE(box.Contains(square)) << square.x << ", " << square.y;
        }
    }

    // Declared before the app, so it is also destroyed after it.
    framework::testing::QuietLog quiet;
    std::unique_ptr<engine::App> app;
    std::optional<engine::AppScope> scope;
    CaptureBackend* backend = nullptr;
    std::filesystem::path frames;
    int taps = 0;
};

TEST_P(GameScreenFramesTest, AHumanAgainstThreeBotsFromTheVersusScreenToAPause) {
    Boot({match::PlayerTypeEnum::LOCAL_PLAYER, match::PlayerTypeEnum::BOT,
          match::PlayerTypeEnum::BOT, match::PlayerTypeEnum::BOT},
         "human");
    ASSERT_TRUE(RunUntil([] { return engine::SceneObject::Find("Screen_Versus_4P") != nullptr; }));
    Run(1.2f);
    Capture("versus");
    // The screen object appears only with the game scene, hence the null check before asking
    // whether it has reported ready.
    ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr && Screen()->UIReadySent(); }));
    Run(0.3f);
    Capture("start");
    CheckSideUi();

    // A local turn in round 3: the banner, the four cards, the arrows over the dice.
    ASSERT_TRUE(RunUntil([&] {
        // Rounds one and two are played by RunUntil's taps. Waiting for WAIT_ROLL_DICE stops on a
        // turn whose dice are still unthrown, and Run afterwards leaves them so for the notice and
        // the pause.
        return Manager()->GameState->RoundNum >= 3 && Manager()->IsLocalPlayerTurn() &&
               Manager()->Phase() == Phase::WAIT_ROLL_DICE;
    }));
    Capture("turn");
    CheckSideUi();

    // A notice as the screen shows one (here the one a lost connection brings).
    Screen()->ShowNotificationPopup(engine::Localization::Get("msg_network_failure"));
    Run(1.0f);
    Capture("notice");

    // The handler is called directly, so this shows the popup without testing that a tap reaches
    // the button.
    Screen()->OnBtnPauseClicked();
    Run(0.6f);
    Capture("pause");
    auto* pause = engine::SceneObject::FindComponentOfType<game_ui::PopupGamePause>();
    ASSERT_NE(pause, nullptr);
    pause->OnBtnResumeClicked();
    Run(0.8f);
}

TEST_P(GameScreenFramesTest, FourBotsToTheFinishPopupAndTheHouseInterstitial) {
    Boot({match::PlayerTypeEnum::BOT, match::PlayerTypeEnum::BOT, match::PlayerTypeEnum::BOT,
          match::PlayerTypeEnum::BOT},
         "bots");
    // This wait also guarantees that the manager exists, which the next condition relies on when
    // it dereferences it unchecked.
    ASSERT_TRUE(RunUntil([&] { return Manager() != nullptr && Manager()->IsLoopRunning(); }));
    ASSERT_TRUE(RunUntil([&] { return Manager()->Phase() == Phase::FINISH_GAME; }));
    ASSERT_TRUE(RunUntil(
        [] { return engine::SceneObject::Find("CanvasMainUI/DynamicPopupParent/PopupFinish"); }));
    Run(3.8f);
    Capture("finish");
    // The side UI has slid off the screen for the finish.
    const glm::vec2 size(GetParam());
    const std::string root = std::string(content::GameScreen::CANVAS) + "/SafeArea/";
    for (const std::string& path :
         {root + "ButtonsSafeArea/ButtonsLeft/BtnPause",
          root + "ButtonsSafeArea/ButtonsRight/BtnCamera", root + "ClockPanel/Box"}) {
        const ScreenBox box = BoxOf(*engine::SceneObject::Find(path));
        // Wholly past the left, right or top edge counts as gone: at 720x1280 that means max.x at
        // most 0, min.x at least 720 or min.y at least 1280. Leaving through the bottom would
        // fail.
        EXPECT_TRUE(box.max.x <= 0.0f || box.min.x >= size.x || box.min.y >= size.y)
            << path << ": " << box.min.x << ", " << box.min.y << " - " << box.max.x << ", "
            << box.max.y;
    }
    // Tapping the finish screen moves the game on towards the interstitial; the wait that follows
    // sends no taps of its own.
    Tap({40.0f, 40.0f});
    ASSERT_TRUE(RunUntil(
        [] {
            return engine::SceneObject::Find(
                       "HouseAds/CardCanvas/Cards/HouseInterstitial/Card/CloseButton") != nullptr;
        },
        false));
    Run(3.0f);
    Capture("interstitial");
}

INSTANTIATE_TEST_SUITE_P(Screens, GameScreenFramesTest,
                         ::testing::Values(glm::ivec2(720, 1280), glm::ivec2(1280, 720)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                             // Gives names such as 720x1280, since a test name may hold only
                             // letters, digits and underscores.
                             return std::to_string(info.param.x) + "x" +
                                    std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace gallop::testing
