/*
 * Connects the popup's text field to the room-code reader and turns a submit into either a message
 * or an OnCodeSubmitted event. Edits go through UpperCase, which rewrites the field and clears the
 * message. Submit works on the field's current text, so it can also be called directly, without
 * the field's own submit signal.
 */
#include "rooms/popup_join_code.h"

#include "engine/localisation/localization.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "framework/log_utils.h"
#include "rooms/room_code.h"

namespace gallop::rooms {

void PopupJoinCode::OnCreated() {
    BaseAnimationPopup::OnCreated();
    if (engine::ui::InputField* field = inputField.Get()) {
        submit = field->onSubmit.Connect([this](const std::string&) { Submit(); });
        changed =
            field->onValueChanged.Connect([this](const std::string& text) { UpperCase(text); });
        shown = OnPanelShown.Connect([this] {
            if (engine::ui::InputField* shownField = inputField.Get()) {
                shownField->ActivateInputField();
            }
        });
    }
}

void PopupJoinCode::UpperCase(const std::string& text) {
    std::string upper = text;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            // 'k' is 10 past 'a' and becomes 'K', 10 past 'A'. Digits and non-ASCII bytes stay as
            // they are.
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    if (upper != text) {
        if (engine::ui::InputField* field = inputField.Get()) {
            // Set without notifying, so the rewrite does not come back into this handler through
            // onValueChanged.
            field->SetTextWithoutNotify(upper);
        }
    }
    // A new attempt: the last refusal no longer applies.
    if (engine::ui::Text* message = txtMessage.Get()) {
        message->SetText("");
    }
}

const char* PopupJoinCode::ProblemTerm(std::string_view typed) {
    switch (RoomCode::Read(typed).problem) {
        case RoomCode::Problem::NONE:
            return "";
        case RoomCode::Problem::EMPTY:
            return "msg_code_empty";
        case RoomCode::Problem::BAD_CHARACTER:
            return "msg_code_bad_character";
        case RoomCode::Problem::TOO_SHORT:
        case RoomCode::Problem::TOO_LONG:
            return "msg_code_length";
    }
    // The switch handles each enumerator; only a value outside them gets here.
    return "msg_code_length";
}

void PopupJoinCode::Submit() {
    const engine::ui::InputField* field = inputField.Get();
    // Without a field the text is empty, which Read reports as EMPTY, so the player still gets a
    // message.
    const std::string typed = field != nullptr ? field->GetText() : std::string();
    const RoomCode::Typed read = RoomCode::Read(typed);
    if (read.problem != RoomCode::Problem::NONE) {
        framework::LogUtils::Log(LOG_TAG, "Refused code: " + typed);
        ShowError(engine::Localization::Get(ProblemTerm(typed)));
        return;
    }
    if (engine::ui::Text* message = txtMessage.Get()) {
        message->SetText("");
    }
    framework::LogUtils::Log(LOG_TAG, "Join by code: " + read.code);
    // Read fills the code only when there is no problem, so listeners get the normalised code:
    // "k7p 3qx" arrives as "K7P3QX".
    OnCodeSubmitted.Invoke(read.code);
}

void PopupJoinCode::ShowError(const std::string& message) {
    if (engine::ui::Text* text = txtMessage.Get()) {
        text->SetText(message);
    }
}

}  // namespace gallop::rooms
