/*
 * Binds the rooms' template and asset names to the functions that build or read them; each
 * Register call builds a fresh manifest and hands it straight to the app.
 */
#include "rooms/rooms_room_manifest.h"

#include "engine/assets/manifest.h"
#include "rooms/room_sound_data.h"
#include "rooms/room_templates.h"

namespace gallop::rooms {

engine::Manifest RoomsRoomManifest::Build() {
    engine::Manifest manifest(NAME);
    manifest.Template(RoomTemplates::NOTIFICATION, &RoomTemplates::BuildNotification)
        .Template(RoomTemplates::GAME_START, &RoomTemplates::BuildGameStart)
        .Settings<RoomSoundData>(RoomSoundData::NAME, &RoomSoundData::Read);
    return manifest;
}

void RoomsRoomManifest::Register(engine::App& app) {
    Build().Register(app);
}

}  // namespace gallop::rooms
