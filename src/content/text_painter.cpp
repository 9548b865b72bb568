/*
 * Lays out one line of UTF-8 text with the UI font and blends it into a texture. Width and Draw
 * walk the string with the same kerning and advance sums, so the measured and the painted line
 * agree. DrawCentred turns a centre into a pen position from Width and CapHeight, then hands over
 * to Draw. Draw places the glyph bitmaps first, then blends the outlines and last the letters.
 */
#include "content/text_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/utf8.h"

namespace gallop::content {

float TextPainter::Width(std::string_view utf8, float pixelSize) const {
    const float scale = font.Scale(pixelSize);
    float width = 0.0f;
    std::uint32_t previous = 0;
    for (const char32_t codepoint : engine::ui::Utf8::Decode(utf8)) {
        const std::uint32_t glyph = font.GlyphIndex(codepoint);
        // Kerning belongs to a pair, so the first glyph has none. Glyph 0 also counts as no
        // predecessor, and the glyph after it is placed by advance alone.
        if (previous != 0) {
            width += static_cast<float>(font.Kerning(previous, glyph)) * scale;
        }
        width += static_cast<float>(font.Advance(glyph)) * scale;
        previous = glyph;
    }
    return width;
}

// Measured from a rasterised capital. If that glyph has no bitmap, the height is taken as 0.72 of
// the size, 54.72 at size 76, so a line can still be centred.
float TextPainter::CapHeight(float pixelSize) const {
    // The top of an "H" above the baseline.
    const auto bitmap = font.Rasterize(font.GlyphIndex(U'H'), pixelSize);
    return bitmap.height > 0 ? static_cast<float>(bitmap.top) : pixelSize * 0.72f;
}

void TextPainter::DrawCentred(std::string_view utf8, glm::vec2 centre, float pixelSize,
                              const engine::Color& color, float outline,
                              const engine::Color& outlineColor) {
    // The outline takes no part in these sums, so a line keeps its place with or without one.
    const glm::vec2 pen{centre.x - Width(utf8, pixelSize) * 0.5f,
                        centre.y - CapHeight(pixelSize) * 0.5f};
    Draw(utf8, pen, pixelSize, color, outline, outlineColor);
}

void TextPainter::Draw(std::string_view utf8, glm::vec2 pen, float pixelSize,
                       const engine::Color& color, float outline,
                       const engine::Color& outlineColor) {
    struct Placed {
        engine::ui::Font::GlyphBitmap bitmap;
        int x = 0;
        int y = 0;  // bottom row of the bitmap
    };
    std::vector<Placed> placed;
    const float scale = font.Scale(pixelSize);
    float x = pen.x;
    std::uint32_t previous = 0;
    for (const char32_t codepoint : engine::ui::Utf8::Decode(utf8)) {
        const std::uint32_t glyph = font.GlyphIndex(codepoint);
        if (previous != 0) {
            x += static_cast<float>(font.Kerning(previous, glyph)) * scale;
        }
        Placed item;
        item.bitmap = font.Rasterize(glyph, pixelSize);
        // x stays fractional and is rounded afresh for each glyph, so rounding errors do not add
        // up along the line.
        item.x = static_cast<int>(std::lround(x)) + item.bitmap.left;
        // A letter with a tail, say top 20 and height 26, gets its bottom row 6 pixels below the
        // baseline.
        item.y = static_cast<int>(std::lround(pen.y)) + item.bitmap.top - item.bitmap.height;
        if (item.bitmap.width > 0) {
            placed.push_back(std::move(item));
        }
        x += static_cast<float>(font.Advance(glyph)) * scale;
        previous = glyph;
    }
    auto coverage = [](const engine::ui::Font::GlyphBitmap& b, int column, int rowFromBottom) {
        if (column < 0 || rowFromBottom < 0 || column >= b.width || rowFromBottom >= b.height) {
            return 0.0f;
        }
        // Bitmap rows are stored top first while y grows upwards here: in a bitmap 10 high, row 0
        // from the bottom is stored row 9.
        const int row = b.height - 1 - rowFromBottom;
        return static_cast<float>(b.pixels[static_cast<std::size_t>(row * b.width + column)]) /
               255.0f;
    };
    if (outline > 0.0f) {
        // The letters grown by the outline's radius: a two-pass chamfer distance from the ink
        // (linear in the pixels, unlike sampling a disc around each one), softened over the
        // outline's last pixel.
        const int reach = static_cast<int>(std::ceil(outline)) + 1;
        constexpr float DIAGONAL = 1.41421356f;
        for (const Placed& item : placed) {
            // The grid needs a margin for the grown letter. With outline 5, reach is 6 and the
            // strength below has fallen to 0 at distance 5.5, so the edge cuts nothing off.
            const int w = item.bitmap.width + 2 * reach;
            const int h = item.bitmap.height + 2 * reach;
            std::vector<float> distance(static_cast<std::size_t>(w * h), 1e6f);
            auto at = [&](int x, int y) -> float& {
                return distance[static_cast<std::size_t>(y * w + x)];
            };
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const float c = coverage(item.bitmap, x - reach, y - reach);
                    if (c > 0.0f) {
                        // Partly covered edge pixels sit part of a pixel outside the ink.
                        at(x, y) = std::max(0.0f, 0.5f - c);
                    }
                }
            }
            // Index order matters: this pass takes distances from the left and from y - 1, cells
            // it has already visited, and the next pass runs backwards to bring them from the
            // other side. One pass alone would miss ink lying the other way.
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    float& d = at(x, y);
                    if (x > 0)
                        d = std::min(d, at(x - 1, y) + 1.0f);
                    if (y > 0)
                        d = std::min(d, at(x, y - 1) + 1.0f);
                    if (x > 0 && y > 0)
                        d = std::min(d, at(x - 1, y - 1) + DIAGONAL);
                    if (x + 1 < w && y > 0)
                        d = std::min(d, at(x + 1, y - 1) + DIAGONAL);
                }
            }
            for (int y = h - 1; y >= 0; --y) {
                for (int x = w - 1; x >= 0; --x) {
                    float& d = at(x, y);
                    if (x + 1 < w)
                        d = std::min(d, at(x + 1, y) + 1.0f);
                    if (y + 1 < h)
                        d = std::min(d, at(x, y + 1) + 1.0f);
                    if (x + 1 < w && y + 1 < h)
                        d = std::min(d, at(x + 1, y + 1) + DIAGONAL);
                    if (x > 0 && y + 1 < h)
                        d = std::min(d, at(x - 1, y + 1) + DIAGONAL);
                }
            }
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    // With outline 5 the strength is 1 up to distance 4.5, one half at 5 and 0
                    // from 5.5 on.
                    const float strength = std::clamp(outline + 0.5f - at(x, y), 0.0f, 1.0f);
                    if (strength > 0.0f) {
                        target.BlendPixel(item.x + x - reach, item.y + y - reach, outlineColor,
                                          strength);
                    }
                }
            }
        }
    }
    // A separate loop after the outlines, because a glyph's outline can reach over its neighbour
    // and would otherwise cover a letter already painted.
    for (const Placed& item : placed) {
        for (int py = 0; py < item.bitmap.height; ++py) {
            for (int px = 0; px < item.bitmap.width; ++px) {
                const float c = coverage(item.bitmap, px, py);
                if (c > 0.0f) {
                    target.BlendPixel(item.x + px, item.y + py, color, c);
                }
            }
        }
    }
}

}  // namespace gallop::content
