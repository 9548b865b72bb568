/*
 * Loads the avatar and frame sprites of the lobby rows from a settings asset, and looks them up by
 * index. The one-argument Read fetches the texture library from the app's shared state and passes
 * it to the other, which does the reading and checking.
 */
#include "rooms/room_item_sprites.h"

#include <string>

#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/assets/asset_error.h"
#include "engine/assets/asset_reader.h"
#include "engine/render/texture_library.h"

namespace gallop::rooms {
namespace {

RoomItemSprites::SpriteRef At(const std::vector<RoomItemSprites::SpriteRef>& list, int index) {
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one. With four entries, 0 to 3 give a sprite, -1 and 4 give null.
    return index >= 0 && index < static_cast<int>(list.size())
               ? list[static_cast<std::size_t>(index)]
               : nullptr;
}

}  // namespace

RoomItemSprites::SpriteRef RoomItemSprites::Avatar(int index) const {
    return At(Avatars, index);
}

RoomItemSprites::SpriteRef RoomItemSprites::Frame(int index) const {
    return At(Frames, index);
}

RoomItemSprites RoomItemSprites::Read(const engine::AssetReader& reader) {
    return Read(reader, engine::App::Require().SharedState().Get<engine::TextureLibrary>(
                            engine::TextureLibrary::NAME));
}

RoomItemSprites RoomItemSprites::Read(const engine::AssetReader& reader,
                                      const engine::TextureLibrary& library) {
    RoomItemSprites sprites;
    sprites.Avatars = library.ReadSprites(reader, "Avatars");
    // Any number of avatars will do except none.
    if (sprites.Avatars.empty()) {
        throw engine::AssetError(reader.FieldPath("Avatars") + ": empty");
    }
    sprites.Frames = library.ReadSprites(reader, "Frames");
    // Frames are picked by colour index, so their number must match exactly; the error gives both
    // counts.
    if (sprites.Frames.size() != FRAME_COUNT) {
        throw engine::AssetError(reader.FieldPath("Frames") + ": " +
                                 std::to_string(sprites.Frames.size()) + " frames, not " +
                                 std::to_string(FRAME_COUNT));
    }
    return sprites;
}

}  // namespace gallop::rooms
