/*
 * Lists the GameData settings asset with its reader in a manifest, which Register builds afresh
 * and registers with the app.
 */
#include "match/match_manifest.h"

#include "engine/assets/manifest.h"
#include "match/game_data.h"

namespace gallop::match {

engine::Manifest MatchManifest::Build() {
    engine::Manifest manifest(NAME);
    manifest.Settings<GameData>(GameData::ASSET_NAME, &GameData::Read);
    return manifest;
}

void MatchManifest::Register(engine::App& app) {
    Build().Register(app);
}

}  // namespace gallop::match
