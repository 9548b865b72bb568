// The game screen's notification animation, held long or short, in real time.

#include <gtest/gtest.h>

#include <functional>

#include "engine/app/clock.h"
#include "engine/base/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "framework/ui/game/popup_notification.h"
#include "game_screen_fixture.h"
#include "game_ui/animations.h"

namespace gallop::game_ui {
namespace {

using framework::ui::game::PopupNotification;

TEST(AnimationsTest, ANotificationRisesHoldsForItsDurationThenRisesAwayAndIsDestroyed) {
    struct Case {
        const char* name;
        std::function<void(PopupNotification&)> start;
        // Seconds at full alpha, between the rise in and the rise away.
        float hold;
    };
    // In the delayed case the call takes the hold first and the delay second: 2 s visible after 1
    // s of waiting.
    const Case cases[] = {
        {"long", [](PopupNotification& p) { Animations::AnimShowPopupNotificationLong(p); }, 3.0f},
        {"short", [](PopupNotification& p) { Animations::AnimShowPopupNotificationShort(p); },
         1.25f},
        {"delayed",
         [](PopupNotification& p) { Animations::AnimShowPopupNotification(p, 2.0f, 1.0f); }, 2.0f},
    };
    // Each case gets its own fixture, so the frozen clock and the destroyed notice don't carry
    // over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::GameScreenFixture screen;
        screen.driver.GetApp().GetClock().SetTimeScale(0.0f);  // it plays under a pause
        engine::SceneObject& object =
            engine::ui::Widgets::Create(
                engine::ui::ImageDef{.name = "Notice",
                                     .rect = {.position = {0.0f, 200.0f}, .size = {600.0f, 100.0f}},
                                     .children = {engine::ui::TextDef{.name = "Text"}},
                                     .setup =
                                         [](engine::SceneObject& notice) {
                                             notice.AddComponent<PopupNotification>().SetTxtMessage(
                                                 &engine::ui::Widgets::Get<engine::ui::Text>(
                                                     notice, "Text"));
                                         }},
                screen.canvas);
        // Outlives the notice and tells at the end that it is gone; popup and rect must not be
        // used after that.
        const engine::Ref<engine::SceneObject> notice(object);
        auto& popup = *object.GetComponent<PopupNotification>();
        popup.SetMessage("Lan left the match");
        EXPECT_FLOAT_EQ(popup.CanvasGroup()->Alpha(), 0.0f);
        auto& rect = *object.GetComponent<engine::ui::RectTransform>();
        // The delay is recognised by the case's name, so renaming "delayed" means changing this
        // line too.
        const float delay = std::string(c.name) == "delayed" ? 1.0f : 0.0f;
        c.start(popup);
        if (delay > 0.0f) {
            // Stops 0.05 s short of the delay to show that nothing is visible yet, then steps the
            // rest.
            screen.driver.FastForward(delay - 0.05f);
            EXPECT_FLOAT_EQ(popup.CanvasGroup()->Alpha(), 0.0f);
            screen.driver.FastForward(0.05f);
        }
        // Just past the rise of 1/3 s, which lifts the notice by 75, from 200 to 275.
        screen.driver.FastForward(0.35f);
        EXPECT_FLOAT_EQ(popup.CanvasGroup()->Alpha(), 1.0f);
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 275.0f);
        EXPECT_EQ(screen.person.ReadText("MainCanvas/Notice/Text"), "Lan left the match");
        // Now hold + 0.30 s after the start, just before the hold ends at hold + 1/3 s. For the
        // long case that is 3.30 s against 3.33 s.
        screen.driver.FastForward(c.hold - 0.05f);
        EXPECT_FLOAT_EQ(popup.CanvasGroup()->Alpha(), 1.0f);  // fully visible the whole hold
        // At hold + 0.50 s, midway through the rise away: partly faded and above its resting
        // place.
        screen.driver.FastForward(0.2f);
        EXPECT_LT(popup.CanvasGroup()->Alpha(), 1.0f);
        EXPECT_GT(rect.AnchoredPosition().y, 275.0f);
        screen.driver.FastForward(0.2f);  // hold + 2/3 s after the start
        EXPECT_FALSE(notice);
    }
}

}  // namespace
}  // namespace gallop::game_ui
