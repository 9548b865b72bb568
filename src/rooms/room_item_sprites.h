#pragma once

#include <memory>
#include <vector>

namespace gallop::engine {
inline namespace assets {
class AssetReader;
}
inline namespace render {
class TextureLibrary;
}
}  // namespace gallop::engine
namespace gallop::engine::ui {
class Sprite;
}

namespace gallop::rooms {

// The pictures of a lobby row (settings asset "RoomItemSprites", sprites of the app's
// TextureLibrary by name): the host avatars, entry i for profile avatar i + 2, and the four
// row frames by colour index.
struct RoomItemSprites {
    using SpriteRef = std::shared_ptr<const engine::ui::Sprite>;
    static constexpr const char* NAME = "RoomItemSprites";
    static constexpr int FRAME_COUNT = 4;

    std::vector<SpriteRef> Avatars;
    std::vector<SpriteRef> Frames;

    // Null outside the lists.
    SpriteRef Avatar(int index) const;
    SpriteRef Frame(int index) const;

    // An unknown sprite, no avatar, or frames that are not four is an AssetError naming the
    // field.
    static RoomItemSprites Read(const engine::AssetReader& reader);
    static RoomItemSprites Read(const engine::AssetReader& reader,
                                const engine::TextureLibrary& library);
};

}  // namespace gallop::rooms
