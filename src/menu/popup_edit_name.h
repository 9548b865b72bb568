#pragma once

#include <string>
#include <string_view>

#include "engine/base/connection.h"
#include "engine/base/event_types.h"
#include "engine/base/ref.h"
#include "framework/ui/game/base_animation_popup.h"

namespace gallop::engine::ui {
class InputField;
}

namespace gallop::menu {

// Edits the profile name. Its OK button (and Return in the field) applies the name: an empty
// one is refused with a shake of the field and the popup stays; any other is taken as typed
// (spaces and all, in any script; a length limit is the field's setting) and raised through
// OnNameApplied before the popup hides. The field takes the keyboard once the popup is shown.
class PopupEditName : public framework::ui::game::BaseAnimationPopup {
  public:
    static constexpr std::string_view LOG_TAG = "PopupEditName";
    // The shake: up to this scale with an in-out elastic easing, then back.
    static constexpr float SHAKE_SCALE = 1.05f;
    static constexpr float SHAKE_UP_SECONDS = 0.25f;
    static constexpr float SHAKE_BACK_SECONDS = 0.1f;

    void ApplyPlayerName();
    void SetName(const std::string& name);

    engine::Ref<engine::ui::InputField> inputField;
    engine::StringEvent OnNameApplied;

  protected:
    void OnCreated() override;

  private:
    void Shake();

    engine::Connection submit;
    engine::Connection shown;
};

}  // namespace gallop::menu
