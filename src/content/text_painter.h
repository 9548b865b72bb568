#pragma once

#include <glm/vec2.hpp>
#include <string_view>

#include "engine/base/color.h"
#include "engine/render/texture.h"

namespace gallop::engine::ui {
class Font;
}

namespace gallop::content {

// One line of text painted into a texture through the UI font (FreeType coverage, the font's
// kerning), for sprites and labels whose words are part of the picture: banners, badges. An
// outline of a few pixels around the letters keeps them readable over any colour.
class TextPainter {
  public:
    TextPainter(engine::Texture& target, engine::ui::Font& font) : target(target), font(font) {}

    // The pen advance of the text at a pixel size.
    float Width(std::string_view utf8, float pixelSize) const;
    // Height of capitals above the baseline, for centring a line vertically.
    float CapHeight(float pixelSize) const;
    // Paints the text with its baseline starting at `pen` (pixels, origin bottom-left), the
    // outline (if any) under the letters.
    void Draw(std::string_view utf8, glm::vec2 pen, float pixelSize, const engine::Color& color,
              float outline = 0.0f, const engine::Color& outlineColor = {0, 0, 0, 1});
    // Centred on a point: horizontally by the advance, vertically by the capitals.
    void DrawCentred(std::string_view utf8, glm::vec2 centre, float pixelSize,
                     const engine::Color& color, float outline = 0.0f,
                     const engine::Color& outlineColor = {0, 0, 0, 1});

  private:
    engine::Texture& target;
    engine::ui::Font& font;
};

}  // namespace gallop::content
