#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/color.h"
#include "engine/base/event_types.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine::ui {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace gallop::engine::ui

namespace gallop::rooms {

// The room's ready / start button. It never changes its own state when clicked: it reports
// the wish (OnReadyStateChanged with the opposite of `ready`) and the room answers with
// StateReady, StateUnready or a start. The room's master sees "start"; the others toggle
// between "ready" and "unready".
class ButtonReady : public engine::Component {
  public:
    static constexpr std::string_view TERM_START = "btn_start";
    static constexpr std::string_view TERM_UNREADY = "btn_unready";
    static constexpr std::string_view TERM_READY = "btn_ready";

    void ResetStates();
    void UpdateStates();
    void UpdateClickableState();
    void StateReady();
    void StateUnready();
    void OnBtnReadyClicked();
    // Direct setters: a fixed text (no term) and the background's own sprite.
    void SetText(const std::string& text);
    void SetBackground(std::shared_ptr<const engine::ui::Sprite> sprite);

    bool Ready() const { return ready; }
    bool Clickable() const { return clickable; }
    void SetClickable(bool value);
    bool MasterClient() const { return masterClient; }
    void SetMasterClient(bool value);

    std::shared_ptr<const engine::ui::Sprite> spriteReady, spriteNotReady, spriteDisabled;
    engine::Color colorTextDisabled{1.0f, 1.0f, 1.0f, 0.6f};
    engine::Ref<engine::ui::Image> ImgBtnReady;
    engine::Ref<engine::ui::Text> TxtButton;
    engine::Ref<engine::ui::Button> button;
    engine::BoolEvent OnReadyStateChanged;

  private:
    void SetTerm(std::string_view term);

    bool ready = false;
    bool clickable = true;
    bool masterClient = false;
};

}  // namespace gallop::rooms
