#pragma once

#include <memory>

#include "engine/base/connection.h"
#include "engine/base/event_types.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/sprite.h"

namespace gallop::engine::ui {
class Button;
class Image;
}  // namespace gallop::engine::ui

namespace gallop::framework::ui {

// An on/off switch that shows spriteOn or spriteOff as its image's override sprite. Its own
// button's click toggles it (bound when created). InitState never raises OnStateChanged;
// SetState and a click always do.
class ToggleButton : public engine::Component {
  public:
    engine::ui::Image* Image() const;
    void SetImage(engine::ui::Image* image);
    engine::ui::Button* Button() const;
    void SetButton(engine::ui::Button* button);
    bool IsOn() const { return isOn; }

    void InitState(bool on);
    void SetState(bool on);
    void OnBtnClicked();

    std::shared_ptr<const engine::ui::Sprite> spriteOff;
    std::shared_ptr<const engine::ui::Sprite> spriteOn;
    engine::BoolEvent OnStateChanged;

  protected:
    void Awake() override;

  private:
    void ApplySprite();

    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::Button> button;
    engine::Connection click;
    bool isOn = false;
};

}  // namespace gallop::framework::ui
