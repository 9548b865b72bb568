/*
 * Prepares the shared room client and chooses the server it connects to, starts level loads for
 * the room, and turns event codes into log text. The client is fully configured before any Connect
 * call. The server is chosen in a fixed order: a service this game already hosts, then the
 * embedded one, then the resolved address.
 */
#include "rooms/photon_network_utils.h"

#include "engine/app/app.h"
#include "engine/assets/asset_store.h"
#include "engine/platform/platform.h"
#include "framework/log_utils.h"
#include "net/network.h"
#include "net/room_client.h"
#include "rooms/embedded_server.h"
#include "rooms/pun_constants.h"
#include "rooms/server_preference.h"
#include "rooms/server_settings.h"

namespace gallop::rooms {

bool PhotonNetworkUtils::ConnectUsingSettings(const std::string& playerNickname) {
    engine::App& app = engine::App::Require();
    const auto loaded = app.Assets().Load<ServerSettings>(ServerSettings::ASSET_NAME);
    // When the asset doesn't load, default-constructed settings stand in, so the connection is
    // still attempted.
    const ServerSettings settings = loaded ? *loaded : ServerSettings{};

    net::RoomClient& client = net::Network::Client();
    client.SetGameVersion(settings.AppVersion.empty() ? engine::Platform::Version()
                                                      : settings.AppVersion);
    client.SetNickName(playerNickname);
    client.SetAutomaticallySyncScene(true);
    client.SetEnableCloseConnection(true);
    framework::LogUtils::Log(LOG_TAG,
                             "ConnectUsingSettings with AppVersion: " + client.AppVersion());

    // Hosting for the network, this game is its own server's first player.
    if (const std::optional<std::uint16_t> hosted = EmbeddedServer::HostedPort()) {
        // This branch returns before ServerPreference is consulted, so while hosting, a preferred
        // address has no effect.
        framework::LogUtils::Log(
            LOG_TAG, "Connecting to the hosted service at 127.0.0.1:" + std::to_string(*hosted));
        return client.Connect("127.0.0.1", *hosted);
    }
    // The embedded service answers for this computer at the asset's port: any address naming
    // that starts it (or finds the one another game here hosts); any other goes out as named.
    const ServerAddress address = ServerPreference::Resolve(settings);
    // All three conditions must hold. With an asset port of 7000, loopback at 7000 uses the
    // embedded service, while loopback at 7001 is dialled as named.
    if (settings.UseEmbeddedServer && address.IsLoopback() && address.Port == settings.Port) {
        // Connect must use the port returned here, since it may differ from the one asked for.
        const std::uint16_t port = EmbeddedServer::EnsureRunning(settings.Port);
        framework::LogUtils::Log(
            LOG_TAG, "Connecting to the embedded service at 127.0.0.1:" + std::to_string(port));
        return client.Connect("127.0.0.1", port);
    }
    framework::LogUtils::Log(LOG_TAG, "Connecting to " + address.ToString());
    return client.Connect(address.Host, address.Port);
}

void PhotonNetworkUtils::LoadLevel(const std::string& sceneName) {
    net::RoomClient& client = net::Network::Client();
    // On any other client the call does nothing and logs nothing.
    if (client.IsMasterClient()) {
        client.LoadLevel(sceneName);
    }
}

std::string PhotonNetworkUtils::TranslateEventCode(int code) {
    switch (code) {
        case PunConstants::EVENT_CODE_START_GAME:
            return "EVENT_CODE_START_GAME";
        case PunConstants::EVENT_CODE_READY:
            return "EVENT_CODE_READY";
        case PunConstants::EVENT_CODE_SEND_CHAT_ITEM:
            return "EVENT_CODE_SEND_CHAT_ITEM";
        case PunConstants::EVENT_CODE_CLOSE_CONNECTION:
            return "EVENT_CODE_CLOSE_CONNECTION";
        case PunConstants::EVENT_CODE_PROPERTIES_CHANGED:
            return "EVENT_CODE_PROPERTIES_CHANGED";
        default:
            // A code that matches no case is returned as its decimal digits, so the log still
            // shows which one it was.
            return std::to_string(code);
    }
}

}  // namespace gallop::rooms
