#pragma once

#include <string>
#include <string_view>

#include "engine/base/event_types.h"
#include "engine/base/ref.h"
#include "framework/ui/game/base_animation_popup.h"
#include "rooms/server_settings.h"

namespace gallop::engine::ui {
class InputField;
class Text;
}  // namespace gallop::engine::ui

namespace gallop::menu {

// The server setting: which room service online play connects to, as a host and a port kept
// in the preference store (rooms::ServerPreference). Opens on the stored setting, or the
// "ServerSettings" asset's address when none is stored. Save checks both fields (a host name,
// an IPv4 address or an IPv6 address, brackets allowed; a port 1-65535) and says on the popup
// what is wrong, or stores them and closes; Reset forgets the setting and shows the asset's
// address again. A `--server` given for this run is named on the popup: it still wins until
// the game is started again.
class PopupServerSettings : public framework::ui::game::BaseAnimationPopup {
  public:
    static constexpr std::string_view LOG_TAG = "PopupServerSettings";
    static constexpr std::size_t HOST_CHARACTER_LIMIT = 253 + 2;
    static constexpr std::size_t PORT_CHARACTER_LIMIT = 5;

    void Save();
    void Reset();
    // Fills the fields with where online play connects when no run's override applies.
    void Reload();
    // The term that says what is wrong with the typed host and port, or "" when both are good.
    static const char* ProblemTerm(std::string_view host, std::string_view port);

    engine::Ref<engine::ui::InputField> hostField;
    engine::Ref<engine::ui::InputField> portField;
    engine::Ref<engine::ui::Text> txtMessage;
    engine::Ref<engine::ui::Text> txtOverride;
    engine::VoidEvent OnSaved;

  protected:
    void OnCreated() override;

  private:
    rooms::ServerSettings Asset() const;
    void SetMessage(const std::string& text, bool error);
};

}  // namespace gallop::menu
