/*
 * Gathers one manifest per layer of the game into a list and applies them to an app in list order,
 * so a layer added to the list is picked up by registration without further changes.
 */
#include "content/game_manifests.h"

#include "board/board_manifest.h"
#include "content/content_manifest.h"
#include "engine/assets/manifest.h"
#include "framework/framework_manifest.h"
#include "match/match_manifest.h"
#include "menu/menu_manifest.h"
#include "rooms/lobby_manifest.h"
#include "rooms/rooms_manifest.h"
#include "rooms/rooms_room_manifest.h"
#include "services/services_manifest.h"

namespace gallop::content {

std::vector<engine::Manifest> GameManifests::All() {
    std::vector<engine::Manifest> manifests;
    manifests.push_back(framework::FrameworkManifest::Build());
    manifests.push_back(board::BoardManifest::Build());
    manifests.push_back(match::MatchManifest::Build());
    manifests.push_back(services::ServicesManifest::Build());
    manifests.push_back(rooms::RoomsManifest::Build());
    manifests.push_back(rooms::RoomsRoomManifest::Build());
    manifests.push_back(rooms::LobbyManifest::Build());
    manifests.push_back(menu::MenuManifest::Build());
    manifests.push_back(ContentManifest::Build());
    return manifests;
}

void GameManifests::Register(engine::App& app) {
    // All() builds a fresh vector on each call. The range-for keeps that temporary alive until the
    // loop ends, so the const references stay valid.
    for (const engine::Manifest& manifest : All()) {
        manifest.Register(app);
    }
}

}  // namespace gallop::content
