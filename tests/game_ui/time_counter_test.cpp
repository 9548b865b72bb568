/*
 * Runs a TimeCounter and the TimePanel on the same object with fixed quarter-second frames, and
 * checks texts, values and signals at exact frames. The fixture builds both and gives the panel
 * its three labels before a test starts. Counting up, resetting and kick counts are driven through
 * the panel; countdowns and number formats go straight to the counter. While counting up, the
 * counter's value is one second ahead of the label, because a tick shows the value and then
 * increments it.
 */
#include "game_ui/time_counter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/clock.h"
#include "engine/scene/object_store.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"
#include "game_ui/time_panel.h"
#include "match/game_player.h"

namespace gallop::game_ui {
namespace {

using engine::SceneObject;
using engine::ui::Text;

// Quarter-second frames: one second is exactly four frames.
constexpr double STEP = 0.25;
// Must stay 1 / STEP. A quarter is exact in binary, so four frames add up to precisely one second
// and no tick slips to a neighbouring frame.
constexpr int FRAMES_PER_SECOND = 4;

class ClockTest : public ::testing::Test {
  protected:
    ClockTest() {
        const engine::ObjectStore::BuildScope build(ui.driver.GetApp().Objects());
        SceneObject& object = SceneObject::Create("TimePanel", &ui.canvasObject);
        // The counter and the panel go on one object: nothing else here links them, yet the tests
        // read the panel's progress from the counter.
        counter = &object.AddComponent<TimeCounter>();
        panel = &object.AddComponent<TimePanel>();
        TimePanel::Texts texts;
        texts.TxtTime = &Label("Time");
        texts.TxtKickCount = &Label("Kicks");
        texts.TxtKickedCount = &Label("Kicked");
        panel->SetTexts(texts);
        time = texts.TxtTime;
        kicks = texts.TxtKickCount;
        kicked = texts.TxtKickedCount;
    }

    // Labels are placed under the canvas, beside the panel and not below it, so the panel knows
    // them through SetTexts().
    Text& Label(const std::string& name) {
        return ui.Element(name, &ui.canvasObject).Object().AddComponent<Text>();
    }

    void Seconds(int count) { ui.driver.Step(count * FRAMES_PER_SECOND); }

    engine::ui::testing::UiFixture ui{{1080, 1920}, STEP};
    TimeCounter* counter = nullptr;
    TimePanel* panel = nullptr;
    Text* time = nullptr;
    Text* kicks = nullptr;
    Text* kicked = nullptr;
};

TEST_F(ClockTest, AResumedMatchShowsItsSavedTimeAndTicksTheValueBeforeItsIncrement) {
    // 125 s is 2 * 60 + 5, shown as 02:05.
    panel->SetInitSeconds(125);
    EXPECT_EQ(time->GetText(), "02:05");  // before the clock runs
    panel->Play();
    EXPECT_EQ(time->GetText(), "02:05");
    EXPECT_FLOAT_EQ(panel->TimeSeconds(), 126.0f);  // already one ahead of the display
    Seconds(1);
    EXPECT_EQ(time->GetText(), "02:06");
    // The second tick showed 126 and left 127 in the counter. TimeText() formats the counter's
    // value, so it reads 02:07 while the label still says 02:06.
    EXPECT_EQ(panel->TimeText(), "02:07");
    panel->Stop();
    Seconds(3);
    EXPECT_EQ(time->GetText(), "02:06");
    EXPECT_EQ(counter->Value(), 127);  // stopping keeps the value
}

TEST_F(ClockTest, CountingUpFollowsScaledTimeAndRestartingDoesNotDoubleTheSpeed) {
    panel->Play();
    Seconds(2);
    EXPECT_EQ(time->GetText(), "00:02");
    ui.driver.GetApp().GetClock().SetTimeScale(0.0f);  // an offline pause
    // Twenty frames pass, but with a time scale of 0 they add nothing to the count.
    Seconds(5);
    EXPECT_EQ(time->GetText(), "00:02");
    ui.driver.GetApp().GetClock().SetTimeScale(1.0f);
    panel->Play();  // a second start replaces the running count, from InitSeconds
    panel->Play();
    // Had the earlier counts kept running beside the new one, three seconds would show more than
    // 00:03.
    Seconds(3);
    EXPECT_EQ(time->GetText(), "00:03");
}

TEST_F(ClockTest, CountdownTicksDownToZeroAndReportsZeroASecondLater) {
    struct Case {
        int from;
        std::vector<int> ticks;
        int zeroAfter;
    };
    for (const Case& c : {Case{3, {3, 2, 1, 0}, 4}, Case{0, {0}, 1}}) {
        std::vector<int> ticks;
        int zeroAt = -1;
        // Declared outside the loop so that the zero listener can record the frame in which it was
        // called.
        int frame = 0;
        const engine::Connection tick =
            counter->OnTimeTick.Connect([&] { ticks.push_back(counter->Value()); });
        const engine::Connection zero = counter->OnCountedToZero.Connect([&] { zeroAt = frame; });
        counter->CountToZero(c.from);
        // Runs two seconds past the expected end, so an extra tick would lengthen the list and a
        // repeated zero signal would overwrite zeroAt.
        for (frame = 1; frame <= (c.zeroAfter + 2) * FRAMES_PER_SECOND; ++frame)
            ui.driver.Step();
        EXPECT_EQ(ticks, c.ticks) << c.from;
        // From 3, the ticks 3, 2, 1, 0 take three seconds and the signal comes one second later,
        // at frame 4 * 4 = 16. From 0 it comes at frame 4.
        EXPECT_EQ(zeroAt, c.zeroAfter * FRAMES_PER_SECOND) << c.from;
        EXPECT_FALSE(counter->IsCounting());
    }
    counter->InitSeconds = 2;
    std::vector<int> ticks;
    const engine::Connection tick =
        counter->OnTimeTick.Connect([&] { ticks.push_back(counter->Value()); });
    // Without an argument the countdown starts from InitSeconds.
    counter->CountToZero();
    Seconds(4);
    EXPECT_EQ(ticks, (std::vector<int>{2, 1, 0}));
}

TEST_F(ClockTest, FormatsShowMinutesAndSecondsOnly) {
    struct Case {
        int seconds;
        const char* minuteSeconds;
        const char* secondsText;
        int hours;
        int minutes;
    };
    // 3725 is 3600 + 2 * 60 + 5: hour 1, minute 2, second 5. Minutes are those within the hour,
    // not 62, and 3599 is the last value before they wrap to zero.
    for (const Case& c : {Case{0, "00:00", "00", 0, 0}, Case{59, "00:59", "59", 0, 0},
                          Case{60, "01:00", "00", 0, 1}, Case{3599, "59:59", "59", 0, 59},
                          Case{3725, "02:05", "05", 1, 2}}) {
        counter->SetCurrentTime(c.seconds);
        EXPECT_EQ(counter->TextMinuteSeconds(), c.minuteSeconds) << c.seconds;
        EXPECT_EQ(counter->TextSeconds(), c.secondsText) << c.seconds;
        EXPECT_EQ(counter->NumberHours(), c.hours) << c.seconds;
        EXPECT_EQ(counter->NumberMinutes(), c.minutes) << c.seconds;
        EXPECT_EQ(counter->NumberSeconds(), c.seconds % 60) << c.seconds;
    }
    panel->SetInitSeconds(3725);
    EXPECT_EQ(time->GetText(), "02:05");  // hours are not displayed
}

TEST_F(ClockTest, ResetThenPlayStartsFromZeroWithZeroKicks) {
    match::GamePlayer player(1, core::TeamEnum::BLUE, match::PlayerTypeEnum::LOCAL_PLAYER);
    // The two counts differ, so swapped labels would be noticed.
    player.KickingCount = 3;
    player.KickedCount = 2;
    panel->SetKickInfo(&player);
    EXPECT_EQ(kicks->GetText(), "3");
    EXPECT_EQ(kicked->GetText(), "2");
    EXPECT_EQ(panel->CurrentTeamInfo, core::TeamEnum::BLUE);
    panel->SetKickInfo(nullptr);  // nothing changes
    EXPECT_EQ(kicks->GetText(), "3");
    EXPECT_EQ(panel->CurrentTeamInfo, core::TeamEnum::BLUE);

    panel->SetInitSeconds(300);
    panel->Play();
    Seconds(2);
    // Reset while the clock is running: it must stop the count and also forget the 300 initial
    // seconds, or the next Play() would show 05:00.
    panel->Reset();
    EXPECT_EQ(time->GetText(), "00:00");
    EXPECT_EQ(kicks->GetText(), "0");
    EXPECT_EQ(kicked->GetText(), "0");
    EXPECT_FALSE(counter->IsCounting());
    panel->Play();
    EXPECT_EQ(time->GetText(), "00:00");
    Seconds(1);
    EXPECT_EQ(time->GetText(), "00:01");
}

}  // namespace
}  // namespace gallop::game_ui
