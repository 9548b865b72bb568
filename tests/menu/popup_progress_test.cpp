// The progress popup the online connection waits in: its texts, its turning icon and the
// network-error icon in its place, and a button that reports without closing.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/assets/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/temp_dir.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menu/menu_popup_templates.h"
#include "menu/popup_progress.h"
#include "profile_app.h"
#include "support/quiet_log.h"

namespace gallop::menu {
namespace {

const std::string PROGRESS_POPUP = "MainCanvas/PopupProgress";
const std::string PROGRESS_BODY = PROGRESS_POPUP + "/Content/Body";
const std::string PROGRESS_ICON = PROGRESS_BODY + "/IconFrame/Icon";

struct PopupProgressTest : ::testing::Test {
    // Opens the popup with its three texts set, then waits until the content is shown and another
    // 0.3 seconds for the opening animation, so that tests start from a popup at rest.
    PopupProgress& Open() {
        engine::SceneObject* object =
            engine::Resources::Instantiate(MenuPopupTemplates::PROGRESS, app.canvas);
        EXPECT_NE(object, nullptr);
        auto& popup = *object->GetComponent<PopupProgress>();
        popup.SetTitle("Online");
        popup.SetMessage("Connecting…");
        popup.SetBtnText("Cancel");
        app.ui.WaitShown(PROGRESS_POPUP + "/Content");
        app.driver.FastForward(0.3f);
        return popup;
    }
    // The icon's rotation about the axis pointing at the viewer, in degrees. Its sign depends on
    // the direction of turning, so callers compare the absolute value or expect zero.
    float IconTurn() {
        return glm::degrees(glm::roll(app.ui.Find(PROGRESS_ICON).GetTransform().LocalRotation()));
    }

    // The order of the members matters: the app is built from the directory's path, and members
    // are destroyed in reverse, so the directory and the quiet log outlast the app.
    framework::testing::QuietLog quiet;
    engine::TempDir data;
    testing::ProfileApp app{data.Path(), "en"};
};

TEST_F(PopupProgressTest, ItTurnsItsIconUntilAnErrorShowsTheNetworkIconUpright) {
    PopupProgress& popup = Open();
    EXPECT_EQ(app.ui.ReadText(PROGRESS_BODY + "/Title"), "Online");
    EXPECT_EQ(app.ui.ReadText(PROGRESS_BODY + "/Message"), "Connecting…");
    EXPECT_EQ(app.ui.ReadText(PROGRESS_BODY + "/Buttons/BtnOk/Label"), "Cancel");
    app.driver.FastForward(0.25f);
    EXPECT_GT(std::abs(IconTurn()), 10.0f) << "turning while it waits";

    // The colour is read before the error so that the last check can show it changed, not just
    // that it equals the error colour.
    const engine::Color ink =
        app.ui.Find(PROGRESS_BODY + "/Message").GetComponent<engine::ui::Text>()->GetColor();
    popup.UseIconNetworkError();
    popup.ErrorMessage("No connection");
    // Half a second passes before the angle is read: an icon that was set upright but kept turning
    // would have moved away from zero by then.
    app.driver.FastForward(0.5f);
    auto& icon = *app.ui.Find(PROGRESS_ICON).GetComponent<engine::ui::Image>();
    EXPECT_EQ(icon.OverrideSprite(), popup.spriteIconNetworkError);
    // Without this check the comparison above would also pass if both sprites were missing.
    EXPECT_NE(popup.spriteIconNetworkError, nullptr);
    EXPECT_NEAR(IconTurn(), 0.0f, 1e-3f) << "upright, and no longer turning";
    auto& message = *app.ui.Find(PROGRESS_BODY + "/Message").GetComponent<engine::ui::Text>();
    EXPECT_EQ(message.GetText(), "No connection");
    EXPECT_EQ(message.GetColor().r, popup.colorTextError.r);
    EXPECT_NE(message.GetColor().r, ink.r);
}

TEST_F(PopupProgressTest, ItsButtonReportsAndLeavesClosingToTheOpener) {
    PopupProgress& popup = Open();
    int clicks = 0;
    popup.OnBtnOkClickEvent.AddListener([&] { ++clicks; });
    app.ui.Click(PROGRESS_BODY + "/Buttons/BtnOk");
    // Gives a popup that wrongly closed itself on the click the time to disappear before the check
    // that it is still shown.
    app.driver.FastForward(0.5f);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(app.ui.IsShown(PROGRESS_POPUP + "/Content"));
    popup.Hide();
    app.ui.WaitHidden(PROGRESS_POPUP);
}

}  // namespace
}  // namespace gallop::menu
