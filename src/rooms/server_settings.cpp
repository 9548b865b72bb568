/*
 * Fills a ServerSettings from an asset, offering the struct's own initial value as the default for
 * each field.
 */
#include "rooms/server_settings.h"

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_reader.h"

namespace gallop::rooms {

ServerSettings ServerSettings::Read(const engine::AssetReader& reader) {
    ServerSettings settings;
    settings.Host = reader.Get<std::string>("Host", settings.Host);
    // Kept as int until the range is checked: narrowed first, 65537 would pass as 1. Zero is
    // accepted here, though ServerAddress::Parse refuses it.
    const int port = reader.Get<int>("Port", settings.Port);
    if (port < 0 || port > 65535) {
        throw engine::AssetError(reader.Path() + ".Port: " + std::to_string(port) +
                                 " is not a port number");
    }
    settings.Port = static_cast<std::uint16_t>(port);
    settings.UseEmbeddedServer = reader.Get<bool>("UseEmbeddedServer", settings.UseEmbeddedServer);
    settings.AppVersion = reader.Get<std::string>("AppVersion", settings.AppVersion);
    return settings;
}

}  // namespace gallop::rooms
