#include "engine/ui/image.h"

#include <algorithm>

#include "engine/ui/draw_context.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect_transform.h"

namespace gallop::engine::ui {

const Sprite* Image::ActiveSprite() const {
    return overrideSprite ? overrideSprite.get() : sprite.get();
}

void Image::SetNativeSize() {
    const Sprite* active = ActiveSprite();
    if (active == nullptr)
        return;
    RectTransform& rect = GetRectTransform();
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta(active->Size());
}

float Image::PreferredWidth() {
    const Sprite* active = ActiveSprite();
    return active != nullptr ? active->Size().x : -1.0f;
}

float Image::PreferredHeight(float) {
    const Sprite* active = ActiveSprite();
    return active != nullptr ? active->Size().y : -1.0f;
}

void Image::SetFillAmount(float value) {
    fillAmount = std::clamp(value, 0.0f, 1.0f);
}

void Image::Populate(DrawList& list, const DrawContext& context) {
    Rect r = GetRectTransform().GetRect();
    const Sprite* active = ActiveSprite();
    if (preserveAspect && active != nullptr && active->Size().x > 0.0f && active->Size().y > 0.0f) {
        const float spriteAspect = active->Size().x / active->Size().y;
        if (r.height > 0.0f && r.width / r.height > spriteAspect) {
            const float width = r.height * spriteAspect;
            r.x += (r.width - width) * 0.5f;
            r.width = width;
        } else if (spriteAspect > 0.0f) {
            const float height = r.width / spriteAspect;
            r.y += (r.height - height) * 0.5f;
            r.height = height;
        }
    }
    Rect uv = active != nullptr ? active->Uv() : Rect{0.0f, 0.0f, 1.0f, 1.0f};
    if (fillMethod != FillMethod::NONE) {
        if (fillAmount <= 0.0f)
            return;
        const bool horizontal = fillMethod == FillMethod::HORIZONTAL;
        float& position = horizontal ? r.x : r.y;
        float& size = horizontal ? r.width : r.height;
        float& uvPosition = horizontal ? uv.x : uv.y;
        float& uvSize = horizontal ? uv.width : uv.height;
        if (fillReversed) {
            position += size * (1.0f - fillAmount);
            uvPosition += uvSize * (1.0f - fillAmount);
        }
        size *= fillAmount;
        uvSize *= fillAmount;
    }
    DrawList::Quad quad;
    quad.corners = {context.ToScreen({r.x, r.y}), context.ToScreen({r.x, r.y + r.height}),
                    context.ToScreen({r.x + r.width, r.y + r.height}),
                    context.ToScreen({r.x + r.width, r.y})};
    if (active != nullptr)
        quad.textureId = active->TextureId();
    quad.uv = uv;
    quad.color = EffectiveColor(context.alpha);
    quad.clip = context.clip;
    quad.clipped = context.clipped;
    quad.objectId = context.objectId;
    list.AddQuad(quad);
}

}  // namespace gallop::engine::ui
