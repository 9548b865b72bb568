/*
 * Waits one frame after Start, then replaces the panel's vertical offsets with the configured
 * margins. Awake must have stored the rectangle first.
 */
#include "framework/ui/safe_area_vertical_margin_modifier.h"

#include "engine/routine/wait.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/safe_area_utils.h"

namespace gallop::framework::ui {

void SafeAreaVerticalMarginModifier::Awake() {
    rectTransform =
        engine::Ref<engine::ui::RectTransform>(GetComponent<engine::ui::RectTransform>());
}

void SafeAreaVerticalMarginModifier::Start() {
    StartRoutine(ApplyNextFrame(this));
}

engine::Routine SafeAreaVerticalMarginModifier::ApplyNextFrame(
    SafeAreaVerticalMarginModifier* self) {
    engine::Wait frame = engine::Wait::NextFrame();
    co_await frame;
    self->Apply();
}

void SafeAreaVerticalMarginModifier::Apply() {
    engine::ui::RectTransform* rect = rectTransform.Get();
    // Applied() stays false when this returns early, and no later attempt follows.
    if (rect == nullptr || !SafeAreaUtils::HasSafeAreaDistanceVertical())
        return;
    // The top offset is negated because a positive one would push the edge outwards; x is carried
    // over, so horizontal offsets survive.
    rect->SetOffsetMax({rect->OffsetMax().x, -modifiedMarginTop});
    rect->SetOffsetMin({rect->OffsetMin().x, modifiedMarginBottom});
    applied = true;
}

}  // namespace gallop::framework::ui
