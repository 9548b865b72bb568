// Draws the game screen's player cards, turn banner, arrows, cue and a chat bubble over a
// running four-bot match through the GL backend (under Xvfb in CI), in the normal and the top
// view, and writes the PNGs to hud_frames/ in the build tree. Each frame is checked where the
// player would look: every card wholly inside the safe area and clear of every square in play,
// and the arrows standing over the dice.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/board_behavior.h"
#include "board/camera_manager.h"
#include "board/dice_simulated.h"
#include "content/game_hud.h"
#include "content/game_manifests.h"
#include "content/game_scene.h"
#include "core/board.h"
#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/app/clock.h"
#include "engine/app/display.h"
#include "engine/app/shared_state_store.h"
#include "engine/assets/resources.h"
#include "engine/gl/gl_backend.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "framework/ui/rect_transform_utils.h"
#include "game_ui/arrow_pointers.h"
#include "game_ui/player_hud.h"
#include "game_ui/player_huds.h"
#include "game_ui/popup_game_turn.h"
#include "match/app_data.h"
#include "match/game_manager.h"
#include "match/game_state.h"
#include "rooms/chat_spawner.h"
#include "rooms/popup_chat_wheel.h"
#include "support/game_scene_harness.h"
#include "support/png_frame.h"
#include "support/quiet_log.h"

namespace gallop::testing {
namespace {

using core::TeamEnum;

// Frame length in seconds that the capture backend reports for each frame, so the match advances
// by the same amount however long a frame takes to draw.
constexpr double STEP = 1.0 / 30.0;
// Bounds RunUntil: 20000 frames of 1/30 s are about 667 s of frame time, after which a condition
// that has not come true fails the test instead of looping on.
constexpr int MATCH_FRAME_BUDGET = 20000;

// The GL window, drawn only on the frames a test captures.
class CaptureBackend final : public engine::Backend {
  public:
    explicit CaptureBackend(std::unique_ptr<engine::gl::GlBackend> window)
        : gl(std::move(window)) {}

    std::string_view Name() const override { return "capture"; }
    void Attach(engine::App& app) override { gl->Attach(app); }
    // The window's own BeginFrame still runs, but the time it returns is dropped in favour of the
    // fixed STEP.
    double BeginFrame(engine::App& app) override {
        gl->BeginFrame(app);
        return STEP;
    }
    void Render(engine::App& app) override {
        if (capturing) {
            gl->Render(app);
        }
    }
    void RenderOverlay(engine::App& app) override {
        if (capturing) {
            gl->RenderOverlay(app);
        }
    }
    // Clears the flag only here, after Render and RenderOverlay have seen it, so one request
    // covers all three calls of a single frame and the next frame is skipped again.
    void EndFrame(engine::App& app) override {
        if (capturing) {
            gl->EndFrame(app);
            capturing = false;
        }
    }
    bool QuitRequested() const override { return false; }

    // Call before the App::Step that should draw the picture: the flag lets that frame through to
    // the window, and the request tells the window where to write it. Written() is read after the
    // step.
    void CaptureNextFrame(const std::filesystem::path& file) {
        capturing = true;
        gl->RequestScreenshot(file);
    }
    bool Written() const { return gl->ScreenshotWritten(); }

  private:
    std::unique_ptr<engine::gl::GlBackend> gl;
    bool capturing = false;
};

// Axis-aligned rectangle in screen pixels with y growing upwards. Contains counts the edges as
// inside, so a square's point lying exactly on a card's border is already a hit.
struct ScreenRect {
    glm::vec2 min;
    glm::vec2 max;
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// Takes two opposite corners as min and max, which holds for rectangles that are neither rotated
// nor mirrored. The result is compared directly with projected screen points, so canvas corners
// are read as pixels.
ScreenRect RectOf(const engine::ui::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return {glm::vec2(corners[0]), glm::vec2(corners[2])};
}

class GameHudFramesTest : public ::testing::TestWithParam<glm::ivec2> {
  protected:
    // Skipping here also keeps the test body from running, which matters because app and backend
    // are still null at that point.
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display: run through xvfb-run";
        }
        engine::gl::GlBackend::Options options;
        options.windowSize = GetParam();
        options.sound = false;
        options.hidden = true;
        options.vsync = false;
        auto window = std::make_unique<engine::gl::GlBackend>(options);
        test_support::KeepGlDriverLoaded();
        auto capture = std::make_unique<CaptureBackend>(std::move(window));
        // Keeps a plain pointer before ownership moves into the config and from there into the
        // App; it is valid as long as app lives.
        backend = capture.get();
        engine::AppConfig config;
        config.backend = std::move(capture);
        config.assetsRoot = GALLOP_ASSETS_DIR;
        config.language = "en";
        config.dataDirectory = std::filesystem::temp_directory_path() / "gallop-hud-frames";
        app = std::make_unique<engine::App>(std::move(config));
        // This scope ends with SetUp, so each test body opens its own before it touches the scene.
        const engine::AppScope scope(*app);
        content::GameManifests::Register(*app);
        frames = std::filesystem::path(GALLOP_FRAMES_DIR);
        std::filesystem::create_directories(frames);
    }

    // Looks the manager up by name on each call, so it and the Board and Camera helpers built on
    // it need the game scene to be loaded first.
    match::GameManager& Manager() {
        return *engine::SceneObject::Find("GameManager")->GetComponent<match::GameManager>();
    }
    board::BoardBehavior& Board() { return *Manager().BoardBehavior; }
    board::CameraManager& Camera() { return *Manager().CameraManager; }

    // Order matters: seats, event binding and scene settings are in the shared state before the
    // scene loads, the HUD layer is built once the scene's camera can be found, and OnUIReady
    // comes last, when the cards are filled and placed.
    void StartFourBotsWithHud() {
        auto& appData = app->SharedState().Get<match::AppData>(content::GameScene::APP_DATA);
        appData.CurrentGameMode = match::GameModeEnum::SINGLE_OFFLINE;
        const std::array<const char*, 4> names = {"Lan", "Minh Khoa", "Bot 3", "Bot 4"};
        for (int seat = 0; seat < match::AppData::SEAT_COUNT; ++seat) {
            // The nested choice gives seat 0 the value 3, seat 1 the value 6 and seats 2 and 3 the
            // value 0; the flag after it is true for seat 0 alone.
            appData.SetPlayerData(seat, match::PlayerTypeEnum::BOT,
                                  names[static_cast<std::size_t>(seat)],
                                  seat == 0  ? 3
                                  : seat < 2 ? 6
                                             : 0,
                                  seat == 0, true);
        }
        auto& state = app->SharedState().Get<match::GameState>(content::GameScene::GAME_STATE);
        events.state = &state;
        uiBinding = state.BindGameUI(events);
        // The board alone: this test lays out the parts it draws itself.
        app->SharedState()
            .Get<content::GameScene::Settings>(content::GameScene::SETTINGS)
            .gameScreen = false;
        ASSERT_TRUE(app->GetScenes().LoadScene(content::GameScene::NAME));
        app->Step();

        using namespace engine::ui;
        engine::SceneObject& canvasObject = Widgets::Create(
            CanvasDef{.name = "CanvasMainUI",
                      .matchWidthOrHeight = 0.75f,
                      .eventSystem = true,
                      .children = {RectDef{.name = "Hud", .rect = Placement::Fill()}}});
        canvas = canvasObject.GetComponent<Canvas>();
        layer = content::GameHud::BuildLayer(Widgets::Find(canvasObject, "Hud"),
                                             Camera().CameraWorld.Get(), canvas);
        ASSERT_NE(layer.PlayerHuds, nullptr);
        layer.PlayerHuds->InitPlayerHUDs(appData.PlayerData);
        AnchorHuds();
        Manager().OnUIReady();
    }

    // Run again after each change of view, since the card positions are set from IsTopView as it
    // is at the time of the call.
    void AnchorHuds() {
        std::vector<glm::vec3> homes;
        for (const TeamEnum team :
             {TeamEnum::RED, TeamEnum::BLUE, TeamEnum::YELLOW, TeamEnum::GREEN}) {
            // The centres are handed over as a bare list, so their order, red, blue, yellow,
            // green, is all that ties a position to its team.
            homes.push_back(Board().GetTeamHomeCenterPoint(team));
        }
        layer.PlayerHuds->SetHudPositions(homes, Camera().IsTopView);
        layer.PlayerHuds->ToggleSnapPlayerHuds(true);
    }

    // Tests the condition before each step, so one that already holds costs no frame, and once
    // more after the last step, so a change made by that frame still counts.
    bool RunUntil(const std::function<bool()>& condition) {
        for (int frame = 0; frame < MATCH_FRAME_BUDGET; ++frame) {
            if (condition()) {
                return true;
            }
            app->Step();
        }
        return condition();
    }

    bool DiceAtRest() { return Manager().dice1->IsStopped() && Manager().dice2->IsStopped(); }

    // Freezes the match where it is and shows what a local player's turn shows: the team's
    // banner, the glow, the last throw, a cue, the arrows over the dice and a chat bubble.
    void ShowTurnIndicators() {
        // The turn counts from 0 while the team values used here start one higher: turn 0 becomes
        // the team with value 1, turn 3 the one with value 4.
        const auto turn =
            static_cast<TeamEnum>(app->SharedState()
                                      .Get<match::GameState>(content::GameScene::GAME_STATE)
                                      .CurrentPlayerTurn +
                                  1);
        layer.PlayerHuds->ShowCurrentTurn(turn);
        layer.PlayerHuds->ShowDiceResult(turn, Manager().dice1->GetNumber(),
                                         Manager().dice2->GetNumber());
        layer.PlayerHuds->ShowThrowAgainCue(turn);
        layer.PopupGameTurn->Show(turn);
        std::vector<engine::SceneObject*> dice = {Manager().dice1->Model.Get(),
                                                  Manager().dice2->Model.Get()};
        // The glow's fade and the cue in game time, then the match stands still while the
        // banner pops and the bubble shows in real time.
        for (int i = 0; i < 10; ++i) {
            app->Step();
        }
        // Stays at zero when this method returns, so a test that wants the match to go on must set
        // the scale back to 1 itself.
        app->GetClock().SetTimeScale(0.0f);
        layer.ArrowPointers->Show(dice);
        ShowBubbleAt(TeamEnum::GREEN);
        for (int i = 0; i < 10; ++i) {
            app->Step();
        }
    }

    void ShowBubbleAt(TeamEnum team) {
        game_ui::PlayerHud* hud = layer.PlayerHuds->GetItem(team);
        ASSERT_NE(hud, nullptr);
        auto* parent = layer.ChatSpawner->ChatBubbleParent.Get();
        // The card's bubble anchor and the bubble's parent are different rectangles, so the point
        // is converted into the parent's space first; the position is set before the text is
        // shown.
        layer.ChatSpawner->SetAnchoredPosition(
            framework::ui::RectTransformUtils::TranslateLocalPointBetweenRectangles(
                nullptr, canvas, *hud->ChatBubbleAnchored, *parent));
        layer.ChatSpawner->ShowGameText(1);
    }

    void Capture(const std::string& moment) {
        SCOPED_TRACE(moment);
        const auto file = frames / (moment + "_" + std::to_string(GetParam().x) + "x" +
                                    std::to_string(GetParam().y) + ".png");
        // Removes a picture left by an earlier run, so that it cannot be mistaken for this one.
        // The name carries moment and size, as in hud_normal_720x1280.png.
        std::filesystem::remove(file);
        backend->CaptureNextFrame(file);
        app->Step();
        ASSERT_TRUE(backend->Written()) << file;
        // Checked after the step, so the rectangles measured are those of the frame just drawn.
        CheckCards();
        CheckArrows();
    }

    // Every card on screen inside the safe area, no square in play under a card.
    void CheckCards() {
        const engine::Camera* camera = Camera().CameraWorld.Get();
        const engine::Rect safe = app->GetDisplay().SafeArea();
        std::vector<glm::vec2> squares;
        // Each square is tested as one projected point, not as an area.
        for (int position = 0; position < core::Board::TOTAL_MOVEMENT_POSITIONS; ++position) {
            squares.push_back(
                glm::vec2(camera->WorldToScreenPoint(Board().PositionPoint(position))));
        }
        // These 24 points follow the first run in the list, so in a failure message position 72
        // appears as square TOTAL_MOVEMENT_POSITIONS, 73 as the next, and so on.
        for (int position = 72; position < 96; ++position) {
            squares.push_back(
                glm::vec2(camera->WorldToScreenPoint(Board().PositionPoint(position))));
        }
        int cards = 0;
        for (const game_ui::PlayerHud* hud : layer.PlayerHuds->Items()) {
            ASSERT_NE(hud, nullptr);
            ++cards;
            const ScreenRect rect = RectOf(*hud->GetRectTransform());
            // Half a pixel of slack on each side absorbs rounding: with a safe area starting at 0,
            // a card edge at -0.4 passes and one at -0.6 fails.
            EXPECT_GE(rect.min.x, safe.x - 0.5f);
            EXPECT_GE(rect.min.y, safe.y - 0.5f);
            EXPECT_LE(rect.max.x, safe.x + safe.width + 0.5f);
            EXPECT_LE(rect.max.y, safe.y + safe.height + 0.5f);
            for (std::size_t i = 0; i < squares.size(); ++i) {
                EXPECT_FALSE(rect.Contains(squares[i]))
                    << hud->Object().Path() << " covers square " << i << " at (" << squares[i].x
                    << ", " << squares[i].y << ")";
            }
        }
        // Without the count, an empty list of cards would pass the loop above unchecked.
        EXPECT_EQ(cards, 4);
    }

    // Relies on ShowTurnIndicators having passed dice1 and then dice2, so that arrow 0 belongs to
    // the first die and arrow 1 to the second.
    void CheckArrows() {
        const engine::Camera* camera = Camera().CameraWorld.Get();
        for (int i = 0; i < 2; ++i) {
            const engine::SceneObject* die =
                (i == 0 ? Manager().dice1 : Manager().dice2)->Model.Get();
            const glm::vec2 at =
                glm::vec2(camera->WorldToScreenPoint(die->GetTransform().Position()));
            const ScreenRect arrow = RectOf(*layer.ArrowPointers->Arrow(i));
            // Above the die, its tip pointing at the die's column.
            EXPECT_NEAR((arrow.min.x + arrow.max.x) / 2, at.x, 2.0f);
            EXPECT_GT(arrow.min.y, at.y);
        }
    }

    framework::testing::QuietLog quiet;
    std::unique_ptr<engine::App> app;
    CaptureBackend* backend = nullptr;
    RecordingGameEvents events;
    // Declared after app and events, so it is destroyed before them, while the game state and the
    // recorder it links still exist.
    match::GameState::InvokerRegistration uiBinding;
    engine::ui::Canvas* canvas = nullptr;
    content::GameHud::Layer layer;
    std::filesystem::path frames;
};

TEST_P(GameHudFramesTest, CardsBannerArrowsAndBubbleInBothViews) {
    const engine::AppScope scope(*app);
    StartFourBotsWithHud();
    // Waits for a throw so there is a result to show, for the dice to rest so the arrows have
    // fixed targets, and for the zoom to end so projected points hold still.
    ASSERT_TRUE(
        RunUntil([&] { return !events.throws.empty() && DiceAtRest() && !Camera().IsZooming(); }));
    ShowTurnIndicators();
    Capture("hud_normal");

    // Undoes the freeze left by ShowTurnIndicators; with the clock stopped the wait for another
    // throw below could not be met.
    app->GetClock().SetTimeScale(1.0f);
    layer.ArrowPointers->Hide();
    Camera().SwitchView();
    AnchorHuds();
    // The list already holds throws from the first half, so only a longer list proves a new throw
    // in the top view.
    const std::size_t thrown = events.throws.size();
    ASSERT_TRUE(RunUntil([&] { return events.throws.size() > thrown && DiceAtRest(); }));
    ShowTurnIndicators();
    Capture("hud_top");

    // The chat wheel over the frozen match: phrases and emojis, all inside the screen.
    engine::SceneObject* wheelObject = engine::Resources::Instantiate(
        content::GameHud::CHAT_WHEEL, &engine::ui::Widgets::Find(canvas->Object(), "Hud"));
    ASSERT_NE(wheelObject, nullptr);
    wheelObject->GetComponent<rooms::PopupChatWheel>()->InitGameChats();
    // Game time is still frozen here; the 20 frames give the wheel two thirds of a second of real
    // time to open.
    for (int i = 0; i < 20; ++i) {
        app->Step();
    }
    const auto file = frames / ("chat_wheel_" + std::to_string(GetParam().x) + "x" +
                                std::to_string(GetParam().y) + ".png");
    backend->CaptureNextFrame(file);
    app->Step();
    ASSERT_TRUE(backend->Written()) << file;
    // Measured against the whole window with no slack, unlike the cards, which are held to the
    // safe area.
    const ScreenRect content =
        RectOf(engine::ui::Widgets::Get<engine::ui::RectTransform>(*wheelObject, "Content"));
    EXPECT_GE(content.min.x, 0.0f);
    EXPECT_GE(content.min.y, 0.0f);
    EXPECT_LE(content.max.x, static_cast<float>(GetParam().x));
    EXPECT_LE(content.max.y, static_cast<float>(GetParam().y));
}

// The card of a player whose connection dropped: dimmed, with the reconnecting label over its
// lower half, beside a card on turn showing its throw; inside the screen and off the squares.
TEST_P(GameHudFramesTest, AReconnectingCardBesideTheCardOnTurn) {
    const engine::AppScope scope(*app);
    StartFourBotsWithHud();
    ASSERT_TRUE(
        RunUntil([&] { return !events.throws.empty() && DiceAtRest() && !Camera().IsZooming(); }));
    ShowTurnIndicators();
    // Set after the turn indicators, so the match is already frozen and the ten frames that follow
    // change only what runs on real time.
    layer.PlayerHuds->SetReconnecting(TeamEnum::BLUE, true);
    for (int i = 0; i < 10; ++i) {
        app->Step();
    }
    EXPECT_TRUE(layer.PlayerHuds->GetItem(TeamEnum::BLUE)->IsReconnecting());
    EXPECT_EQ(layer.PlayerHuds->GetItem(TeamEnum::BLUE)->TxtReconnecting->GetText(),
              "Reconnecting…");
    Capture("hud_reconnecting");
}

INSTANTIATE_TEST_SUITE_P(Screens, GameHudFramesTest,
                         ::testing::Values(glm::ivec2{720, 1280}, glm::ivec2{1280, 720}),
                         [](const auto& info) {
                             // Names must differ within the suite: 720x1280 gives Portrait and
                             // 1280x720 gives Landscape, so a third size would need a name of its
                             // own.
                             return info.param.x < info.param.y ? "Portrait" : "Landscape";
                         });

}  // namespace
}  // namespace gallop::testing
