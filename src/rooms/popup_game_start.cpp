/*
 * Runs the start countdown by wiring a TimeCounter to the seconds text and to OnCountdownDone.
 */
#include "rooms/popup_game_start.h"

#include "engine/ui/text.h"
#include "framework/string_utils.h"
#include "game_ui/time_counter.h"

namespace gallop::rooms {

void PopupGameStart::Start() {
    game_ui::TimeCounter* counter = TimeCounter.Get();
    // Without a counter the countdown counts as finished at once, so listeners must be connected
    // before Start runs.
    if (counter == nullptr) {
        OnCountdownDone.Invoke();
        return;
    }
    counted = counter->OnCountedToZero.Connect([this] { OnCountdownDone.Invoke(); });
    ticked = counter->OnTimeTick.Connect([this] {
        if (engine::ui::Text* text = TxtSeconds.Get()) {
            if (const game_ui::TimeCounter* timer = TimeCounter.Get()) {
                text->SetText(framework::StringUtils::FormatSeconds(timer->Seconds()));
            }
        }
    });
    // Both handlers are connected before this.
    counter->SetCurrentTime(counter->InitSeconds);
    counter->CountToZero();
}

}  // namespace gallop::rooms
