/*
 * Takes a name from the input field, refuses an empty one and passes on any other. OnCreated
 * connects the field's submit event and the popup's shown event, and does neither when inputField
 * is unset by then. ApplyPlayerName ends in a shake with the popup still open, or in OnNameApplied
 * followed by hiding.
 */
#include "menu/popup_edit_name.h"

#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "engine/ui/input_field.h"
#include "framework/log_utils.h"

namespace gallop::menu {

void PopupEditName::OnCreated() {
    BaseAnimationPopup::OnCreated();
    if (engine::ui::InputField* field = inputField.Get()) {
        submit = field->onSubmit.Connect([this](const std::string&) { ApplyPlayerName(); });
        // Ready to type as soon as it is on screen.
        shown = OnPanelShown.Connect([this] {
            if (engine::ui::InputField* shownField = inputField.Get()) {
                shownField->ActivateInputField();
            }
        });
    }
}

void PopupEditName::SetName(const std::string& name) {
    if (engine::ui::InputField* field = inputField.Get()) {
        field->SetText(name);
    }
}

void PopupEditName::ApplyPlayerName() {
    engine::ui::InputField* field = inputField.Get();
    // A missing field counts as an empty name: it is refused with the warning, and Shake then
    // returns at once.
    const std::string name = field != nullptr ? field->GetText() : std::string();
    if (name.empty()) {
        framework::LogUtils::Warning(LOG_TAG, "Player Name must not be empty");
        Shake();
        return;
    }
    framework::LogUtils::Log(LOG_TAG, "Player Name Set: " + name);
    OnNameApplied.Invoke(name);
    Hide();
}

void PopupEditName::Shake() {
    engine::ui::InputField* field = inputField.Get();
    if (field == nullptr) {
        return;
    }
    engine::SceneObject& object = field->Object();
    // A second refusal restarts the shake from rest instead of stacking on the running one.
    engine::Tweens::Kill(object);
    // The killed tween may have stopped part-way, say at 1.03, so the scale is put back to 1
    // before the new sequence starts.
    object.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(object, {SHAKE_SCALE, SHAKE_SCALE, 1.0f}, SHAKE_UP_SECONDS)
                    .SetEase(engine::Ease::IN_OUT_ELASTIC))
        .Append(engine::Tweens::Scale(object, {1.0f, 1.0f, 1.0f}, SHAKE_BACK_SECONDS))
        .SetTarget(&object)
        .SetUnscaled();
}

}  // namespace gallop::menu
