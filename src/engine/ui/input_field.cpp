/*
 * Edits one line of text, kept as code points for editing and as UTF-8 for display and events.
 * Every change to the text goes through Commit, which applies the limit, keeps caret and anchor in
 * range, refreshes the graphics and then notifies. Caret and anchor are the two ends of the
 * selection, and equal values mean there is none. Focus is asked of the event system, while
 * OnFocus and OnBlur keep the flag that blinking and Update read.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/clock.h"
#include "engine/input/input_state.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "engine/ui/text_generator.h"
#include "engine/ui/utf8.h"

namespace gallop::engine::ui {

Text* InputField::TextComponent() const {
    return textComponent.Get();
}
Graphic* InputField::HintGraphic() const {
    return hintGraphic.Get();
}

void InputField::SetTextComponent(Text* component) {
    textComponent = Ref<Text>(component);
    if (component != nullptr)
        component->SetRichText(false);  // typed '<' stays a '<'
    Refresh();
}

void InputField::SetHintGraphic(Graphic* graphic) {
    hintGraphic = Ref<Graphic>(graphic);
    Refresh();
}

void InputField::SetCharacterLimit(std::size_t limit) {
    characterLimit = limit;
    // Committing the current text again cuts it to a shorter limit, and listeners hear of it if
    // anything was lost.
    Commit(codepoints, true);
}

void InputField::SetText(std::string value) {
    Commit(Utf8::Decode(value), true);
}
void InputField::SetTextWithoutNotify(std::string value) {
    Commit(Utf8::Decode(value), false);
}

void InputField::Commit(std::u32string value, bool notify) {
    if (characterLimit > 0 && value.size() > characterLimit)
        value.resize(characterLimit);
    // Compared after the cut and before the move, while codepoints still holds the old text. With
    // limit 3 and "abc" in place, setting "abcd" is cut back to "abc" and raises nothing.
    const bool changed = value != codepoints;
    codepoints = std::move(value);
    text = Utf8::Encode(codepoints);
    caret = std::min(caret, codepoints.size());
    anchor = std::min(anchor, codepoints.size());
    Refresh();
    // Raised last, so a listener already sees the new text, a caret in range and refreshed
    // graphics.
    if (changed && notify)
        onValueChanged.Invoke(text);
}

void InputField::Refresh() {
    if (Text* component = textComponent.Get())
        component->SetText(text);
    if (Graphic* hint = hintGraphic.Get())
        hint->SetEnabled(codepoints.empty());
}

void InputField::SetCaretPosition(std::size_t position) {
    caret = anchor = std::min(position, codepoints.size());
}

void InputField::SelectAll() {
    anchor = 0;
    caret = codepoints.size();
}

void InputField::ActivateInputField() {
    if (EventSystem* events = EventSystem::Current())
        events->SetFocus(this);
}

void InputField::DeactivateInputField() {
    // The check on the focused handler keeps this call from taking the focus away from another
    // field.
    if (EventSystem* events = EventSystem::Current();
        events != nullptr && events->Focused() == this) {
        events->Blur();
    }
}

void InputField::OnPointerDown(const PointerEventData& data) {
    // Focus comes from the event system (which focuses first); the press places the caret at
    // the letter boundary nearest the pointer.
    if (!IsInteractable())
        return;
    Text* component = textComponent.Get();
    if (component == nullptr) {
        SetCaretPosition(codepoints.size());
        return;
    }
    const Canvas* canvas = Canvas::RootCanvasOf(Object());
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        component->GetRectTransform(), data.position,
        canvas != nullptr ? canvas->RenderCamera() : nullptr);
    // Without a local point the caret stays where it was, which is the end of the text if this
    // press has just focused the field.
    if (!local)
        return;
    const Rect& r = component->GetRectTransform().GetRect();
    const std::vector<float> positions =
        TextGenerator::CaretPositions(codepoints, component->MakeSettings(r.width, r.height));
    // The strict comparison gives a tie to the earlier boundary. With r.x 10, boundaries 0, 8 and
    // 20 and the pointer at 25, the distances are 15, 7 and 5, so the caret goes to 2.
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < positions.size(); ++i) {
        if (std::fabs(r.x + positions[i] - local->x) <
            std::fabs(r.x + positions[nearest] - local->x))
            nearest = i;
    }
    SetCaretPosition(nearest);
    RestartBlink();
}

void InputField::OnFocus() {
    focused = true;
    SetCaretPosition(codepoints.size());
    RestartBlink();
}

void InputField::RestartBlink() {
    blinkStart = GetApp().GetClock().UnscaledTime();
}

bool InputField::CaretVisible() const {
    if (!focused)
        return false;
    const double since = GetApp().GetClock().UnscaledTime() - blinkStart;
    // The remainder is the place within one full blink of 1.0 second: 1.3 seconds after a restart
    // gives 0.3 and shows the caret, 1.7 gives 0.7 and hides it.
    return std::fmod(since, 2.0 * CARET_BLINK_HALF_PERIOD) < CARET_BLINK_HALF_PERIOD;
}

void InputField::OnBlur() {
    // Raises onEndEdit at most once for each time the field gains focus. The flag is cleared
    // before the event, so listeners find the field no longer focused.
    if (!focused)
        return;
    focused = false;
    anchor = caret;
    onEndEdit.Invoke(text);
}

void InputField::Update() {
    Selectable::Update();
    // A field that stops being interactable while it is being edited gives up its focus here.
    if (focused && !IsInteractable())
        DeactivateInputField();
}

void InputField::DeleteSelection() {
    const std::size_t start = SelectionStart();
    const std::size_t end = SelectionEnd();
    std::u32string value = codepoints;
    value.erase(start, end - start);
    // Both ends move before Commit, so its clamping and its listeners work with the final caret.
    // The old range was read above because this line overwrites it.
    caret = anchor = start;
    Commit(std::move(value), true);
}

void InputField::Insert(std::u32string_view typed) {
    std::u32string accepted;
    for (const char32_t c : typed) {
        if (c >= 0x20 && c != 0x7F)
            accepted.push_back(c);  // one line: no control characters
    }
    // Input made of nothing but control characters leaves the selection untouched.
    if (accepted.empty())
        return;
    std::u32string value = codepoints;
    const std::size_t start = SelectionStart();
    value.erase(start, SelectionEnd() - start);
    if (characterLimit > 0) {
        // Room is counted after the selection is taken out, so a full field can still have text
        // replaced. With limit 5, "hello" and "ell" selected, typing "abcd" leaves "ho" with room
        // for 3, giving "habco" and the caret at 4.
        const std::size_t room = characterLimit > value.size() ? characterLimit - value.size() : 0;
        if (accepted.size() > room)
            accepted.resize(room);
    }
    value.insert(start, accepted);
    caret = anchor = start + accepted.size();
    Commit(std::move(value), true);
}

void InputField::OnKeyboard(const InputState& input) {
    // Any edit or caret move shows the caret at once.
    const std::size_t caretBefore = caret;
    const std::size_t anchorBefore = anchor;
    const std::u32string textBefore = codepoints;
    // The destructor compares on every way out, including the early return after a submit. It
    // refers to textBefore, which is declared earlier and so outlives it.
    struct BlinkOnChange {
        InputField& field;
        std::size_t caret;
        std::size_t anchor;
        const std::u32string& text;
        ~BlinkOnChange() {
            if (field.caret != caret || field.anchor != anchor || field.codepoints != text)
                field.RestartBlink();
        }
    } blink{*this, caretBefore, anchorBefore, textBefore};
    const bool shift = input.GetKey(Key::LEFT_SHIFT) || input.GetKey(Key::RIGHT_SHIFT);
    const bool control = input.GetKey(Key::LEFT_CONTROL) || input.GetKey(Key::RIGHT_CONTROL);
    // With Shift held the anchor stays behind, and the span between it and the caret becomes the
    // selection.
    const auto move = [&](std::size_t to) {
        caret = to;
        if (!shift)
            anchor = caret;
    };
    if (control && input.GetKeyDown(Key::A)) {
        SelectAll();
    } else if (!input.InputString().empty() && !control) {
        // The text stream already carries what the keys typed, including composed letters.
        const std::u32string typed = Utf8::Decode(input.InputString());
        std::u32string line;
        bool submitted = false;
        for (const char32_t c : typed) {
            // A line break in the stream submits what came before it and drops the rest. The
            // return further down skips the key checks, so a Return key reported in the same frame
            // does not submit twice.
            if (c == U'\n' || c == U'\r') {
                submitted = true;
                break;
            }
            line.push_back(c);
        }
        Insert(line);
        if (submitted) {
            onSubmit.Invoke(text);
            DeactivateInputField();
            return;
        }
    }
    if (input.GetKeyDown(Key::BACKSPACE)) {
        if (SelectionStart() != SelectionEnd()) {
            DeleteSelection();
        } else if (caret > 0) {
            // Selects the code point before the caret and deletes it as a selection: from caret 3,
            // the range 2 to 3 goes and the caret ends at 2.
            anchor = caret - 1;
            DeleteSelection();
        }
    }
    if (input.GetKeyDown(Key::DELETE_KEY)) {
        if (SelectionStart() != SelectionEnd()) {
            DeleteSelection();
        } else if (caret < codepoints.size()) {
            anchor = caret + 1;
            DeleteSelection();
        }
    }
    if (input.GetKeyDown(Key::LEFT)) {
        // Without Shift, a selection collapses to its left end and no further step is taken: caret
        // 5 with anchor 2 goes to 2, and Right would go to 5.
        move(!shift && SelectionStart() != SelectionEnd() ? SelectionStart()
             : caret > 0                                  ? caret - 1
                                                          : 0);
    }
    if (input.GetKeyDown(Key::RIGHT)) {
        move(!shift && SelectionStart() != SelectionEnd() ? SelectionEnd()
                                                          : std::min(caret + 1, codepoints.size()));
    }
    if (input.GetKeyDown(Key::HOME))
        move(0);
    if (input.GetKeyDown(Key::END))
        move(codepoints.size());
    if (input.GetKeyDown(Key::RETURN)) {
        onSubmit.Invoke(text);
        DeactivateInputField();
    } else if (input.GetKeyDown(Key::ESCAPE)) {
        DeactivateInputField();
    }
}

float InputField::XAt(std::size_t position) {
    Text* component = textComponent.Get();
    if (component == nullptr)
        return 0.0f;
    const Rect& r = component->GetRectTransform().GetRect();
    const std::vector<float> positions =
        TextGenerator::CaretPositions(codepoints, component->MakeSettings(r.width, r.height));
    // A position beyond the last boundary uses the last one. Adding r.x turns the offset within
    // the text into the rectangle's own space.
    return r.x + positions[std::min(position, positions.size() - 1)];
}

float InputField::CaretX() {
    return XAt(caret);
}
float InputField::SelectionStartX() {
    return XAt(SelectionStart());
}
float InputField::SelectionEndX() {
    return XAt(SelectionEnd());
}

}  // namespace gallop::engine::ui
