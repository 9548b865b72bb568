#pragma once

namespace gallop::engine {
inline namespace render {
class TextureLibrary;
}
}  // namespace gallop::engine

namespace gallop::content {

// The painted sprites of the game screen's popups, added to a texture library by name:
//   "Sprites/TitleRibbon"     a glossy sky-blue title bar (nine-slice: 40 px)
//   "Sprites/TitleRibbonWin"  the same bar in gold with sparkles, for a victory
//   "Sprites/GlossyButton"    a white pill with a brighter top and a darker lip, tinted by the
//                             UI (nine-slice: 30 px)
//   "Sprites/RowHighlight"    a hollow gold rounded frame around a ranking row (nine-slice: 26 px)
//   "Sprites/Disc"            a white disc (place badges, page dots)
//   "Sprites/Glow"            a soft white ring (a glowing piece)
//   "Sprites/Icon_<Play|Restart|Tap|Arrow|Crown>"  white icons on transparent
// The popups' templates register them on first use.
class PopupArt {
  public:
    static void Register(engine::TextureLibrary& library);
    // Registers this art once per library.
    static void Ensure(engine::TextureLibrary& library);
};

}  // namespace gallop::content
