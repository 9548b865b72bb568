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
class MenuIcons {
  public:
    static void Register(engine::TextureLibrary& library);
};

}  // namespace gallop::content
