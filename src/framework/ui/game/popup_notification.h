#pragma once

#include "framework/ui/popup_notification.h"

namespace gallop::framework::ui::game {

// The game's short notice: its showing, holding and removal is the caller's animation (the
// game screen's notification animation); it starts transparent and only carries the message.
// It behaves as the framework family's notice, as a type of its own so that the game screen
// finds its notice and not a menu's.
class PopupNotification : public framework::ui::PopupNotification {};

}  // namespace gallop::framework::ui::game
