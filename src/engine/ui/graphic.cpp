#include "engine/ui/graphic.h"

#include "engine/scene_object.h"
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

Color Graphic::EffectiveColor(float alpha) const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
}

}  // namespace gallop::engine::ui
