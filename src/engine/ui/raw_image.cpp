/*
 * Draws its rectangle as a single textured quad, passing the texture rectangle on unchanged and
 * taking clip, alpha and object id from the draw context.
 */
#include "engine/ui/raw_image.h"

#include "engine/ui/draw_context.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect_transform.h"

namespace gallop::engine::ui {

void RawImage::Populate(DrawList& list, const DrawContext& context) {
    const Rect& r = GetRectTransform().GetRect();
    DrawList::Quad quad;
    // Corners run bottom-left, top-left, top-right, bottom-right, the same order as
    // RectTransform::GetWorldCorners.
    quad.corners = {context.ToScreen({r.x, r.y}), context.ToScreen({r.x, r.y + r.height}),
                    context.ToScreen({r.x + r.width, r.y + r.height}),
                    context.ToScreen({r.x + r.width, r.y})};
    quad.textureId = textureId;
    quad.uv = uvRect;
    quad.color = EffectiveColor(context.alpha);
    quad.clip = context.clip;
    quad.clipped = context.clipped;
    quad.objectId = context.objectId;
    list.AddQuad(quad);
}

}  // namespace gallop::engine::ui
