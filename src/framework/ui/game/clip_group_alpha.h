#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine::ui {
class CanvasGroup;
}

namespace gallop::framework::ui::game {

// Lets a popup's clip animation fade parts of it: each binding copies a float channel of the
// Animator on the same object into a group's opacity, every frame the animator has written
// it. Clips key only transforms and channels, so the "Show" and "Hide" clips fade the dim and
// the content through channels.
class ClipGroupAlpha : public engine::Component {
  public:
    void Bind(std::string channel, engine::ui::CanvasGroup* group);

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    struct Binding {
        std::string channel;
        engine::Ref<engine::ui::CanvasGroup> group;
    };
    void Apply();

    std::vector<Binding> bindings;
};

}  // namespace gallop::framework::ui::game
