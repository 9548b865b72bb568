#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"

namespace gallop::engine::ui {

// The rich-text subset of UI texts: <b>…</b>, <color=#RRGGBB>…</color> (also #RRGGBBAA and
// quoted values), <size=N>…</size> (also size="N"). Tags nest. Anything else that looks like
// a tag — an unknown name, a closing tag with nothing open, a size that is not a number — is
// shown as written, so a typo is visible instead of eating text. A colour that does not parse
// still opens a span, in transparent black, as the toolkit's colour parser answers.
class RichText {
  public:
    struct Span {
        std::u32string text;
        bool bold = false;
        Color color;
        float size = 0.0f;
        // False when the colour is the base colour (no <color> tag around the span).
        bool colorTagged = false;
    };

    // Splits UTF-8 text into spans of equal style; invalid UTF-8 becomes U+FFFD.
    static std::vector<Span> Parse(std::string_view utf8, const Color& baseColor, float baseSize,
                                   bool richText = true);
    // "#RRGGBB" or "#RRGGBBAA"; anything else gives transparent black.
    static Color ParseColor(std::string_view text);
    // The text with the recognised tags removed.
    static std::string StripTags(std::string_view utf8);
};

}  // namespace gallop::engine::ui
