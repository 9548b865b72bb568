// The damage flash: on at once, off after its delay of game time, and never in the way of a
// tap on what lies under it.

#include <gtest/gtest.h>

#include "content/damage_flash_overlay.h"
#include "engine/app/clock.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/widgets.h"
#include "game_screen_fixture.h"
#include "game_ui/damage_screen_fx.h"

namespace gallop::game_ui {
namespace {

TEST(DamageScreenFXTest, FlashesOnForItsDelayOfGameTimeThenOffWithoutCatchingTaps) {
    testing::GameScreenFixture screen;
    int pressed = 0;
    engine::ui::Widgets::Create(
        engine::ui::ButtonDef{.name = "Under", .onClick = [&pressed] { ++pressed; }},
        screen.canvas);
    DamageScreenFX& flash = content::DamageFlashOverlay::Build(*screen.canvas);
    engine::ui::CanvasGroup& group = *flash.CanvasGroup();
    screen.driver.Step();
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    EXPECT_NE(screen.person.WhyHidden("MainCanvas/DamageScreenFX"), "");

    flash.AnimShow();
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    screen.person.Click("MainCanvas/Under");  // through the flash
    EXPECT_EQ(pressed, 1);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    screen.driver.FastForward(0.07f);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);  // a hard flash: no fading on the way
    screen.driver.FastForward(0.07f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);

    // A second kick during a flash keeps it on for the second one's full length.
    flash.AnimShow();
    screen.driver.FastForward(0.1f);
    flash.AnimShow();
    screen.driver.FastForward(0.1f);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    screen.driver.FastForward(0.07f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);

    // Game time: frozen, the flash stays.
    flash.AnimShow();
    screen.driver.GetApp().GetClock().SetTimeScale(0.0f);
    screen.driver.FastForward(0.5f);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    screen.driver.GetApp().GetClock().SetTimeScale(1.0f);
    screen.driver.FastForward(0.2f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
}

}  // namespace
}  // namespace gallop::game_ui
