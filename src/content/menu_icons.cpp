#include "content/menu_icons.h"

#include <memory>

#include "content/sprite_painter.h"
#include "engine/render/texture.h"
#include "engine/render/texture_library.h"

namespace gallop::content {
namespace {

constexpr engine::Color CLEAR{1, 1, 1, 0};
constexpr engine::Color WHITE{1, 1, 1, 1};
constexpr int SIZE = 64;

std::shared_ptr<engine::Texture> Blank() {
    return std::make_shared<engine::Texture>(SIZE, SIZE, CLEAR);
}

std::shared_ptr<engine::Texture> Pencil() {
    auto texture = Blank();
    SpritePainter paint(*texture);
    // A body at 45 degrees, a cut-off end cap and the point at the lower left.
    paint.Polygon({{18, 26}, {42, 50}, {50, 42}, {26, 18}}, WHITE);
    paint.Polygon({{45, 53}, {49, 57}, {57, 49}, {53, 45}}, WHITE);
    paint.Polygon({{16, 28}, {28, 16}, {8, 8}}, WHITE);
    return texture;
}

std::shared_ptr<engine::Texture> Cross() {
    auto texture = Blank();
    SpritePainter paint(*texture);
    paint.Line({14, 14}, {50, 50}, 9, WHITE);
    paint.Line({14, 50}, {50, 14}, 9, WHITE);
    return texture;
}

std::shared_ptr<engine::Texture> Tick() {
    auto texture = Blank();
    SpritePainter paint(*texture);
    paint.Line({12, 34}, {26, 18}, 10, WHITE);
    paint.Line({26, 18}, {52, 48}, 10, WHITE);
    return texture;
}

}  // namespace

void MenuIcons::Register(engine::TextureLibrary& library) {
    library.Add("Sprites/Icon_Edit", Pencil());
    library.Add("Sprites/Icon_Close", Cross());
    library.Add("Sprites/Icon_Check", Tick());
}

}  // namespace gallop::content
