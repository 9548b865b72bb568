/*
 * Creates a popup from a template under a chosen parent and names it after the template. The
 * parent is settled before anything is created, so a failed search leaves no stray object behind.
 */
#include "framework/ui/popup_opener.h"

#include <vector>

#include "engine/app/app.h"
#include "engine/scene/object_store.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "framework/log_utils.h"
#include "framework/resource_utils.h"

namespace gallop::framework::ui {

// Passing null returns Open to its canvas search.
void PopupOpener::SetPopupParent(engine::SceneObject* parent) {
    popupParent = engine::Ref<engine::SceneObject>(parent);
}

engine::SceneObject* PopupOpener::Open() {
    engine::SceneObject* parent = popupParent.Get();
    if (parent == nullptr) {
        // The first root canvas in creation order, whatever its sorting order.
        for (engine::ui::Canvas* canvas : GetApp().Objects().FindComponents<engine::ui::Canvas>()) {
            // Nested canvases and inactive ones are passed over. The canvas found is not stored,
            // so each Open without a set parent searches again.
            if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) {
                parent = &canvas->Object();
                break;
            }
        }
        if (parent == nullptr) {
            LogUtils::Error(LOG_TAG, "no canvas to open '" + popupTemplate + "' in");
            return nullptr;
        }
    }
    engine::SceneObject* popup = ResourceUtils::CreateObjectFromTemplate(popupTemplate, parent);
    if (popup != nullptr) {
        // Keeps what follows the last slash: "ui/popups/Settings" becomes "Settings", and a path
        // without a slash is used whole.
        const std::size_t slash = popupTemplate.rfind('/');
        popup->SetName(slash == std::string::npos ? popupTemplate
                                                  : popupTemplate.substr(slash + 1));
    }
    return popup;
}

}  // namespace gallop::framework::ui
