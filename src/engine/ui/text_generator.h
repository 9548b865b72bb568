#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/ui/text_anchor.h"

namespace gallop::engine::ui {

class Font;

// Lays out a text in a box: rich-text spans, real advances and kerning from the font,
// greedy line breaking at spaces (a word wider than the box breaks between letters),
// explicit newlines, alignment. Positions are relative to the box's top-left corner with y
// up, so every baseline is below zero.
class TextGenerator {
  public:
    struct Settings {
        Font* regular = nullptr;
        Font* bold = nullptr;
        float fontSize = 14.0f;
        Color color;
        TextAnchor alignment = TextAnchor::UPPER_LEFT;
        bool wrap = true;
        bool richText = true;
        float lineSpacing = 1.0f;
        // The box; a width of 0 or less never wraps.
        float width = 0.0f;
        float height = 0.0f;
    };

    struct Glyph {
        std::uint32_t fontId = 0;
        std::uint32_t glyphIndex = 0;
        char32_t codepoint = 0;
        float x = 0.0f;
        float baseline = 0.0f;
        float size = 0.0f;
        Color color;
        // Drawn in the text's current colour (no <color> tag): a colour change needs no new layout.
        bool baseColor = true;
    };

    struct Line {
        std::uint32_t firstGlyph = 0;
        std::uint32_t glyphCount = 0;
        float width = 0.0f;
        float top = 0.0f;
        float height = 0.0f;
        float baseline = 0.0f;
    };

    struct Result {
        // Only glyphs with ink: spaces and newlines take room but are not listed.
        std::vector<Glyph> glyphs;
        std::vector<Line> lines;
        // The widest line and the height of all lines.
        float width = 0.0f;
        float height = 0.0f;
    };

    static Result Generate(std::string_view utf8, const Settings& settings);
    // The unwrapped width of the widest line.
    static float PreferredWidth(std::string_view utf8, const Settings& settings);
    // Pen positions before each code point of a plain single-line text and after its last
    // one (size + 1 values), spaces included: where an input field's caret stands.
    static std::vector<float> CaretPositions(std::u32string_view text, const Settings& settings);
    // The height of the text wrapped to `width`.
    static float PreferredHeight(std::string_view utf8, const Settings& settings, float width);
};

}  // namespace gallop::engine::ui
