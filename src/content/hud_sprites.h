#pragma once

#include <string>

namespace gallop::engine {
inline namespace render {
class TextureLibrary;
}
}  // namespace gallop::engine

namespace gallop::content {

// The sprites of the game screen's cards, pointers and quick chat, painted from code:
//   "Sprites/HudCard"      the card's white rounded body (nine-slice: 28 px), tinted by team
//   "Sprites/HudGlow"      a soft white halo around a card (nine-slice: 40 px), tinted
//   "Sprites/HudRing"      a white rounded outline drawn round the card on its turn (nine-slice)
//   "Sprites/ArrowDown"    a bouncing pointer: a golden arrow with a white rim, tip at the bottom
//   "Sprites/KickMarker"   a red target with a white cross: this piece would be kicked
//   "Sprites/Bubble"       the white rounded body of a speech bubble (nine-slice: 30 px)
//   "Sprites/Emoji_<0..7>" the quick-chat emojis: happy, laughing, sad, angry, surprised,
//                          cool, in love, winking
// (The chat wheel's close button uses MenuIcons' "Sprites/Icon_Close".)
class HudSprites {
  public:
    static constexpr int EMOJI_COUNT = 8;
    static std::string EmojiName(int index);
    static void Register(engine::TextureLibrary& library);
};

}  // namespace gallop::content
