#pragma once

#include "engine/base/event_types.h"
#include "engine/scene/component.h"

namespace gallop::framework::ui::game {

// The game's popup: shown when it starts (autoShow), OnPanelShown and OnPanelHide, and
// destroyed at once after hiding (autoDestroy). Subclasses hook creation and start through
// OnCreated and OnStarted.
class BasePopup : public engine::Component {
  public:
    // Activates the object and raises OnPanelShown.
    virtual void Show();
    // Raises OnPanelHide, then destroys the object when autoDestroy.
    virtual void Hide();

    bool autoShow = true;
    bool autoDestroy = true;
    engine::VoidEvent OnPanelShown;
    engine::VoidEvent OnPanelHide;

  protected:
    virtual void OnCreated() {}
    virtual void OnStarted();
    void Awake() final { OnCreated(); }
    void Start() final { OnStarted(); }
};

}  // namespace gallop::framework::ui::game
