/*
 * Binds three template names to LobbyPanel's build functions and the RoomItemSprites settings to
 * their reader; Register hands a freshly built manifest to the app.
 */
#include "rooms/lobby_manifest.h"

#include "engine/assets/asset_reader.h"
#include "engine/assets/manifest.h"
#include "rooms/lobby_panel.h"
#include "rooms/room_item_sprites.h"

namespace gallop::rooms {

engine::Manifest LobbyManifest::Build() {
    engine::Manifest manifest(NAME);
    // LobbyPanel stores these same constants in the lobby, so both sides agree on the names.
    manifest.Template(LobbyPanel::ROOM_ITEM_TEMPLATE, &LobbyPanel::BuildRoomItem)
        .Template(LobbyPanel::NOTIFICATION_TEMPLATE, &LobbyPanel::BuildNotification)
        .Template(LobbyPanel::JOIN_CODE_TEMPLATE, &LobbyPanel::BuildJoinCode)
        .Settings<RoomItemSprites>(RoomItemSprites::NAME, [](const engine::AssetReader& reader) {
            return RoomItemSprites::Read(reader);
        });
    return manifest;
}

void LobbyManifest::Register(engine::App& app) {
    Build().Register(app);
}

}  // namespace gallop::rooms
