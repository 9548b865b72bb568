/*
 * Lets the player edit, store or forget the address of the game server. Reload fills the fields
 * from the stored preference, with the asset's settings as the fallback, both on creation and
 * after Reset. Save runs the typed text through ProblemTerm first; a refusal shows a message and
 * keeps the popup open, while success stores the address, raises OnSaved and hides the popup.
 */
#include "menu/popup_server_settings.h"

#include <optional>

#include "engine/app/app.h"
#include "engine/assets/asset_store.h"
#include "engine/localisation/localization.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "framework/log_utils.h"
#include "rooms/server_address.h"
#include "rooms/server_preference.h"

namespace gallop::menu {
namespace {

constexpr engine::Color ERROR_INK{0.72f, 0.16f, 0.12f, 1.0f};
constexpr engine::Color DONE_INK{0.13f, 0.50f, 0.22f, 1.0f};

// "[::1]" as well as "::1": brackets are how an IPv6 host is written beside a port.
std::string Unbracketed(std::string_view host) {
    // The length test comes first because front() needs a character and size() - 2 must not wrap.
    // "[]" becomes empty.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    return std::string(host);
}

std::string Trimmed(std::string_view text) {
    // Blanks inside the text stay. For two spaces, "host" and a tab, first is 2 and last is 5, so
    // four characters are kept.
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

void PopupServerSettings::OnCreated() {
    BaseAnimationPopup::OnCreated();
    Reload();
}

rooms::ServerSettings PopupServerSettings::Asset() const {
    const auto loaded = engine::App::Require().Assets().Load<rooms::ServerSettings>(
        rooms::ServerSettings::ASSET_NAME);
    // When the asset does not load, default-constructed settings stand in, so callers need no
    // check.
    return loaded ? *loaded : rooms::ServerSettings{};
}

void PopupServerSettings::Reload() {
    const rooms::ServerAddress address = rooms::ServerPreference::Load(Asset());
    if (engine::ui::InputField* host = hostField.Get()) {
        host->SetText(address.Host);
    }
    if (engine::ui::InputField* port = portField.Get()) {
        port->SetText(std::to_string(address.Port));
    }
    if (engine::ui::Text* text = txtOverride.Get()) {
        const std::optional<rooms::ServerAddress> chosen = rooms::ServerPreference::Override();
        // With no override the line is set to empty text, which clears what an earlier Reload
        // wrote.
        text->SetText(chosen ? engine::Localization::Get("server_settings_override") + " " +
                                   chosen->ToString()
                             : std::string());
    }
}

const char* PopupServerSettings::ProblemTerm(std::string_view host, std::string_view port) {
    // Trimming has to come first: in " [::1] " the brackets are not at the ends until the blanks
    // are gone.
    const std::string written = Unbracketed(Trimmed(host));
    if (written.empty()) {
        return "msg_server_host_empty";
    }
    if (!rooms::ServerAddress::IsValidHost(written)) {
        return "msg_server_host_invalid";
    }
    if (!rooms::ServerAddress::ParsePort(Trimmed(port))) {
        return "msg_server_port_invalid";
    }
    return "";
}

void PopupServerSettings::Save() {
    // A missing field reads as empty text, so a missing host field is refused as an empty host.
    const std::string host = hostField ? hostField->GetText() : std::string();
    const std::string port = portField ? portField->GetText() : std::string();
    const std::string problem = ProblemTerm(host, port);
    if (!problem.empty()) {
        framework::LogUtils::Log(LOG_TAG, "Refused: " + host + " " + port);
        SetMessage(engine::Localization::Get(problem), true);
        return;
    }
    // ProblemTerm has already parsed this same trimmed port, which is why the result can be
    // dereferenced unchecked. Keep the trimming and unbracketing here the same as there.
    const rooms::ServerAddress address{Unbracketed(Trimmed(host)),
                                       *rooms::ServerAddress::ParsePort(Trimmed(port))};
    rooms::ServerPreference::Save(address);
    framework::LogUtils::Log(LOG_TAG, "Saved: " + address.ToString());
    // Listeners run after the address is stored, so they can load the new one.
    OnSaved.Invoke();
    Hide();
}

void PopupServerSettings::Reset() {
    rooms::ServerPreference::Clear();
    framework::LogUtils::Log(LOG_TAG, "Reset to the default server");
    // Has to follow Clear, or the fields would show the setting being forgotten.
    Reload();
    SetMessage(engine::Localization::Get("msg_server_reset"), false);
}

void PopupServerSettings::SetMessage(const std::string& text, bool error) {
    if (engine::ui::Text* message = txtMessage.Get()) {
        message->SetColor(error ? ERROR_INK : DONE_INK);
        message->SetText(text);
    }
}

}  // namespace gallop::menu
