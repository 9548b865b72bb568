/*
 * Chooses the address to connect to: the override in the app's shared state, then the stored host
 * and port, then the settings passed in. Nothing is cached here, so each Resolve asks those
 * sources again. A stored host and port stand or fall together: if Parse refuses the pair, both
 * give way to the fallback.
 */
#include "rooms/server_preference.h"

#include <stdexcept>
#include <string>

#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "framework/log_utils.h"
#include "framework/player_prefs_utils.h"
#include "rooms/server_settings.h"

namespace gallop::rooms {
namespace {

using Prefs = framework::PlayerPrefsUtils;

// Hands out a reference, so the assignment in SetOverride changes the app's own state and not a
// copy.
std::optional<ServerAddress>& OverrideSlot() {
    return engine::App::Require().SharedState().Get<std::optional<ServerAddress>>(
        ServerPreference::OVERRIDE_STATE);
}

}  // namespace

ServerAddress ServerPreference::Load(const ServerSettings& settings) {
    const ServerAddress fallback{settings.Host, settings.Port};
    const std::string host = Prefs::LoadString(PREF_SERVER_HOST, "");
    // The host decides whether anything is stored; without one, a stored port is not even read.
    if (host.empty()) {
        return fallback;
    }
    const int port = Prefs::LoadInt(PREF_SERVER_PORT, settings.Port);
    try {
        // The same rules as typed addresses, so a hand-edited store cannot smuggle in a host
        // the connection would choke on.
        const bool v6 = host.find(':') != std::string::npos;
        // ToString's form is rebuilt here because Save keeps the host without brackets: "::1" and
        // 7350 become "[::1]:7350".
        return ServerAddress::Parse((v6 ? "[" + host + "]" : host) + ":" + std::to_string(port));
    } catch (const std::invalid_argument& error) {
        framework::LogUtils::Warning(LOG_TAG,
                                     std::string("stored server ignored: ") + error.what());
        return fallback;
    }
}

void ServerPreference::Save(const ServerAddress& address) {
    Prefs::SaveString(PREF_SERVER_HOST, address.Host);
    Prefs::SaveInt(PREF_SERVER_PORT, address.Port);
}

void ServerPreference::Clear() {
    Prefs::DeleteSave(PREF_SERVER_HOST);
    Prefs::DeleteSave(PREF_SERVER_PORT);
    Prefs::Save();
}

void ServerPreference::SetOverride(std::optional<ServerAddress> address) {
    if (address) {
        framework::LogUtils::Log(LOG_TAG, "Server for this run: " + address->ToString());
    }
    // Moves the value out, so the log line above has to come first. An empty optional removes the
    // override, and Resolve goes back to Load.
    OverrideSlot() = std::move(address);
}

std::optional<ServerAddress> ServerPreference::Override() {
    return OverrideSlot();
}

ServerAddress ServerPreference::Resolve(const ServerSettings& settings) {
    if (const std::optional<ServerAddress> chosen = Override()) {
        return *chosen;
    }
    return Load(settings);
}

}  // namespace gallop::rooms
