#pragma once

#include <string>
#include <string_view>

#include "engine/base/connection.h"
#include "engine/base/event_types.h"
#include "engine/base/ref.h"
#include "framework/ui/game/base_animation_popup.h"

namespace gallop::engine::ui {
class InputField;
class Text;
}  // namespace gallop::engine::ui

namespace gallop::rooms {

// Joins a private room by the code its host reads out. The field shows what is typed in upper
// case; Join (or Return) reads it as a code, spaces left out: anything else than a whole code
// of the code's letters is refused on the popup itself, and a code is raised through
// OnCodeSubmitted. The lobby answers on the popup (ShowError) when the service refuses the
// join, and hides the popup once the room is joined.
class PopupJoinCode : public framework::ui::game::BaseAnimationPopup {
  public:
    static constexpr std::string_view LOG_TAG = "PopupJoinCode";
    // Room for a code typed in groups with spaces.
    static constexpr std::size_t CHARACTER_LIMIT = 12;

    void Submit();
    void ShowError(const std::string& message);
    // The term that says what is wrong with the typed text, or "" for a code.
    static const char* ProblemTerm(std::string_view typed);

    engine::Ref<engine::ui::InputField> inputField;
    engine::Ref<engine::ui::Text> txtMessage;
    engine::StringEvent OnCodeSubmitted;

  protected:
    void OnCreated() override;

  private:
    void UpperCase(const std::string& text);

    engine::Connection submit;
    engine::Connection changed;
    engine::Connection shown;
};

}  // namespace gallop::rooms
