/*
 * Registers the Read functions of PieceResources and TarnAudioData with the app's asset store, by
 * type and without an asset name.
 */
#include "board/board_resources.h"

#include "board/piece_resources.h"
#include "board/tarn_audio_data.h"
#include "engine/app.h"
#include "engine/asset_store.h"

namespace gallop::board {

void BoardResources::Register(engine::App& app) {
    app.Assets().RegisterType<PieceResources>(PieceResources::Read);
    app.Assets().RegisterType<TarnAudioData>(TarnAudioData::Read);
}

}  // namespace gallop::board
