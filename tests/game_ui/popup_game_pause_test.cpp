// The pause popup as a player uses it: it pops in while an offline pause has stopped the
// game's time, each choice is heard once and closes it, and online it has no restart.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/pause_popup_template.h"
#include "engine/app/clock.h"
#include "engine/base/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game_screen_fixture.h"
#include "game_ui/popup_game_pause.h"

namespace gallop::game_ui {
namespace {

constexpr const char* PAUSE_POPUP = "MainCanvas/PopupGamePause";
// Ends in a slash so that a button's name can be appended directly.
const std::string BUTTONS = std::string(PAUSE_POPUP) + "/Content/Buttons/";

class PopupGamePauseTest : public ::testing::Test {
  protected:
    // The listeners are attached before a frame is stepped, so the shown event cannot be missed.
    // All of them write to one list, which lets the tests check the order of events as well as
    // their number.
    PopupGamePause& Open() {
        engine::SceneObject* object = screen.Open(content::PausePopupTemplate::TEMPLATE);
        EXPECT_NE(object, nullptr);
        root = engine::Ref<engine::SceneObject>(object);
        auto& popup = *object->GetComponent<PopupGamePause>();
        popup.OnPanelShown.AddListener([this] { events.push_back("shown"); });
        popup.OnPanelHide.AddListener([this] { events.push_back("hide"); });
        popup.OnOptionResumeSelect.AddListener([this] { events.push_back("resume"); });
        popup.OnOptionRestartSelect.AddListener([this] { events.push_back("restart"); });
        popup.OnOptionQuit.AddListener([this] { events.push_back("quit"); });
        return popup;
    }

    testing::GameScreenFixture screen;
    // A Ref turns false once its object is destroyed, which lets a test tell a removed popup from
    // a hidden one.
    engine::Ref<engine::SceneObject> root;
    std::vector<std::string> events;
};

TEST_F(PopupGamePauseTest, ResumeWhileTimeIsFrozenClosesThePopup) {
    PopupGamePause& popup = Open();
    popup.SetInfo("Round 7");
    popup.SetOfflineMode(true);
    // Time stops before the popup has finished appearing, so both its show and hide animations
    // must run on unscaled time. If either followed the game's clock, the shown or hide event
    // would not arrive.
    screen.driver.GetApp().GetClock().SetTimeScale(0.0f);  // what the offline pause does
    screen.person.WaitShown(BUTTONS + "Resume", 60);
    screen.driver.FastForward(0.3f);
    EXPECT_EQ(events, (std::vector<std::string>{"shown"}));
    EXPECT_EQ(screen.person.ReadText(std::string(PAUSE_POPUP) + "/Content/Info"), "Round 7");
    EXPECT_EQ(screen.person.ReadText(BUTTONS + "Resume"), "Resume");
    EXPECT_EQ(screen.person.ReadText(std::string(PAUSE_POPUP) + "/Content/Title"), "Paused");

    screen.person.Click(BUTTONS + "Resume");
    screen.person.WaitHidden(PAUSE_POPUP, 60);
    EXPECT_FALSE(root);  // gone, not only hidden
    // The choice is reported before the popup has gone, and hide comes last.
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "resume", "hide"}));
}

TEST_F(PopupGamePauseTest, EachChoiceIsHeardOnceEvenWhenTappedAgainWhileItLeaves) {
    struct Case {
        const char* button;
        const char* event;
    };
    for (const Case& choice :
         {Case{"Resume", "resume"}, Case{"Restart", "restart"}, Case{"Quit", "quit"}}) {
        SCOPED_TRACE(choice.button);
        // The passes share one fixture, so events left from the previous popup would otherwise be
        // counted again.
        events.clear();
        PopupGamePause& popup = Open();
        popup.SetOfflineMode(true);
        screen.person.WaitShown(BUTTONS + choice.button, 60);
        screen.driver.FastForward(0.3f);
        screen.person.Click(BUTTONS + choice.button);
        // The hide clip is still playing: the button is still there to tap.
        if (screen.person.IsShown(BUTTONS + choice.button))
            popup.OnBtnResumeClicked();
        // Calling the handler directly tests a second choice even if the button can no longer be
        // tapped. After Resume or Restart it is a different choice, after Quit the same one twice;
        // neither may add an event.
        popup.OnBtnQuitClicked();
        screen.person.WaitHidden(PAUSE_POPUP, 90);
        // Three entries also mean that the extra taps did not start a second hide.
        EXPECT_EQ(events, (std::vector<std::string>{"shown", choice.event, "hide"}));
    }
}

// The mode is switched while the popup is open, so the layout must follow SetOfflineMode() in both
// directions.
TEST_F(PopupGamePauseTest, OnlineThereIsNoRestartAndTheOtherChoicesCloseUp) {
    PopupGamePause& popup = Open();
    popup.SetOfflineMode(false);
    screen.person.WaitShown(BUTTONS + "Quit", 60);
    screen.driver.FastForward(0.3f);
    EXPECT_NE(screen.person.WhyHidden(BUTTONS + "Restart"), "");
    EXPECT_EQ(screen.person.WhyNotClickable(BUTTONS + "Resume"), "");
    EXPECT_EQ(screen.person.WhyNotClickable(BUTTONS + "Quit"), "");
    // Quit moves up into the restart button's place: one button's height and the spacing.
    auto bottom = [&](const std::string& path) {
        return screen.person.Find(path)
            .GetComponent<engine::ui::RectTransform>()
            ->GetWorldCorners()[0]
            .y;
    };
    // With Restart gone, this is the step from one button to the next: a button's height plus the
    // spacing.
    const float resumeToQuit = bottom(BUTTONS + "Resume") - bottom(BUTTONS + "Quit");
    popup.SetOfflineMode(true);
    screen.driver.Step(2);
    // Restart is back between the two, so they are two steps apart: a step of 120 would become
    // 240, give or take 1.
    EXPECT_NEAR(bottom(BUTTONS + "Resume") - bottom(BUTTONS + "Quit"), 2.0f * resumeToQuit, 1.0f);
    popup.SetOfflineMode(false);
    screen.driver.Step(2);
    // Clicked after the switch back online, so Quit must also work in the place it moved up to.
    screen.person.Click(BUTTONS + "Quit");
    screen.person.WaitHidden(PAUSE_POPUP, 60);
    // Changing the mode twice added no events of its own.
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "quit", "hide"}));
}

}  // namespace
}  // namespace gallop::game_ui
