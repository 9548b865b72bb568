/*
 * Turns an image into textured quads for the draw list. Populate takes one of two paths: a SLICED
 * image whose sprite has a border becomes up to nine quads, and anything else becomes one quad,
 * first fitted to the sprite's proportions and then cropped by the fill. Both paths end in
 * AddQuad, which maps the corners to the screen and adds colour and clipping. Aspect and fill
 * settings have no effect on the sliced path.
 */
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
    // With both anchors at one point, the size delta is the whole size and not an addition to a
    // stretched span.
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

void Image::AddQuad(DrawList& list, const DrawContext& context, const Rect& r,
                    const Rect& uv) const {
    DrawList::Quad quad;
    quad.corners = {context.ToScreen({r.x, r.y}), context.ToScreen({r.x, r.y + r.height}),
                    context.ToScreen({r.x + r.width, r.y + r.height}),
                    context.ToScreen({r.x + r.width, r.y})};
    const Sprite* active = ActiveSprite();
    if (active != nullptr)
        quad.textureId = active->TextureId();
    quad.uv = uv;
    quad.color = EffectiveColor(context.alpha);
    quad.clip = context.clip;
    quad.clipped = context.clipped;
    quad.objectId = context.objectId;
    list.AddQuad(quad);
}

void Image::PopulateSliced(DrawList& list, const DrawContext& context, const Sprite& active) {
    const Rect r = GetRectTransform().GetRect();
    // The border is used as left, bottom, right, top in x, y, z, w, measured in sprite pixels.
    const glm::vec4 border = active.Border();
    // A rectangle smaller than the two borders shrinks them alike, so the corners never
    // overlap or turn inside out.
    const float sx = border.x + border.z > r.width && border.x + border.z > 0.0f
                         ? r.width / (border.x + border.z)
                         : 1.0f;
    const float sy = border.y + border.w > r.height && border.y + border.w > 0.0f
                         ? r.height / (border.y + border.w)
                         : 1.0f;
    // Four cut lines per axis bound three columns and three rows. With borders 20 and 40 in a
    // width of 30, sx is 0.5 and the cuts fall at 0, 10, 10 and 30, so the centre column is empty.
    const float xs[4] = {r.x, r.x + border.x * sx, r.x + r.width - border.z * sx, r.x + r.width};
    const float ys[4] = {r.y, r.y + border.y * sy, r.y + r.height - border.w * sy, r.y + r.height};
    const Rect uv = active.Uv();
    // Texture units per sprite pixel. The texture cuts use the unscaled border, so corners shrunk
    // by sx or sy still show their whole artwork.
    const float du = uv.width / active.Size().x;
    const float dv = uv.height / active.Size().y;
    const float us[4] = {uv.x, uv.x + border.x * du, uv.x + uv.width - border.z * du,
                         uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + border.y * dv, uv.y + uv.height - border.w * dv,
                         uv.y + uv.height};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect part{xs[column], ys[row], xs[column + 1] - xs[column],
                            ys[row + 1] - ys[row]};
            // A border side of zero, or a centre squeezed away, leaves an empty part that needs no
            // quad.
            if (part.width <= 0.0f || part.height <= 0.0f)
                continue;
            AddQuad(list, context, part,
                    {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]});
        }
    }
}

void Image::Populate(DrawList& list, const DrawContext& context) {
    Rect r = GetRectTransform().GetRect();
    const Sprite* active = ActiveSprite();
    if (type == Type::SLICED && active != nullptr && active->HasBorder()) {
        PopulateSliced(list, context, *active);
        return;
    }
    if (preserveAspect && active != nullptr && active->Size().x > 0.0f && active->Size().y > 0.0f) {
        const float spriteAspect = active->Size().x / active->Size().y;
        // A rectangle wider than the sprite's shape loses width, any other loses height, and the
        // rest is split evenly on both sides. A square sprite in 200 by 100 gets width 100 and
        // moves right by 50. The height test keeps the division from dividing by zero.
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
        // These references let one block crop either axis, and cropping the texture by the same
        // share keeps the picture from being squeezed.
        float& position = horizontal ? r.x : r.y;
        float& size = horizontal ? r.width : r.height;
        float& uvPosition = horizontal ? uv.x : uv.y;
        float& uvSize = horizontal ? uv.width : uv.height;
        if (fillReversed) {
            // The shift needs the full size, so it comes before the scaling below. At width 200
            // and fill 0.25, the start moves by 150 and the width becomes 50.
            position += size * (1.0f - fillAmount);
            uvPosition += uvSize * (1.0f - fillAmount);
        }
        size *= fillAmount;
        uvSize *= fillAmount;
    }
    AddQuad(list, context, r, uv);
}

}  // namespace gallop::engine::ui
