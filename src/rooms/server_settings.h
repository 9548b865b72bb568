#pragma once

#include <cstdint>
#include <string>

namespace gallop::engine {
inline namespace assets {
class AssetReader;
}
}  // namespace gallop::engine

namespace gallop::rooms {

// The settings asset "ServerSettings": where the room service is. With the embedded server
// on, the game hosts the service itself on loopback at the port (or joins the one another
// game on this machine already hosts there); otherwise it connects to Host:Port.
struct ServerSettings {
    static constexpr const char* ASSET_NAME = "ServerSettings";

    std::string Host = "127.0.0.1";
    std::uint16_t Port = 7350;
    bool UseEmbeddedServer = true;
    // Empty: the application's version string.
    std::string AppVersion;

    static ServerSettings Read(const engine::AssetReader& reader);
};

}  // namespace gallop::rooms
