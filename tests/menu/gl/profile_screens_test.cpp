// Draws the profile popups through the GL backend (under Xvfb with Mesa in CI) on a portrait
// phone (720 x 1280) and a landscape one (1280 x 720), writes each frame to profile_screens/ in
// the build tree, and checks the frames where the layout puts things: the dim over the menu,
// the cream body of the popup, the avatar marker.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/content_library.h"
#include "content/game_manifests.h"
#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/assets/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/widgets.h"
#include "framework/common_tags.h"
#include "menu/app_prefs.h"
#include "menu/menu_popup_templates.h"
#include "menu/menu_state.h"
#include "menu/popup_profile_user.h"
#include "menu/popup_select_avatar.h"
#include "support/gl_screen.h"
#include "support/png_frame.h"

namespace gallop::menu {
namespace {

using test_support::Pixel;
using test_support::PngFrame;
using test_support::Screen;

// Seconds of app time for one step, shared by the backend and Run, so waits are measured in steps
// and not by the clock.
constexpr double STEP = 1.0 / 30.0;

class ProfileScreensTest : public ::testing::TestWithParam<Screen> {
  protected:
    // Without a display the test is skipped before an app exists, and TearDown then has only empty
    // members to reset.
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display: run through xvfb-run";
        }
        app = test_support::OpenScreenApp(
            GetParam().size, STEP, std::filesystem::path(GALLOP_FRAMES_DIR) / "data", backend);
        scope.emplace(*app);
        // No boot scene runs here, so the sprites and the manifests that the popups are made from
        // are registered by hand.
        content::ContentLibrary::RegisterSprites(*app);
        content::GameManifests::Register(*app);
    }

    void TearDown() override {
        // The scope is built on the app, so it is released before it.
        scope.reset();
        app.reset();
    }

    // The menu behind the popup: a sky backdrop with a strip where the home panel's buttons
    // would be, so the dim shows against something.
    engine::SceneObject& BuildMenu() {
        using namespace engine::ui;
        // The sky fills the canvas and the strip covers its lowest 240 units. The dim is sampled
        // near the top, where only the sky lies behind it.
        return Widgets::Create(CanvasDef{
            .name = "MainCanvas",
            .matchWidthOrHeight = 0.75f,
            .eventSystem = true,
            .children = {ImageDef{.name = "Sky",
                                  .rect = Placement::Fill(),
                                  .color = {0.56f, 0.79f, 0.96f, 1.0f}},
                         ImageDef{.name = "Strip",
                                  .rect = {.anchor = Anchor::FILL_BOTTOM, .size = {0, 240}},
                                  .color = {0.33f, 0.62f, 0.31f, 1.0f}}},
            .setup = [](engine::SceneObject& object) {
                object.SetTag(std::string(framework::CommonTags::MainCanvas));
            }});
    }

    void Run(float seconds) {
        for (double t = 0.0; t < seconds; t += STEP) {
            app->Step();
        }
    }

    std::unique_ptr<PngFrame> Capture(const std::string& what) {
        return test_support::CaptureScreen(*app, *backend, what, GetParam().name);
    }

    // The result is in screen pixels, the same coordinates in which PngFrame is sampled below. The
    // path must name an object with a RectTransform.
    glm::vec2 Centre(const std::string& path) {
        engine::SceneObject* object = engine::SceneObject::Find(path);
        EXPECT_NE(object, nullptr) << path;
        return engine::ui::RectTransformUtility::ScreenCenter(
            *object->GetComponent<engine::ui::RectTransform>());
    }

    // Every corner of the rectangle lies on the screen.
    bool OnScreen(const std::string& path) {
        // A missing object counts as not on the screen. The test relies on this both to fail when
        // a part is absent and to confirm that a closed popup is gone.
        engine::SceneObject* object = engine::SceneObject::Find(path);
        if (object == nullptr) {
            return false;
        }
        const auto corners = object->GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
        const glm::vec2 size = GetParam().size;
        for (const auto& c : corners) {
            if (c.x < -0.5f || c.y < -0.5f || c.x > size.x + 0.5f || c.y > size.y + 0.5f) {
                return false;
            }
        }
        return true;
    }

    std::unique_ptr<engine::App> app;
    std::optional<engine::AppScope> scope;
    test_support::FixedStepBackend* backend = nullptr;
};

bool Cream(Pixel p) {
    // The upper bound on blue keeps plain white out: 255 in all three channels passes the first
    // three tests and fails the last.
    return p.r > 230 && p.g > 215 && p.b > 180 && p.b < 245;
}

// The sky behind the dim: still blue, but far darker than the undimmed sky.
bool DimmedSky(Pixel p) {
    // The backdrop's blue is 0.96 * 255, about 245, so a sky without the dim fails the first test.
    // A dim that leaves 40 percent gives roughly 57 red and 98 blue, which passes both. Pure black
    // fails, as its blue is not greater than its red.
    return p.b < 120 && p.b > p.r;
}

TEST_P(ProfileScreensTest, TheProfileItsEditorsAndThePickerAreDrawnWholeOnScreen) {
    // Comes first because the popups are opened under this canvas.
    BuildMenu();
    AppPrefs::SavePlayerName("Nguyễn Văn Ánh");
    AppPrefs::SavePlayerAvatar(4);
    // The flag means offline: three offline matches with one win, then one online match, give the
    // statistics distinct figures to show.
    AppPrefs::SaveTotalMatchesNumber(true);
    AppPrefs::SaveTotalMatchesNumber(true);
    AppPrefs::SaveTotalMatchesNumber(true);
    AppPrefs::SaveWinNumber(true);
    AppPrefs::SaveTotalMatchesNumber(false);
    Run(0.1f);
    MenuState& state = MenuState::Shared();
    // Must follow the saves above, since it reads the stored values into the state that the popup
    // is given.
    state.LoadPlayerData();
    PopupProfileUser* profile =
        PopupProfileUser::Open(*engine::SceneObject::Find("MainCanvas"), state);
    ASSERT_NE(profile, nullptr);
    Run(0.5f);

    const std::string content = "MainCanvas/PopupProfileUser/Content";
    // The empty entry checks the content panel itself.
    for (const char* part : {"", "/BtnClose", "/Body/Stats", "/Body/NameRow/BtnName"}) {
        EXPECT_TRUE(OnScreen(content + part)) << content + part;
    }
    auto frame = Capture("profile");
    ASSERT_TRUE(frame && frame->Loaded());
    // Four pixels in from the left and from the top, as y counts from the bottom: a spot in the
    // corner, outside the popup, where only the dimmed sky shows.
    EXPECT_TRUE(DimmedSky(frame->At({4.0f, static_cast<float>(GetParam().size.y) - 4.0f})));
    // The body's cream, just inside its left edge.
    const auto corners = engine::SceneObject::Find(content + "/Body")
                             ->GetComponent<engine::ui::RectTransform>()
                             ->GetWorldCorners();
    // Corners 0 and 1 are the two ends of the left edge, so their mean height is its middle, and
    // 12 pixels to the right lies within the body.
    const glm::vec2 inside{corners[0].x + 12.0f, 0.5f * (corners[0].y + corners[1].y)};
    const Pixel body = frame->At(inside);
    EXPECT_TRUE(Cream(body)) << "rgb(" << body.r << ", " << body.g << ", " << body.b << ")";

    profile->OnBtnEditNameClicked();
    Run(0.5f);
    EXPECT_TRUE(OnScreen("MainCanvas/PopupEditName/Content"));
    ASSERT_TRUE(Capture("edit_name"));
    engine::SceneObject::Find("MainCanvas/PopupEditName")
        ->GetComponent<framework::ui::game::BasePopup>()
        ->Hide();
    // The profile stays open underneath, and its pointer is used again once the editor has gone.
    Run(0.8f);

    profile->OnBtnAvatarClicked();
    Run(0.5f);
    auto* picker = engine::SceneObject::Find("MainCanvas/PopupSelectAvatar")
                       ->GetComponent<PopupSelectAvatar>();
    // Items count from 0, so 5 is the sixth avatar. It differs from the saved avatar 4, which
    // makes the marker move.
    picker->SetSelectItem(5);
    Run(0.1f);
    EXPECT_TRUE(OnScreen("MainCanvas/PopupSelectAvatar/Content"));
    const std::string grid = "MainCanvas/PopupSelectAvatar/Content/Body/GridFrame/";
    auto picked = Capture("select_avatar");
    ASSERT_TRUE(picked && picked->Loaded());
    // The marker's green over the lower right of the sixth avatar.
    const auto markerCorners = engine::SceneObject::Find(grid + "Marker")
                                   ->GetComponent<engine::ui::RectTransform>()
                                   ->GetWorldCorners();
    const float markerWidth = markerCorners[2].x - markerCorners[0].x;
    // Corner 2 is on the right edge, which gives the width. The sample is 0.4 of it left of the
    // centre: for a marker 50 pixels wide, 20 from the centre and 5 inside the left edge.
    const Pixel marker = picked->At(Centre(grid + "Marker") - glm::vec2(0.4f * markerWidth, 0.0f));
    EXPECT_TRUE(marker.g > 140 && marker.r < 120 && marker.b < 140)
        << "rgb(" << marker.r << ", " << marker.g << ", " << marker.b << ")";
    // With y growing upwards, a positive x and a negative y put the marker to the right of the
    // item's centre and below it.
    const glm::vec2 offset = Centre(grid + "Marker") - Centre(grid + "Grid/Row_1/Item_5");
    EXPECT_GT(offset.x, 0.0f);
    EXPECT_LT(offset.y, 0.0f);
    picker->Hide();
    profile->Hide();
    // Both popups need time to leave, as the next check expects the profile to be off the screen.
    Run(0.8f);

    // The offline room's seat-type question, alone over the menu.
    ASSERT_NE(engine::Resources::Instantiate(MenuPopupTemplates::PLAYER_TYPE,
                                             engine::SceneObject::Find("MainCanvas")),
              nullptr);
    Run(0.5f);
    EXPECT_TRUE(OnScreen("MainCanvas/PopupPlayerType/Content"));
    EXPECT_FALSE(OnScreen("MainCanvas/PopupProfileUser/Content"));
    ASSERT_TRUE(Capture("player_type"));
}

// Runs the test once for each phone screen, with ScreenName supplying the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Menu, ProfileScreensTest, test_support::PhoneScreens(),
                         test_support::ScreenName);

}  // namespace
}  // namespace gallop::menu
