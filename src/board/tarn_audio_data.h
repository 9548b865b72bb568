#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"

namespace gallop::engine {
inline namespace assets {
class AssetReader;
}
}  // namespace gallop::engine

namespace gallop::board {

// The in-game sounds (asset "TarnAudioData"): each field names a clip of the app's
// AudioClipLibrary, such as "Sounds/Kick".
struct TarnAudioData {
    static constexpr const char* NAME = "TarnAudioData";

    std::shared_ptr<const engine::AudioClip> soundStartGame, soundGameWin, soundResetBoard,
        audioHorseRun1, audioHorseRun2, audioHorseStart, audioHorseKick, audioHorseFinishStep;

    // Resolves the names through the current app's clip library; an unknown name is an asset
    // error naming the field.
    static TarnAudioData Read(const engine::AssetReader& reader);
};

}  // namespace gallop::board
