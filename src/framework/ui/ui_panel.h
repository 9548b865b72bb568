#pragma once

#include <string_view>

#include "engine/base/event_types.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::framework::ui {

class AnimFadeCanvasGroup;

// A full-screen panel that lives in its scene and only fades. `visible` is the visibility last
// asked for, set at once even when the fade is delayed. Without a fader only SetVisibility
// works; Show and Hide then just set the flag and warn.
class UIPanel : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "UIPanel";

    AnimFadeCanvasGroup* Fader() const;
    // Set before the panel is created (in its template); taken from the same object when unset.
    void SetFader(AnimFadeCanvasGroup* fader);
    bool Visible() const { return visible; }

    void Show(float delay = 0.0f);
    void Hide(float delay = 0.0f);
    void SetVisibility(bool visibility);
    void OnPanelShown();
    void OnPanelHide();

    bool initialVisible = false;
    bool autoShowOnStart = false;
    bool autoDestroyOnHide = false;
    engine::VoidEvent OnShown;
    engine::VoidEvent OnHide;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Fade(bool visibility, float delay);

    engine::Ref<AnimFadeCanvasGroup> fader;
    bool visible = false;
};

}  // namespace gallop::framework::ui
