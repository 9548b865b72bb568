#pragma once

#include "engine/tween/sequence_handle.h"

namespace gallop::framework::ui {
class PopupNotification;
}

namespace gallop::game_ui {

// The game screen's tween helpers: the notification's rise, hold and fade (also used by the
// rooms and the lobby), and the length of sliding the side UI away at the finish. The
// notification runs in real time, so it plays on while an offline pause freezes the game.
class Animations {
  public:
    static constexpr float DurationHideUIFinishGame = 1.0f;

    static constexpr float NOTIFICATION_STEP = 1.0f / 3.0f;
    static constexpr float NOTIFICATION_RISE = 75.0f;
    static constexpr float NOTIFICATION_LONG = 3.0f;
    static constexpr float NOTIFICATION_SHORT = 1.25f;

    // Fades in while rising 75 units, holds for showDuration, rises 75 more while fading
    // out, then destroys the popup's object; all after showDelay when it is positive.
    static engine::SequenceHandle AnimShowPopupNotification(
        framework::ui::PopupNotification& popupNotification, float showDuration, float showDelay);
    static engine::SequenceHandle AnimShowPopupNotificationLong(
        framework::ui::PopupNotification& popupNotification);
    static engine::SequenceHandle AnimShowPopupNotificationShort(
        framework::ui::PopupNotification& popupNotification);
};

}  // namespace gallop::game_ui
