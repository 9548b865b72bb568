/*
 * Fills the sound fields by passing the reader and a field name to the shared clip library, which
 * does the lookup.
 */
#include "board/tarn_audio_data.h"

#include "engine/assets/asset_reader.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_clip_library.h"

namespace gallop::board {

TarnAudioData TarnAudioData::Read(const engine::AssetReader& reader) {
    // Held by reference, so the reads below go through the one shared library.
    auto& library =
        engine::Resources::Shared<engine::AudioClipLibrary>(engine::AudioClipLibrary::NAME);
    TarnAudioData data;
    // Each string is a key in the asset, so renaming one means changing the asset too.
    data.soundStartGame = library.Read(reader, "soundStartGame");
    data.soundGameWin = library.Read(reader, "soundGameWin");
    data.soundResetBoard = library.Read(reader, "soundResetBoard");
    data.audioHorseRun1 = library.Read(reader, "audioHorseRun1");
    data.audioHorseRun2 = library.Read(reader, "audioHorseRun2");
    data.audioHorseStart = library.Read(reader, "audioHorseStart");
    data.audioHorseKick = library.Read(reader, "audioHorseKick");
    data.audioHorseFinishStep = library.Read(reader, "audioHorseFinishStep");
    return data;
}

}  // namespace gallop::board
