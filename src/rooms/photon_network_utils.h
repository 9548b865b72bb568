#pragma once

#include <cstdint>
#include <string>

namespace gallop::rooms {

// How the app configures the room-service client, loads the game level for the whole room
// and names event codes in logs.
class PhotonNetworkUtils {
  public:
    static constexpr const char* LOG_TAG = "PhotonNetworkUtils";

    // Game version, nickname, scene sync on, closing others' connections allowed; then
    // connects to the server ServerPreference names, with the "ServerSettings" asset as its
    // default (starting the embedded service when the address is this computer at the asset's
    // port and the asset says so; RoomsManifest registers the asset, and without it the
    // defaults apply, logged).
    static bool ConnectUsingSettings(const std::string& playerNickname);
    // Only the room's master loads; the others follow through the scene sync.
    static void LoadLevel(const std::string& sceneName);
    static std::string TranslateEventCode(int code);
};

}  // namespace gallop::rooms
