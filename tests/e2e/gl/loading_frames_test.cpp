// Draws the loading screens and the menu scene through the GL backend (under Xvfb in CI) in a
// portrait and a landscape phone shape, writing PNGs to loading_frames/ in the build tree, and
// checks that every card and text lies inside the screen, that cards do not overlap, and that
// each card shows its team's colour.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/game_manifests.h"
#include "content/game_scene.h"
#include "content/menu_scene.h"
#include "core/team_enum.h"
#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/app/display.h"
#include "engine/app/shared_state_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "framework/resource_utils.h"
#include "framework/ui/loading/base_progress_screen.h"
#include "framework/ui/loading/versus_player.h"
#include "framework/ui/loading/versus_screen.h"
#include "match/app_data.h"
#include "match/scene_navigation.h"
#include "support/capture_backend.h"
#include "support/fixed_step_backend.h"
#include "support/png_frame.h"
#include "support/quiet_log.h"

namespace gallop::testing {
namespace {

using core::TeamEnum;
using framework::ui::loading::VersusScreen;
using test_support::Hue;
using test_support::Pixel;

// Shows the menu and the loading screens on a hidden GL window and checks them in two ways: by the
// rectangles the layout computed and by the colours in the saved PNG. SetUp loads the menu scene
// once per test, and the loading screens are created over it from their templates. Each test fills
// its screen with data, steps until it has settled, captures it and then measures. No step may
// come between the capture and the measuring, or the rectangles could stop matching the picture.
constexpr double STEP = 1.0 / 30.0;
// One second of game time at STEP.
constexpr int SETTLE_FRAMES = 30;  // past every fade-in

// In screen pixels with y growing upwards, so top is the larger number.
struct ScreenRect {
    float left, bottom, right, top;
};

// Judges channels against each other rather than by fixed values, so shading changes the result
// little. The order matters, as the first match wins: (200, 60, 50) is red, while (200, 150, 40)
// fails the red test because 150 is above 120 and comes out yellow. A grey such as (200, 200, 200)
// passes no test and ends as OTHER.
Hue Classify(Pixel p) {
    const int high = std::max({p.r, p.g, p.b});
    if (p.r > 110 && p.g < 0.6 * p.r && p.b < 0.6 * p.r) {
        return Hue::RED;
    }
    if (p.r > 110 && p.g > 0.6 * p.r && p.b < 0.55 * p.r) {
        return Hue::YELLOW;
    }
    // Green must clearly beat both other channels. A tie with blue, such as (50, 100, 100), fails
    // here because 100 is not below 80, and falls through to blue.
    if (p.g == high && p.g > 60 && p.r < 0.8 * p.g && p.b < 0.8 * p.g) {
        return Hue::GREEN;
    }
    if (p.b == high && p.b > 80 && p.r < 0.6 * p.b) {
        return Hue::BLUE;
    }
    return Hue::OTHER;
}

class LoadingFramesTest : public ::testing::TestWithParam<glm::ivec2> {
  protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display: run through xvfb-run";
        }
        auto fixed = std::make_unique<test_support::FixedStepBackend>(
            test_support::OpenHiddenGlWindow(GetParam()), STEP);
        // Kept for Capture before ownership moves through the config to the app; valid only as
        // long as the app.
        backend = fixed.get();
        engine::AppConfig config;
        config.backend = std::move(fixed);
        config.assetsRoot = GALLOP_ASSETS_DIR;
        config.dataDirectory = std::filesystem::temp_directory_path() / "gallop-loading-frames";
        app = std::make_unique<engine::App>(std::move(config));
        // Calls such as SceneObject::Find and CreateObjectFromTemplate are static and name no app,
        // so the scope is held from here until TearDown.
        scope = std::make_unique<engine::AppScope>(*app);
        content::GameManifests::Register(*app);
        // A sibling of the configured frames directory, which keeps these pictures apart from
        // those of the match.
        frames = std::filesystem::path(GALLOP_FRAMES_DIR).parent_path() / "loading_frames";
        std::filesystem::create_directories(frames);
        // Every screen is shown over the menu scene, as the game shows it.
        ASSERT_TRUE(app->GetScenes().LoadScene(content::MenuScene::NAME));
        app->Step();  // the menu has started: it finishes no screen created later
    }
    // Also runs after a skipped SetUp, when both pointers are still null and the resets do
    // nothing.
    void TearDown() override {
        scope.reset();
        app.reset();
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            app->Step();
        }
    }
    // Returns the path so that a test can load the picture again and read its pixels.
    std::filesystem::path Capture(const std::string& name) {
        const auto file = test_support::FrameFile(frames, name, GetParam());
        EXPECT_TRUE(backend->CaptureFrame(*app, file)) << file;
        return file;
    }
    // The path is relative to root. Corner 0 is the lower left and corner 2 the upper right, which
    // holds while the widget is not rotated.
    ScreenRect RectOf(engine::SceneObject& root, const std::string& path) {
        const auto corners =
            engine::ui::Widgets::Get<engine::ui::RectTransform>(root, path).GetWorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
    }
    void ExpectOnScreen(const ScreenRect& rect, const std::string& what) {
        const auto w = static_cast<float>(app->GetDisplay().Width());
        const auto h = static_cast<float>(app->GetDisplay().Height());
        EXPECT_GE(rect.left, -0.5f) << what;
        EXPECT_GE(rect.bottom, -0.5f) << what;
        EXPECT_LE(rect.right, w + 0.5f) << what;
        EXPECT_LE(rect.top, h + 0.5f) << what;
        // A widget collapsed to zero width would pass the four edge checks, so its width is tested
        // as well.
        EXPECT_GT(rect.right - rect.left, 1.0f) << what;
    }
    static bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
        return inner.left >= outer.left - 0.5f && inner.right <= outer.right + 0.5f &&
               inner.bottom >= outer.bottom - 0.5f && inner.top <= outer.top + 0.5f;
    }
    // Both rectangles must reach more than half a pixel into each other on both axes, so
    // neighbours that merely touch do not count. With a.right at 100, b.left at 99.6 is no
    // overlap, but 99 is one if the heights overlap too.
    static bool Overlap(const ScreenRect& a, const ScreenRect& b) {
        return a.left < b.right - 0.5f && b.left < a.right - 0.5f && a.bottom < b.top - 0.5f &&
               b.bottom < a.top - 0.5f;
    }

    std::unique_ptr<engine::App> app;
    std::unique_ptr<engine::AppScope> scope;
    test_support::FixedStepBackend* backend = nullptr;
    std::filesystem::path frames;
    framework::testing::QuietLog quiet;
};

TEST_P(LoadingFramesTest, MenuScene) {
    Steps(SETTLE_FRAMES);
    const auto file = Capture("menu");
    engine::SceneObject& canvas = *engine::SceneObject::Find(content::MenuScene::CANVAS);
    // Relative to the menu canvas, which RectOf receives as its root.
    const std::string main = "Home/Safe/Main/";
    for (const std::string& part : {main + "Title", main + "BtnPlayOffline", main + "BtnPlayOnline",
                                    std::string("Home/Safe/TopBar/BtnProfile")}) {
        ExpectOnScreen(RectOf(canvas, part), part);
    }
    EXPECT_FALSE(Overlap(RectOf(canvas, main + "Title"), RectOf(canvas, main + "BtnPlayOffline")));
    EXPECT_FALSE(
        Overlap(RectOf(canvas, main + "BtnPlayOffline"), RectOf(canvas, main + "BtnPlayOnline")));
    const test_support::PngFrame image(file);
    ASSERT_TRUE(image.Loaded());
    // The layout's rectangle is used directly as image coordinates, since both are in the same
    // screen pixels.
    const ScreenRect button = RectOf(canvas, main + "BtnPlayOffline");
    // The offline way in is green at its right end, beyond its label.
    EXPECT_EQ(Classify(image.At({button.right - 30.0f, (button.bottom + button.top) / 2.0f})),
              Hue::GREEN);
}

TEST_P(LoadingFramesTest, VersusScreens) {
    // These arrays are indexed by seat, and their four entries match the largest player count in
    // the loop. Smaller screens use only the first entries.
    const TeamEnum teams[] = {TeamEnum::RED, TeamEnum::BLUE, TeamEnum::YELLOW, TeamEnum::GREEN};
    const match::PlayerTypeEnum types[] = {match::PlayerTypeEnum::LOCAL_PLAYER,
                                           match::PlayerTypeEnum::BOT, match::PlayerTypeEnum::BOT,
                                           match::PlayerTypeEnum::BOT};
    // The first name has Vietnamese diacritics, so the name plate is also laid out and drawn with
    // accented letters.
    const char* names[] = {"Nguyễn Văn An", "Bot 2", "Bot 3", "Bot 4"};
    // Every player count has its own screen template, so each is built, checked and destroyed in
    // turn within the same app.
    for (int players = 2; players <= 4; ++players) {
        SCOPED_TRACE(players);
        engine::SceneObject* object = framework::ResourceUtils::CreateObjectFromTemplate(
            match::SceneNavigation::VersusScreenName(players));
        ASSERT_NE(object, nullptr);
        auto* screen = object->GetComponent<VersusScreen>();
        ASSERT_NE(screen, nullptr);
        for (int seat = 0; seat < players; ++seat) {
            match::PlayerData data;
            data.team = teams[seat];
            data.type = types[seat];
            data.name = names[seat];
            data.avatar = seat == 0 ? 3 : 0;
            // Filled in before the first step, so the captured frame already shows the right team,
            // name and avatar.
            screen->Players[static_cast<std::size_t>(seat)]->SetData(
                data, match::GameModeEnum::SINGLE_OFFLINE);
        }
        Steps(SETTLE_FRAMES);
        const auto file = Capture("versus_" + std::to_string(players) + "p");
        const test_support::PngFrame image(file);
        ASSERT_TRUE(image.Loaded());
        std::vector<ScreenRect> cards;
        const ScreenRect safe = RectOf(*object, "Safe");
        for (int seat = 0; seat < players; ++seat) {
            // The objects are numbered from 1 while seats count from 0: seat 0 is Player_1.
            const std::string card = "Safe/Cards/Player_" + std::to_string(seat + 1);
            cards.push_back(RectOf(*object, card));
            ExpectOnScreen(cards.back(), card);
            EXPECT_TRUE(Inside(cards.back(), safe)) << card;
            // Each part is checked against its own card rather than the screen, so a long name
            // spilling over the card's edge fails even where there is room beside it.
            for (const char* part : {"/Character", "/NamePlate", "/NamePlate/TxtName"}) {
                EXPECT_TRUE(Inside(RectOf(*object, card + part), cards.back())) << card << part;
            }
            // Between the character and the bottom glow the card shows its team's colour.
            const ScreenRect character = RectOf(*object, card + "/Character");
            // Reads one pixel, 20 to the right of the card's left edge and 10 below the top of the
            // character's rectangle. With the card at 40 and that top at 900, it is the pixel at
            // (60, 890).
            EXPECT_EQ(Classify(image.At({cards.back().left + 20.0f, character.top - 10.0f})),
                      test_support::TeamHue(teams[seat]))
                << card;
        }
        // Starting b at a + 1 compares each pair once and no card with itself: four cards give six
        // comparisons.
        for (std::size_t a = 0; a < cards.size(); ++a) {
            for (std::size_t b = a + 1; b < cards.size(); ++b) {
                EXPECT_FALSE(Overlap(cards[a], cards[b])) << a << " and " << b;
            }
        }
        EXPECT_FALSE(Overlap(RectOf(*object, "Safe/Title"), RectOf(*object, "Safe/Cards")));
        EXPECT_FALSE(Overlap(RectOf(*object, "Safe/Tip"), RectOf(*object, "Safe/Cards")));
        // The step after Destroy lets the old screen go before the next one is created, so that it
        // does not show up in the next picture.
        engine::SceneObject::Destroy(object);
        app->Step();
    }
}

TEST_P(LoadingFramesTest, ReturnToMenuScreen) {
    engine::SceneObject* object = framework::ResourceUtils::CreateObjectFromTemplate(
        match::SceneNavigation::ScreenLoadingReturnToMenu);
    ASSERT_NE(object, nullptr);
    auto* screen = object->GetComponent<framework::ui::loading::BaseProgressScreen>();
    ASSERT_NE(screen, nullptr);
    // Progress is queued, not set at once, so the settling frames also give the bar time to
    // arrive.
    screen->QueueProgressTo(0.42f);
    Steps(SETTLE_FRAMES);
    Capture("return_to_menu");
    for (const char* part : {"Safe/Title", "Safe/Bar", "Safe/Bar/Percent", "Safe/Tip"}) {
        ExpectOnScreen(RectOf(*object, part), part);
    }
    // Proves that the queued value reached the label: 0.42 has to read exactly 42%, with no
    // decimals and no intermediate value.
    EXPECT_EQ(engine::ui::Widgets::Get<engine::ui::Text>(*object, "Safe/Bar/Percent").GetText(),
              "42%");
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, LoadingFramesTest,
                         ::testing::Values(glm::ivec2{720, 1280}, glm::ivec2{1280, 720}),
                         [](const auto& info) {
                             // The size becomes the suffix of the test's name, for example
                             // 1280x720, so a failure tells which shape broke.
                             return std::to_string(info.param.x) + "x" +
                                    std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace gallop::testing
