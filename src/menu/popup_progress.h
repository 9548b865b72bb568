#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/color.h"
#include "engine/base/event_types.h"
#include "engine/base/ref.h"
#include "framework/ui/game/base_animation_popup.h"

namespace gallop::engine {
inline namespace animation {
class Animator;
}
}  // namespace gallop::engine
namespace gallop::engine::ui {
class Image;
class Sprite;
class Text;
}  // namespace gallop::engine::ui

namespace gallop::menu {

// A popup with a turning icon, a message and one button, for work the player waits on (the
// connection to the room service). The button only raises OnBtnOkClickEvent: whoever opened the
// popup decides whether it closes.
class PopupProgress : public framework::ui::game::BaseAnimationPopup {
  public:
    static constexpr std::string_view LOG_TAG = "PopupProgress";

    void SetTitle(const std::string& text);
    void SetMessage(const std::string& text);
    void SetBtnText(const std::string& text);
    void OnBtnOkClicked();
    // Stops the turning and shows the sprite upright in place of the icon's own.
    void OverrideMessageIcon(std::shared_ptr<const engine::ui::Sprite> sprite);
    void UseIconNetworkError();
    // The message in the error colour.
    void ErrorMessage(const std::string& text);

    std::shared_ptr<const engine::ui::Sprite> spriteIconNetworkError;
    engine::Color colorTextError{0.85f, 0.2f, 0.18f, 1.0f};
    engine::Ref<engine::ui::Text> txtTitle;
    engine::Ref<engine::ui::Text> txtMessage;
    engine::Ref<engine::ui::Text> txtBtnOk;
    engine::Ref<engine::ui::Image> IconLoading;
    engine::Ref<engine::Animator> IconAnimation;
    engine::VoidEvent OnBtnOkClickEvent;
};

}  // namespace gallop::menu
