#pragma once

#include "engine/base/color.h"
#include "engine/base/ref.h"
#include "engine/ui/graphic.h"

namespace gallop::engine::ui {

class InputField;

// Draws an input field's selection highlight and its blinking caret while it is focused. Lives on
// its own object laid over the field's text rectangle (same rectangle, drawn after the text), since
// an object has one graphic. Like any graphic without a control of its own, it ignores pointers.
class InputFieldCaret : public Graphic {
  public:
    static constexpr float CARET_WIDTH = 2.0f;

    InputField* Field() const;
    void SetField(InputField* field);
    const Color& SelectionColor() const { return selectionColor; }
    void SetSelectionColor(const Color& value) { selectionColor = value; }

    void Populate(DrawList& list, const DrawContext& context) override;

  private:
    Ref<InputField> field;
    Color selectionColor{0.66f, 0.81f, 1.0f, 0.75f};
};

}  // namespace gallop::engine::ui
