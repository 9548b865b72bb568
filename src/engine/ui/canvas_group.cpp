/*
 * Keeps a group's settings, announces the component to RectTransform while it exists, and answers
 * whether controls may be used.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace gallop::engine::ui {

void CanvasGroup::Awake() {
    RectTransform::Register(*this);
}
void CanvasGroup::OnDestroy() {
    RectTransform::Unregister(*this);
}

void CanvasGroup::SetAlpha(float value) {
    alpha = std::clamp(value, 0.0f, 1.0f);
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        const CanvasGroup* group = t->Object().GetComponent<CanvasGroup>();
        // A group's own interactable is tested before it can end the walk, so a group that ignores
        // its parents still switches off its own controls, while groups above it have no say.
        if (group != nullptr && group->Enabled()) {
            if (!group->interactable)
                return false;
            if (group->ignoreParentGroups)
                return true;
        }
    }
    return true;
}

}  // namespace gallop::engine::ui
