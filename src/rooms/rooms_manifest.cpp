#include "rooms/rooms_manifest.h"

#include "engine/assets/asset_reader.h"
#include "engine/assets/manifest.h"
#include "rooms/chat_data.h"
#include "rooms/server_settings.h"

namespace gallop::rooms {

engine::Manifest RoomsManifest::Build() {
    engine::Manifest manifest(NAME);
    manifest
        .Settings<ServerSettings>(ServerSettings::ASSET_NAME, &ServerSettings::Read)
        // Reads sprites from the texture library: load it after the content painted them.
        .Settings<ChatData>(ChatData::NAME, [](const engine::AssetReader& reader) {
            return ChatData::Read(reader);
        });
    return manifest;
}

void RoomsManifest::Register(engine::App& app) {
    Build().Register(app);
}

}  // namespace gallop::rooms
