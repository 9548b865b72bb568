#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"

namespace gallop::engine {
inline namespace assets {
class AssetReader;
}
}  // namespace gallop::engine

namespace gallop::rooms {

// The rooms' one-shot sounds (settings asset "RoomSoundData"): each field names a clip of the
// app's AudioClipLibrary, such as "Sounds/PlayerJoin".
struct RoomSoundData {
    static constexpr const char* NAME = "RoomSoundData";

    std::shared_ptr<const engine::AudioClip> SoundPlayerJoin, SoundPlayerOut, SoundClickNormal,
        SoundClickEpic;

    // Resolves the names through the current app's clip library; an unknown name is an asset
    // error naming the field.
    static RoomSoundData Read(const engine::AssetReader& reader);
};

}  // namespace gallop::rooms
