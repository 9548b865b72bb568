/*
 * Shows a match clock and two kick counts, taking the time from a TimeCounter on the same object.
 * Awake finds the counter and connects its tick to UpdateTimeText, so Play, Stop and Reset reach
 * the clock only after that. Text changes go through Show, which skips a text that is not wired;
 * without a counter the time reads 0.
 */
#include "game_ui/time_panel.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "framework/log_utils.h"
#include "framework/string_utils.h"
#include "game_ui/time_counter.h"
#include "match/game_player.h"

namespace gallop::game_ui {

void TimePanel::SetTexts(const Texts& texts) {
    txtTime = engine::Ref<engine::ui::Text>(texts.TxtTime);
    txtKickCount = engine::Ref<engine::ui::Text>(texts.TxtKickCount);
    txtKickedCount = engine::Ref<engine::ui::Text>(texts.TxtKickedCount);
}

TimeCounter* TimePanel::GetTimeCounter() const {
    return timeCounter.Get();
}

void TimePanel::Awake() {
    timeCounter = engine::Ref<TimeCounter>(GetComponent<TimeCounter>());
    if (TimeCounter* counter = timeCounter.Get()) {
        // The tick comes before the counter changes its value, so a count from 5 draws 5 first,
        // not 6.
        tickConnection = counter->OnTimeTick.Connect([this] { UpdateTimeText(); });
    } else {
        framework::LogUtils::Error(LOG_TAG, "no TimeCounter on '" + Object().Path() + "'");
    }
}

void TimePanel::Show(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.Get())
        t->SetText(value);
}

void TimePanel::UpdateTimeText() {
    Show(txtTime, TimeText());
}

void TimePanel::Play() {
    if (TimeCounter* counter = timeCounter.Get())
        counter->CountToInfinite();
}

void TimePanel::Stop() {
    if (TimeCounter* counter = timeCounter.Get())
        counter->Stop();
}

void TimePanel::Reset() {
    if (TimeCounter* counter = timeCounter.Get()) {
        counter->Reset();
        // Clearing the start value makes the next Play begin at 0 instead of at the last
        // SetInitSeconds.
        counter->InitSeconds = 0;
    }
    // Drawn directly, because resetting the counter raises no tick.
    Show(txtTime, framework::StringUtils::FormatMinutesSecond(0));
    SetKickCount(0);
    SetKickedCount(0);
}

// Sets where the next Play starts and previews it, so 90 shows as 01:30. A count already running
// keeps its own value and overwrites the preview at its next tick.
void TimePanel::SetInitSeconds(int initSeconds) {
    if (TimeCounter* counter = timeCounter.Get())
        counter->InitSeconds = initSeconds;
    Show(txtTime, framework::StringUtils::FormatMinutesSecond(initSeconds));
}

// A null player leaves the counts and CurrentTeamInfo as they were.
void TimePanel::SetKickInfo(const match::GamePlayer* player) {
    if (player == nullptr)
        return;
    SetKickCount(player->KickingCount);
    SetKickedCount(player->KickedCount);
    CurrentTeamInfo = player->team;
}

void TimePanel::SetKickCount(int kickCount) {
    Show(txtKickCount, std::to_string(kickCount));
}
void TimePanel::SetKickedCount(int kickedCount) {
    Show(txtKickedCount, std::to_string(kickedCount));
}

// Between ticks of an up-count this is one second ahead of the drawn text: once 10 is shown, the
// counter already holds 11.
std::string TimePanel::TimeText() const {
    const TimeCounter* counter = timeCounter.Get();
    return framework::StringUtils::FormatMinutesSecond(counter != nullptr ? counter->Value() : 0);
}

float TimePanel::TimeSeconds() const {
    const TimeCounter* counter = timeCounter.Get();
    return counter != nullptr ? counter->Seconds() : 0.0f;
}

}  // namespace gallop::game_ui
