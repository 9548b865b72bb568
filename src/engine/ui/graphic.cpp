/*
 * Gives drawable components a rectangle to live in, a default answer to pointers and a final
 * colour. Awake and OnDestroy pair a registration with RectTransform. A pointer filter that was
 * set wins; otherwise a cached scan of the object's components decides.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace gallop::engine::ui {

void Graphic::Awake() {
    // A graphic always lives in a rectangle.
    if (Object().GetComponent<RectTransform>() == nullptr) {
        Object().AddComponent<RectTransform>();
    }
    RectTransform::Register(*this);
}

void Graphic::OnDestroy() {
    RectTransform::Unregister(*this);
}

RectTransform& Graphic::GetRectTransform() const {
    RectTransform* rect = Object().GetComponent<RectTransform>();
    if (rect == nullptr) {
        rect = &Object().AddComponent<RectTransform>();
    }
    return *rect;
}

PointerFilter Graphic::GetPointerFilter() const {
    if (pointerFilter)
        return *pointerFilter;
    return IsControlFace() ? PointerFilter::STOP : PointerFilter::IGNORE;
}

bool Graphic::IsControlFace() const {
    const auto& components = Object().Components();
    // The field starts at the largest size_t, which no real count matches, so the first call
    // scans. Destroyed components still count towards the size but are passed over as handlers.
    if (faceCheckedAt != components.size()) {
        faceCheckedAt = components.size();
        controlFace = std::any_of(components.begin(), components.end(), [](const auto& c) {
            return !c->IsDestroyed() && dynamic_cast<const PointerHandler*>(c.get()) != nullptr;
        });
    }
    return controlFace;
}

Color Graphic::EffectiveColor(float alpha) const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
}

}  // namespace gallop::engine::ui
