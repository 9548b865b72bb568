#pragma once

#include <cstddef>
#include <string>

#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/ui/keyboard_handler.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/selectable.h"

namespace gallop::engine::ui {

class Graphic;
class Text;

// Single-line text entry. A press focuses it and puts the caret at the nearest letter boundary
// (the event system then feeds it keys and typed text each frame); typing inserts at the caret or
// replaces the selection; Backspace and Delete remove a code point or the selection; Left/Right
// move the caret (with Shift they extend the selection), Home/End jump, Ctrl+A selects all; Return
// submits and ends editing; losing focus ends editing. Positions count Unicode code points, never
// bytes, so Vietnamese names edit letter by letter; invalid UTF-8 given to SetText is replaced.
// characterLimit (0: none) counts code points. The text component shows the text plainly
// (rich text off); the hint graphic shows while the text is empty.
class InputField : public Selectable, public PointerHandler, public KeyboardHandler {
  public:
    // The caret shows and hides for this long each (real time), shown at once after any edit.
    static constexpr double CARET_BLINK_HALF_PERIOD = 0.5;

    const std::string& GetText() const { return text; }
    // Cut to the limit; raises onValueChanged when the text changes.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    std::size_t CharacterLimit() const { return characterLimit; }
    void SetCharacterLimit(std::size_t limit);

    Text* TextComponent() const;
    void SetTextComponent(Text* component);
    Graphic* HintGraphic() const;
    void SetHintGraphic(Graphic* graphic);

    std::size_t CaretPosition() const { return caret; }
    void SetCaretPosition(std::size_t position);
    // [SelectionStart, SelectionEnd) in code points; empty when they are equal.
    std::size_t SelectionStart() const { return std::min(caret, anchor); }
    std::size_t SelectionEnd() const { return std::max(caret, anchor); }
    void SelectAll();
    bool IsFocused() const { return focused; }
    // Focused and in the shown half of the blink.
    bool CaretVisible() const;
    // Focuses through the event system.
    void ActivateInputField();
    void DeactivateInputField();

    // Where the caret and selection are, in the text component's space (for the caret
    // graphic); x positions of the caret and of the selection's two ends.
    float CaretX();
    float SelectionStartX();
    float SelectionEndX();

    unsigned PointerEvents() const override { return DOWN; }
    void OnPointerDown(const PointerEventData& data) override;
    bool CanFocus() const override { return IsInteractable(); }
    void OnFocus() override;
    void OnBlur() override;
    void OnKeyboard(const InputState& input) override;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSubmit;

  protected:
    void Update() override;

  private:
    void Insert(std::u32string_view typed);
    void DeleteSelection();
    void Commit(std::u32string value, bool notify);
    void Refresh();
    void RestartBlink();
    float XAt(std::size_t position);

    std::u32string codepoints;
    std::string text;
    std::size_t characterLimit = 0;
    std::size_t caret = 0;
    std::size_t anchor = 0;
    bool focused = false;
    double blinkStart = 0.0;
    Ref<Text> textComponent;
    Ref<Graphic> hintGraphic;
};

}  // namespace gallop::engine::ui
