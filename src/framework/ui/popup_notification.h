#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine::ui {
class CanvasGroup;
class Text;
}  // namespace gallop::engine::ui

namespace gallop::framework::ui {

// A short notice whose showing, holding and removal is the caller's animation; it starts
// transparent and only carries the message.
class PopupNotification : public engine::Component {
  public:
    engine::ui::Text* TxtMessage() const;
    void SetTxtMessage(engine::ui::Text* text);
    engine::ui::CanvasGroup* CanvasGroup() const;

    void SetMessage(const std::string& message);

  protected:
    void Awake() override;

  private:
    engine::Ref<engine::ui::Text> txtMessage;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
};

}  // namespace gallop::framework::ui
