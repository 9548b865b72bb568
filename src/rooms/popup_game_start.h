#pragma once

#include "engine/base/connection.h"
#include "engine/base/event_types.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine::ui {
class Text;
}
namespace gallop::game_ui {
class TimeCounter;
}

namespace gallop::rooms {

// The countdown every device of an online room shows once the master has started: the
// seconds left in TxtSeconds, then OnCountdownDone one second after 0 was shown.
class PopupGameStart : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> TxtSeconds;
    engine::Ref<game_ui::TimeCounter> TimeCounter;
    engine::VoidEvent OnCountdownDone;

  protected:
    void Start() override;

  private:
    engine::Connection counted;
    engine::Connection ticked;
};

}  // namespace gallop::rooms
