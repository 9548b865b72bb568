/*
 * Fills an app's shared TextureLibrary set by set, painting most sets only when one sample sprite
 * of theirs is not found, so a repeated call skips what is already there.
 */
#include "content/content_library.h"

#include "content/hud_sprites.h"
#include "content/lobby_art.h"
#include "content/menu_icons.h"
#include "content/procedural_sprites.h"
#include "content/room_art.h"
#include "content/turn_banners.h"
#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/render/texture_library.h"

namespace gallop::content {

void ContentLibrary::RegisterSprites(engine::App& app) {
    auto& library = app.SharedState().Get<engine::TextureLibrary>(engine::TextureLibrary::NAME);
    // One name stands for the whole set: if Register stopped providing it, the set would be
    // painted again on every call.
    if (library.Find("Sprites/Frame") == nullptr) {
        ProceduralSprites::Register(library);
    }
    if (library.Find("Sprites/Icon_Edit") == nullptr) {
        MenuIcons::Register(library);
    }
    if (library.Find(TurnBanners::YourTurnBannerName(TurnBanners::LANGUAGES[0])) == nullptr) {
        TurnBanners::Register(app);
    }
    if (library.Find(HudSprites::EmojiName(0)) == nullptr) {
        HudSprites::Register(library);
    }
    if (library.Find("Sprites/RoomSeat_Red") == nullptr) {
        RoomArt::Register(library);
    }
    LobbyArt::Ensure(library);
}

}  // namespace gallop::content
