#pragma once

#include "engine/base/event_types.h"
#include "engine/scene/component.h"

namespace gallop::framework::ui {

// The framework's popup: created from a template, shows itself when it starts (autoShow),
// raises OnPopupShown and OnPopupHide, and destroys its object after hiding (autoDestroy).
// Subclasses hook creation and start through OnCreated and OnStarted and animate Show/Hide.
class AbstractPopup : public engine::Component {
  public:
    virtual void Show();
    virtual void Hide();

    bool autoShow = true;
    bool autoDestroy = true;
    engine::VoidEvent OnPopupShown;
    engine::VoidEvent OnPopupHide;

  protected:
    virtual void OnCreated() {}
    virtual void OnStarted();
    void Awake() final { OnCreated(); }
    void Start() final { OnStarted(); }
};

}  // namespace gallop::framework::ui
