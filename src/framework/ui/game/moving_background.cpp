/*
 * Scrolls a raw image by shifting its UV rectangle and sizes it once against its parent. Awake
 * collects the references and applies the first UV rectangle, Start sets the size, and Update
 * advances the offset. Sizing waits for Start because it needs the parent's laid-out rectangle.
 */
#include "framework/ui/game/moving_background.h"

#include <cmath>

#include "engine/app/time.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"

namespace gallop::framework::ui::game {

void MovingBackground::Awake() {
    _rectTransform =
        engine::Ref<engine::ui::RectTransform>(GetComponent<engine::ui::RectTransform>());
    if (engine::ui::RectTransform* rect = _rectTransform.Get()) {
        _parentRectTransform = engine::Ref<engine::ui::RectTransform>(rect->ParentRectTransform());
    }
    _image = engine::Ref<engine::ui::RawImage>(GetComponent<engine::ui::RawImage>());
    Apply();
}

void MovingBackground::Start() {
    engine::ui::RectTransform* rect = _rectTransform.Get();
    const engine::ui::RectTransform* parent = _parentRectTransform.Get();
    if (rect == nullptr || parent == nullptr)
        return;
    // Started before its canvas first laid the tree out: settle the layout now.
    if (parent->GetRect().width == 0.0f && parent->GetRect().height == 0.0f) {
        if (engine::ui::Canvas* canvas = engine::ui::Canvas::RootCanvasOf(Object()))
            canvas->Rebuild();
    }
    const engine::Rect& p = parent->GetRect();
    // A parent of 300 by 400 gives sqrt(90000 + 160000) = 500 for both sides.
    const float side = std::sqrt(p.width * p.width + p.height * p.height);
    // With both anchors on one point, the size delta is the whole size and not an addition to a
    // stretched one.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta({side, side});
}

void MovingBackground::Update() {
    // Unscaled time keeps the scroll independent of the game's time scale. A scroll of 0.1 adds
    // 0.05 to the offset in half a second.
    offset += scroll * engine::Time::UnscaledDeltaTime();
    Apply();
}

void MovingBackground::Apply() {
    if (engine::ui::RawImage* image = _image.Get()) {
        image->SetUvRect({offset.x, offset.y, repeatCount.x, repeatCount.y});
    }
}

}  // namespace gallop::framework::ui::game
