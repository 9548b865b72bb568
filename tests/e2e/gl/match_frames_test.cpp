// Plays a four-bot match in the game scene through the GL backend (under Xvfb with Mesa in CI)
// and writes PNGs of the opening, a kick and the finish to match_frames/ in the build tree,
// checking each at the screen points of the pieces and the dice.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "board/board_behavior.h"
#include "board/board_direction_utils.h"
#include "board/camera_manager.h"
#include "board/dice_simulated.h"
#include "board/piece_behavior.h"
#include "content/board_model.h"
#include "content/dice_model.h"
#include "content/game_manifests.h"
#include "content/game_scene.h"
#include "content/game_screen.h"
#include "core/board.h"
#include "core/enum_utils.h"
#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/app/display.h"
#include "engine/app/shared_state_store.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/app_common_manager.h"
#include "game_ui/game_ui_manager.h"
#include "match/app_data.h"
#include "match/game_manager.h"
#include "match/game_state.h"
#include "services/ads/ads_manager.h"
#include "support/capture_backend.h"
#include "support/game_scene_harness.h"
#include "support/quiet_log.h"

namespace gallop::testing {
namespace {

using core::TeamEnum;
using test_support::CaptureBackend;
using test_support::Hue;
using test_support::HueName;
using test_support::Pixel;
using test_support::TeamHue;
using Phase = match::BaseGameManager::GamePhrase;

// The game's own step: dice, hops and waits run their authored durations.
constexpr double STEP = 1.0 / 30.0;
constexpr int MATCH_FRAME_BUDGET = 200000;

// Coarse colour classes that survive lighting, shading and anti-aliasing.
Hue Classify(Pixel p) {
    const int high = std::max({p.r, p.g, p.b});
    const int low = std::min({p.r, p.g, p.b});
    if (low > 190) {
        return Hue::WHITE;
    }
    if (high < 120 && high - low < 40) {
        return Hue::DARK;
    }
    if (p.r > 120 && p.g < 0.6 * p.r && p.b < 0.6 * p.r) {
        return Hue::RED;
    }
    if (p.r > 120 && p.g > 0.6 * p.r && p.b < 0.5 * p.r) {
        return Hue::YELLOW;
    }
    if (p.g == high && p.g > 70 && p.r < 0.8 * p.g && p.b < 0.8 * p.g) {
        return Hue::GREEN;
    }
    if (p.b == high && p.b > 90 && p.r < 0.6 * p.b) {
        return Hue::BLUE;
    }
    return Hue::OTHER;
}

class MatchFramesTest : public ::testing::TestWithParam<glm::ivec2> {
  protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display: run through xvfb-run";
        }
        auto capture =
            std::make_unique<CaptureBackend>(test_support::OpenHiddenGlWindow(GetParam()), STEP);
        backend = capture.get();
        engine::AppConfig config;
        config.backend = std::move(capture);
        config.assetsRoot = GALLOP_ASSETS_DIR;
        config.dataDirectory = std::filesystem::temp_directory_path() / "gallop-match-frames";
        app = std::make_unique<engine::App>(std::move(config));
        const engine::AppScope scope(*app);
        content::GameManifests::Register(*app);
        frames = std::filesystem::path(GALLOP_FRAMES_DIR);
        std::filesystem::create_directories(frames);
    }

    match::GameManager& Manager() {
        return *engine::SceneObject::Find("GameManager")->GetComponent<match::GameManager>();
    }
    board::BoardBehavior& Board() { return *Manager().BoardBehavior; }

    void StartFourBots() {
        auto& appData = app->SharedState().Get<match::AppData>(content::GameScene::APP_DATA);
        appData.CurrentGameMode = match::GameModeEnum::SINGLE_OFFLINE;
        for (int seat = 0; seat < match::AppData::SEAT_COUNT; ++seat) {
            appData.SetPlayerData(seat, match::PlayerTypeEnum::BOT,
                                  "Bot " + std::to_string(seat + 1), seat, seat == 0, true);
        }
        auto& state = app->SharedState().Get<match::GameState>(content::GameScene::GAME_STATE);
        // Past the first launches: no first-play tips hold the start.
        framework::AppCommonManager::FreshStartOff();
        services::ads::AdsManager::SetAdsEnabled(false);
        ASSERT_TRUE(app->GetScenes().LoadScene(content::GameScene::NAME));
        // The recorder listens in between the loop and the game screen, which starts the match.
        engine::SceneObject* screen = engine::SceneObject::Find(content::GameScreen::MANAGER);
        ASSERT_NE(screen, nullptr);
        events.forward = screen->GetComponent<game_ui::GameUIManager>();
        events.state = &state;
        uiBinding = state.BindGameUI(events);
        app->Step();
        ASSERT_TRUE(RunUntil([&] { return Manager().IsLoopRunning(); }));
    }

    bool RunUntil(const std::function<bool()>& condition) {
        for (int frame = 0; frame < MATCH_FRAME_BUDGET; ++frame) {
            if (condition()) {
                return true;
            }
            app->Step();
        }
        return condition();
    }

    bool DiceAtRest() {
        const match::GameManager& manager = Manager();
        return manager.dice1->IsStopped() && manager.dice2->IsStopped();
    }

    // Draws the next frame into a PNG and checks the pieces and dice on it.
    void CaptureAndCheck(const std::string& moment) {
        SCOPED_TRACE(moment);
        const auto file = test_support::FrameFile(frames, moment, GetParam());
        ASSERT_TRUE(backend->CaptureFrame(*app, file)) << file;
        const test_support::PngFrame image(file);
        ASSERT_TRUE(image.Loaded());
        const engine::Camera* camera = Manager().CameraManager->CameraWorld.Get();
        ASSERT_NE(camera, nullptr);
        const glm::vec2 screen{static_cast<float>(app->GetDisplay().Width()),
                               static_cast<float>(app->GetDisplay().Height())};
        auto project = [&](glm::vec3 world) {
            const glm::vec3 point = camera->WorldToScreenPoint(world);
            EXPECT_GT(point.z, 0.0f);
            EXPECT_TRUE(point.x >= 0 && point.y >= 0 && point.x < screen.x && point.y < screen.y)
                << "off screen at (" << point.x << ", " << point.y << ")";
            return glm::vec2(point);
        };
        CheckPieces(image, project);
        CheckDice(image, project);
    }

    // A piece's colour is read just above its square, unless something nearer the camera (another
    // piece or a die) is drawn over that point: then only its place and facing are checked.
    template <class Project>
    void CheckPieces(const test_support::PngFrame& image, Project project) {
        board::BoardBehavior& board = Board();
        const engine::Camera* camera = Manager().CameraManager->CameraWorld.Get();
        const float coverRadius = COVER_RADIUS * static_cast<float>(app->GetDisplay().Height());
        struct Probe {
            glm::vec3 screen;  // x, y in pixels; z the distance from the camera
            core::PieceEnum piece;
        };
        std::vector<Probe> probes;
        for (int id = 1; id <= 16; ++id) {
            const auto pieceId = static_cast<core::PieceEnum>(id);
            if (const board::PieceBehavior* piece = board.GetPiece(pieceId)) {
                const glm::vec3 square = board.PositionPoint(piece->BoardPosition());
                probes.push_back(
                    {camera->WorldToScreenPoint(square + glm::vec3(0.0f, PIECE_PROBE_HEIGHT, 0.0f)),
                     pieceId});
            }
        }
        for (const auto* die : {Manager().dice1.Get(), Manager().dice2.Get()}) {
            if (die != nullptr && die->Model) {
                probes.push_back({camera->WorldToScreenPoint(die->Model->GetTransform().Position()),
                                  core::PieceEnum::UNKNOWN});
            }
        }
        auto covered = [&](const Probe& probe) {
            return std::any_of(probes.begin(), probes.end(), [&](const Probe& other) {
                return other.piece != probe.piece && other.screen.z < probe.screen.z &&
                       glm::distance(glm::vec2(other.screen), glm::vec2(probe.screen)) <
                           coverRadius;
            });
        };
        for (int id = 1; id <= 16; ++id) {
            const auto pieceId = static_cast<core::PieceEnum>(id);
            const board::PieceBehavior* piece = board.GetPiece(pieceId);
            ASSERT_NE(piece, nullptr) << core::ToString(pieceId);
            const int position = piece->BoardPosition();
            const glm::vec3 square = board.PositionPoint(position);
            const glm::vec3 standing = piece->GetTransform().Position();
            const std::string what =
                std::string(core::ToString(pieceId)) + " at " + std::to_string(position);
            // Standing on its square's top, neither sunk into the board nor floating.
            EXPECT_NEAR(standing.x, square.x, 1e-3f) << what;
            EXPECT_NEAR(standing.z, square.z, 1e-3f) << what;
            EXPECT_NEAR(standing.y, content::BoardModel::SQUARE_TOP, 0.02f) << what;
            // Facing along the track (or the centre from the yard and the ladder).
            EXPECT_TRUE(board::BoardDirectionUtils::SameDirection(
                piece->Direction(), board.DirectionOfPosition(position, piece->Team())))
                << what;
            const glm::vec2 at = project(square + glm::vec3(0.0f, PIECE_PROBE_HEIGHT, 0.0f));
            const auto self = std::find_if(probes.begin(), probes.end(),
                                           [&](const Probe& p) { return p.piece == pieceId; });
            if (self == probes.end() || covered(*self)) {
                continue;
            }
            // A few pixels around the point: the horse's edge and its shading vary by facing.
            bool seen = false;
            for (int dy = -PROBE_WINDOW; dy <= PROBE_WINDOW && !seen; ++dy) {
                for (int dx = -PROBE_WINDOW; dx <= PROBE_WINDOW && !seen; ++dx) {
                    seen = Classify(image.At(at + glm::vec2(dx, dy))) == TeamHue(piece->Team());
                }
            }
            const Pixel p = image.At(at);
            EXPECT_TRUE(seen) << what << " drawn at (" << at.x << ", " << at.y << ") is "
                              << HueName(Classify(p)) << " rgb(" << p.r << ", " << p.g << ", "
                              << p.b << ")";
        }
    }

    template <class Project>
    void CheckDice(const test_support::PngFrame& image, Project project) {
        const match::GameManager& manager = Manager();
        for (const board::DiceSimulated* die : {manager.dice1.Get(), manager.dice2.Get()}) {
            ASSERT_NE(die, nullptr);
            const int value = die->GetNumber();
            const engine::Transform& model = die->Model->GetTransform();
            // The thrown face is the one turned up.
            const glm::vec3 up = model.Rotation() * content::DiceModel::FaceNormal(value);
            EXPECT_GT(up.y, 0.99f) << "die showing " << value;
            // Resting on the board, not clipping into it.
            const float half = content::DiceModel::SIZE * 0.5f;
            EXPECT_NEAR(model.Position().y, half, 0.03f) << "die showing " << value;
            // The face's middle holds a pip for odd values (red for the one), ivory for even.
            const glm::vec2 at = project(model.Position() + glm::vec3(0.0f, half + 0.005f, 0.0f));
            const Pixel p = image.At(at);
            const Hue expected = value == 1 ? Hue::RED : value % 2 == 1 ? Hue::DARK : Hue::WHITE;
            EXPECT_EQ(Classify(p), expected)
                << "die showing " << value << " drawn at (" << at.x << ", " << at.y << ") is "
                << HueName(Classify(p)) << " rgb(" << p.r << ", " << p.g << ", " << p.b << ")";
        }
    }

    // Above the square, inside the piece's base.
    static constexpr float PIECE_PROBE_HEIGHT = 0.08f;
    // Screen distance, as a share of the screen's height, within which a nearer piece or die
    // hides the point read for a piece's colour.
    static constexpr float COVER_RADIUS = 0.03f;
    static constexpr int PROBE_WINDOW = 3;

    framework::testing::QuietLog quiet;
    std::unique_ptr<engine::App> app;
    CaptureBackend* backend = nullptr;
    RecordingGameEvents events;
    match::GameState::InvokerRegistration uiBinding;  // events as the in-game UI
    std::filesystem::path frames;
};

TEST_P(MatchFramesTest, OpeningKickAndFinishShowPiecesOnTheirSquaresAndTheThrownDice) {
    const engine::AppScope scope(*app);
    StartFourBots();
    ASSERT_TRUE(RunUntil([&] {
        return !events.throws.empty() && DiceAtRest() && !Manager().CameraManager->IsZooming();
    }));
    CaptureAndCheck("opening");
    const auto& thrown = events.throws.back();
    EXPECT_EQ(Manager().dice1->GetNumber(), thrown.dice1);
    EXPECT_EQ(Manager().dice2->GetNumber(), thrown.dice2);

    ASSERT_TRUE(RunUntil([&] { return events.CountStarting("pieceKick") > 0; }));
    ASSERT_TRUE(RunUntil([&] { return !Board().IsPieceMoving() && DiceAtRest(); }));
    CaptureAndCheck("kick");

    ASSERT_TRUE(RunUntil([&] { return Manager().Phase() == Phase::FINISH_GAME; }));
    ASSERT_TRUE(RunUntil([&] { return !Board().IsPieceMoving(); }));
    CaptureAndCheck("finish");
    EXPECT_EQ(events.finishCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, MatchFramesTest,
                         ::testing::Values(glm::ivec2{720, 1280}, glm::ivec2{1280, 720}),
                         [](const auto& info) {
                             return info.param.x < info.param.y ? "Portrait" : "Landscape";
                         });

}  // namespace
}  // namespace gallop::testing
