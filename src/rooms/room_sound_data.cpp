#include "rooms/room_sound_data.h"

#include <string>
#include <string_view>

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_reader.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_clip_library.h"

namespace gallop::rooms {
namespace {

std::shared_ptr<const engine::AudioClip> ReadClip(const engine::AssetReader& reader,
                                                  engine::AudioClipLibrary& library,
                                                  std::string_view field) {
    const auto name = reader.Get<std::string>(field);
    auto clip = library.Find(name);
    if (!clip) {
        const std::string where =
            reader.Path().empty() ? std::string(field) : reader.Path() + "." + std::string(field);
        throw engine::AssetError(where + ": unknown audio clip '" + name + "'");
    }
    return clip;
}

}  // namespace

RoomSoundData RoomSoundData::Read(const engine::AssetReader& reader) {
    auto& library =
        engine::Resources::Shared<engine::AudioClipLibrary>(engine::AudioClipLibrary::NAME);
    RoomSoundData data;
    data.SoundPlayerJoin = ReadClip(reader, library, "SoundPlayerJoin");
    data.SoundPlayerOut = ReadClip(reader, library, "SoundPlayerOut");
    data.SoundClickNormal = ReadClip(reader, library, "SoundClickNormal");
    data.SoundClickEpic = ReadClip(reader, library, "SoundClickEpic");
    return data;
}

}  // namespace gallop::rooms
