#pragma once

#include <string_view>

#include "engine/base/event_types.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::framework::ui {

class AnimFadeCanvasGroup;

// The dimming layer behind a dialog: fades in when it starts (autoShow), fades out on Hide and
// then destroys itself (autoDestroy). Show and Hide do not change `visible`; SetVisibility does.
class DimBackground : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "DimBackground";

    AnimFadeCanvasGroup* Fader() const;
    void SetFader(AnimFadeCanvasGroup* fader);
    bool Visible() const { return visible; }

    void Show();
    void Hide();
    void SetVisibility(bool visibility);

    bool autoShow = true;
    bool autoDestroy = true;
    engine::VoidEvent OnShown;
    engine::VoidEvent OnHide;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Ref<AnimFadeCanvasGroup> fader;
    bool visible = false;
};

}  // namespace gallop::framework::ui
