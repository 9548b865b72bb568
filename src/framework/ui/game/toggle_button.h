#pragma once

#include <memory>

#include "engine/base/event_types.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/sprite.h"

namespace gallop::engine::ui {
class Image;
}

namespace gallop::framework::ui::game {

// The game's on/off switch: shows spriteOn or spriteOff as the override sprite of
// TargetSwapImage. Its button's click is bound to OnBtnClicked by the scene. InitState never
// raises OnStateChanged; SetState and a click always do.
class ToggleButton : public engine::Component {
  public:
    engine::ui::Image* TargetSwapImage() const;
    void SetTargetSwapImage(engine::ui::Image* image);
    bool IsOn() const { return isOn; }

    void InitState(bool on);
    void SetState(bool on);
    void OnBtnClicked();

    std::shared_ptr<const engine::ui::Sprite> spriteOn;
    std::shared_ptr<const engine::ui::Sprite> spriteOff;
    engine::BoolEvent OnStateChanged;

  private:
    engine::Ref<engine::ui::Image> targetSwapImage;
    bool isOn = false;
};

}  // namespace gallop::framework::ui::game
