#pragma once

#include <string>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine {
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine

namespace gallop::framework::ui {

// Opens a popup template (by resource path) under popupParent, or under the first root
// canvas of the scene when none is set; meant to be bound to a button's click.
class PopupOpener : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "PopupOpener";

    void SetPopupParent(engine::SceneObject* parent);

    // The new popup, or null when the template or a parent is missing (logged).
    engine::SceneObject* Open();

    std::string popupTemplate;

  private:
    engine::Ref<engine::SceneObject> popupParent;
};

}  // namespace gallop::framework::ui
