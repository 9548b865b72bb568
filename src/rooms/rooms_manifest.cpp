#include "rooms/rooms_manifest.h"

#include "engine/assets/manifest.h"
#include "rooms/server_settings.h"

namespace gallop::rooms {

engine::Manifest RoomsManifest::Build() {
    engine::Manifest manifest(NAME);
    manifest.Settings<ServerSettings>(ServerSettings::ASSET_NAME, &ServerSettings::Read);
    return manifest;
}

void RoomsManifest::Register(engine::App& app) {
    Build().Register(app);
}

}  // namespace gallop::rooms
