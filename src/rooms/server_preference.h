#pragma once

#include <optional>
#include <string_view>

#include "rooms/server_address.h"

namespace gallop::rooms {

struct ServerSettings;

// Which room service the lobby connects to. The first of these that names one wins: this
// run's command line (`gallop --server HOST:PORT`), the menu setting kept in the preference
// store, and the "ServerSettings" asset (loopback at the embedded service's port unless the
// asset says otherwise).
class ServerPreference {
  public:
    static constexpr std::string_view LOG_TAG = "ServerPreference";
    static constexpr std::string_view PREF_SERVER_HOST = "serverHost";
    static constexpr std::string_view PREF_SERVER_PORT = "serverPort";
    // The app's shared state that holds this run's override.
    static constexpr const char* OVERRIDE_STATE = "ServerOverride";

    // The menu setting, or the asset's address when none is stored. A stored value that is
    // not an address (edited by hand) reads as the asset's, with a warning.
    static ServerAddress Load(const ServerSettings& settings);
    static void Save(const ServerAddress& address);
    // Back to the asset's address.
    static void Clear();

    // For the current app's run only; never stored.
    static void SetOverride(std::optional<ServerAddress> address);
    static std::optional<ServerAddress> Override();

    // Where to connect now.
    static ServerAddress Resolve(const ServerSettings& settings);
};

}  // namespace gallop::rooms
