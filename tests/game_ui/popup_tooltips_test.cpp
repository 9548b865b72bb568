// The first-play tips: they pop in, a player swipes through their pages (which is never a
// tap, so paging does not end them), and they leave when told to hide.

#include <gtest/gtest.h>

#include <string>

#include "content/tooltips_popup_template.h"
#include "engine/app/app.h"
#include "engine/base/ref.h"
#include "engine/input/gestures.h"
#include "engine/scene/scene_object.h"
#include "game_screen_fixture.h"
#include "game_ui/popup_tooltips.h"
#include "game_ui/tooltips_pager.h"

namespace gallop::game_ui {
namespace {

constexpr const char* TIPS_POPUP = "MainCanvas/PopupTooltips";
const std::string PAGES = std::string(TIPS_POPUP) + "/Content/Pages";

TEST(PopupTooltipsTest, SwipesPageThroughTheTipsWithoutEndingThemAndHideRemovesThem) {
    testing::GameScreenFixture screen;
    engine::SceneObject* object = screen.Open(content::TooltipsPopupTemplate::TEMPLATE);
    ASSERT_NE(object, nullptr);
    const engine::Ref<engine::SceneObject> root(*object);
    auto& popup = *object->GetComponent<PopupTooltips>();
    int taps = 0;
    const auto listen = screen.driver.GetApp().GetGestures().fingerTap.Connect(
        [&taps](const engine::Finger&) { ++taps; });
    bool shown = false;
    popup.OnPanelShown.AddListener([&shown] { shown = true; });
    screen.person.WaitShown(PAGES + "/Strip/Page1/Text", 60);
    screen.driver.FastForward(0.3f);
    EXPECT_TRUE(shown);
    auto& pager = *screen.person.Find(PAGES).GetComponent<TooltipsPager>();
    EXPECT_EQ(pager.PageCount(), content::TooltipsPopupTemplate::PAGES);
    EXPECT_EQ(screen.person.ReadText(std::string(TIPS_POPUP) + "/Content/Title"), "How to play");

    const char* const tips[] = {
        "Tap anywhere to throw both dice.",
        "Throw a double or a 1 and a 6 to bring a horse out and throw again.",
        "Tap a glowing horse to move it.",
        "Land on a rival's horse to send it back home.",
        "Get all four horses to the top of your ladder to win.",
    };
    const auto page = [&](int number) {
        return PAGES + "/Strip/Page" + std::to_string(number) + "/Text";
    };
    for (int number = 1; number <= 5; ++number) {
        SCOPED_TRACE(number);
        EXPECT_EQ(pager.CurrentPage(), number - 1);
        EXPECT_EQ(screen.person.ReadText(page(number)), tips[number - 1]);
        EXPECT_EQ(screen.person.WhyHidden(page(number)), "");
        if (number > 1) {
            EXPECT_NE(screen.person.WhyHidden(page(number - 1)), "");  // slid out of view
        }
        screen.person.Drag(PAGES, {-400.0f, 0.0f});
        screen.driver.FastForward(0.35f);
    }
    // Past the last page it springs back.
    EXPECT_EQ(pager.CurrentPage(), 4);
    EXPECT_EQ(screen.person.WhyHidden(page(5)), "");
    // A short swipe stays; a swipe the other way goes back.
    screen.person.Drag(PAGES, {130.0f, 0.0f});
    screen.driver.FastForward(0.35f);
    EXPECT_EQ(pager.CurrentPage(), 4);
    screen.person.Drag(PAGES, {400.0f, 0.0f});
    screen.driver.FastForward(0.35f);
    EXPECT_EQ(pager.CurrentPage(), 3);
    EXPECT_EQ(screen.person.WhyHidden(page(4)), "");
    EXPECT_EQ(taps, 0);  // none of it was a tap

    popup.Hide();
    screen.person.WaitHidden(TIPS_POPUP, 90);
    EXPECT_FALSE(root);
}

}  // namespace
}  // namespace gallop::game_ui
