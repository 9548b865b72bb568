#pragma once

namespace gallop::engine {
inline namespace render {
class TextureLibrary;
}
}  // namespace gallop::engine

namespace gallop::content {

// The profile's white glyphs on transparent, painted into a texture library by name:
//   "Sprites/Icon_Edit"   a pencil (edit the name, change the avatar)
//   "Sprites/Icon_Close"  a cross (close a popup)
//   "Sprites/Icon_Check"  a tick (the avatar picker's selection marker)
// and the menus' own: "Sprites/Icon_Play", "_Online" (a globe), "_Star" (rate), "_MoreGames",
// "_Rules" (a book), "_Profile", "_Continue", "_NewGame", "_Loading" (the spinner) and
// "_NetworkError". Then the rules popup's four pictures, in colour on transparent:
//   "Sprites/Rules_LeaveYard"  a double six, and a piece stepping out of its yard
//   "Sprites/Rules_Move"       a piece hopping along the track
//   "Sprites/Rules_Kick"       a piece landing on another, which flies home
//   "Sprites/Rules_Finish"     a finish ladder with four pieces on its top cells
class MenuIcons {
  public:
    static void Register(engine::TextureLibrary& library);

  private:
    static void RulesPictures(engine::TextureLibrary& library);
};

}  // namespace gallop::content
