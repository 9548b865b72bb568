/*
 * Builds a manifest pairing each of the two settings types with its asset name and Read function;
 * Register builds a fresh one on every call and hands it to the app.
 */
#include "board/board_manifest.h"

#include "board/piece_resources.h"
#include "board/tarn_audio_data.h"
#include "engine/assets/manifest.h"

namespace gallop::board {

engine::Manifest BoardManifest::Build() {
    engine::Manifest manifest(NAME);
    manifest.Settings<PieceResources>(PieceResources::NAME, &PieceResources::Read);
    manifest.Settings<TarnAudioData>(TarnAudioData::NAME, &TarnAudioData::Read);
    return manifest;
}

void BoardManifest::Register(engine::App& app) {
    Build().Register(app);
}

}  // namespace gallop::board
