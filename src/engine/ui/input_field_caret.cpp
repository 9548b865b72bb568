/*
 * Draws a focused field's selection, or its caret when nothing is selected, as one quad over the
 * full height of this graphic's rectangle. The x positions are asked of the field at each draw and
 * are in the text's space, so both rectangles have to match.
 */
#include "engine/ui/input_field_caret.h"

#include "engine/ui/draw_context.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"

namespace gallop::engine::ui {

InputField* InputFieldCaret::Field() const {
    return field.Get();
}
void InputFieldCaret::SetField(InputField* value) {
    field = Ref<InputField>(value);
}

void InputFieldCaret::Populate(DrawList& list, const DrawContext& context) {
    InputField* owner = field.Get();
    if (owner == nullptr || !owner->IsFocused())
        return;
    const Rect& r = GetRectTransform().GetRect();
    const auto quad = [&](float x0, float x1, const Color& color) {
        DrawList::Quad q;
        q.corners = {context.ToScreen({x0, r.y}), context.ToScreen({x0, r.y + r.height}),
                     context.ToScreen({x1, r.y + r.height}), context.ToScreen({x1, r.y})};
        // The canvas alpha is applied here, so the caret passes 1.0 to EffectiveColor; passing
        // context.alpha there too would turn 0.5 into 0.25.
        q.color = Color{color.r, color.g, color.b, color.a * context.alpha};
        q.clip = context.clip;
        q.clipped = context.clipped;
        q.objectId = context.objectId;
        list.AddQuad(q);
    };
    if (owner->SelectionStart() != owner->SelectionEnd()) {
        quad(owner->SelectionStartX(), owner->SelectionEndX(), selectionColor);
    } else if (owner->CaretVisible()) {
        const float x = owner->CaretX();
        quad(x, x + CARET_WIDTH, EffectiveColor(1.0f));
    }
}

}  // namespace gallop::engine::ui
