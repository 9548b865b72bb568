/*
 * Checks the component that shows one of two layout objects depending on whether the screen is
 * wide or tall. The tests change the fixture's screen size, step a frame so the component can
 * compare the new aspect ratio with the one it remembers, and then read which object is active.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_fixture.h"
#include "framework/ui/auto_switch_layout.h"

namespace gallop::framework::ui {
namespace {

using engine::SceneObject;
using engine::ui::testing::UiFixture;

struct AutoSwitchLayoutTest : ::testing::Test {
    UiFixture ui{{1080, 1920}};
    // Both layouts are created under the fixture's canvas, so ui has to be declared before them.
    SceneObject& portrait = SceneObject::Create("Portrait", &ui.canvasObject);
    SceneObject& landscape = SceneObject::Create("Landscape", &ui.canvasObject);

    AutoSwitchLayout& Switch(SceneObject* portraitLayout, SceneObject* landscapeLayout) {
        auto& layout =
            SceneObject::Create("Popup", &ui.canvasObject).AddComponent<AutoSwitchLayout>();
        layout.SetLayouts(portraitLayout, landscapeLayout);
        return layout;
    }
};

TEST_F(AutoSwitchLayoutTest, TheLayoutFollowsTheScreensShapeFromTheNextFrame) {
    Switch(&portrait, &landscape);
    ui.driver.Step();
    EXPECT_TRUE(portrait.ActiveSelf());
    EXPECT_FALSE(landscape.ActiveSelf());
    // A square screen counts as portrait, and a single pixel more in width, 1001 x 1000, is enough
    // for landscape. The rows alternate so that each one has to switch.
    const struct {
        glm::ivec2 screen;
        bool landscape;
    } turns[] = {
        {{1920, 1080}, true}, {{1000, 1000}, false}, {{1001, 1000}, true}, {{720, 1280}, false}};
    for (const auto& turn : turns) {
        ui.SetScreen(turn.screen);
        ui.driver.Step();
        EXPECT_EQ(landscape.ActiveSelf(), turn.landscape) << turn.screen.x << "x" << turn.screen.y;
        EXPECT_EQ(portrait.ActiveSelf(), !turn.landscape) << turn.screen.x << "x" << turn.screen.y;
    }
}

// Only a change of shape switches: what another component set meanwhile stays.
TEST_F(AutoSwitchLayoutTest, AnUnchangedRatioLeavesTheLayoutsAlone) {
    AutoSwitchLayout& layout = Switch(&portrait, &landscape);
    ui.driver.Step();
    // Now both layouts are active, a state the component wouldn't choose itself. If it set them
    // again every frame, this one would go off in the steps below.
    landscape.SetActive(true);
    ui.driver.Step(3);
    EXPECT_TRUE(landscape.ActiveSelf());
    // The same ratio on a screen twice the size.
    ui.SetScreen({2160, 3840});
    ui.driver.Step();
    EXPECT_TRUE(landscape.ActiveSelf());
    // The remembered ratio is width over height, 0.5625 here, and doubling both sides leaves it as
    // it was.
    EXPECT_FLOAT_EQ(layout.m_PreviousAspectRatio, 1080.0f / 1920.0f);
}

TEST_F(AutoSwitchLayoutTest, WithALayoutMissingNothingChanges) {
    AutoSwitchLayout& layout = Switch(&portrait, nullptr);
    ui.SetScreen({1920, 1080});
    ui.driver.Step(2);
    EXPECT_TRUE(portrait.ActiveSelf());
    // The ratio is not remembered while a layout is missing: it stays at its starting 0 although
    // the screen has turned.
    EXPECT_FLOAT_EQ(layout.m_PreviousAspectRatio, 0.0f);
}

}  // namespace
}  // namespace gallop::framework::ui
