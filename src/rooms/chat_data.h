#pragma once

#include <memory>
#include <string>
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

// The quick-chat vocabulary (settings asset "ChatData"): an item travels as its index in one
// of these lists, so every device must read the same asset.
struct ChatData {
    using SpriteRef = std::shared_ptr<const engine::ui::Sprite>;
    static constexpr const char* NAME = "ChatData";

    bool SpamRestricted = true;
    // Phrases of a match (GAME_TEXT items), as terms.
    std::vector<std::string> chatTextTerms;
    // Emojis of a match (GAME_EMOJI items), from the app's TextureLibrary.
    std::vector<SpriteRef> chatEmojiSprites;
    // Phrases of an online room (LOBBY_TEXT items), as terms.
    std::vector<std::string> lobbyChatTerms;

    // An unknown sprite or an empty list is an AssetError naming the field.
    static ChatData Read(const engine::AssetReader& reader);
    static ChatData Read(const engine::AssetReader& reader, const engine::TextureLibrary& library);
};

}  // namespace gallop::rooms
