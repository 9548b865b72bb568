/*
 * Fills the rooms' sounds by handing the asset's reader and a field name to the app's shared clip
 * library, once per sound; the strings must match the field names in the settings asset.
 */
#include "rooms/room_sound_data.h"

#include "engine/assets/asset_reader.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_clip_library.h"

namespace gallop::rooms {

RoomSoundData RoomSoundData::Read(const engine::AssetReader& reader) {
    auto& library =
        engine::Resources::Shared<engine::AudioClipLibrary>(engine::AudioClipLibrary::NAME);
    RoomSoundData data;
    data.SoundPlayerJoin = library.Read(reader, "SoundPlayerJoin");
    data.SoundPlayerOut = library.Read(reader, "SoundPlayerOut");
    data.SoundClickNormal = library.Read(reader, "SoundClickNormal");
    data.SoundClickEpic = library.Read(reader, "SoundClickEpic");
    return data;
}

}  // namespace gallop::rooms
