#include "board/tarn_audio_data.h"

#include <string>
#include <string_view>

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_reader.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_clip_library.h"

namespace gallop::board {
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

TarnAudioData TarnAudioData::Read(const engine::AssetReader& reader) {
    auto& library =
        engine::Resources::Shared<engine::AudioClipLibrary>(engine::AudioClipLibrary::NAME);
    TarnAudioData data;
    data.soundStartGame = ReadClip(reader, library, "soundStartGame");
    data.soundGameWin = ReadClip(reader, library, "soundGameWin");
    data.soundResetBoard = ReadClip(reader, library, "soundResetBoard");
    data.audioHorseRun1 = ReadClip(reader, library, "audioHorseRun1");
    data.audioHorseRun2 = ReadClip(reader, library, "audioHorseRun2");
    data.audioHorseStart = ReadClip(reader, library, "audioHorseStart");
    data.audioHorseKick = ReadClip(reader, library, "audioHorseKick");
    data.audioHorseFinishStep = ReadClip(reader, library, "audioHorseFinishStep");
    return data;
}

}  // namespace gallop::board
