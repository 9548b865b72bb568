/*
 * Checks text in one pass per call, without allocating or keeping state, so the three checks do
 * not depend on each other. The display check decodes UTF-8 by hand and counts code points, not
 * bytes. The identifier check compares plain ASCII ranges, so the locale plays no part. The depth
 * check counts brackets outside strings and does not judge whether the JSON is well formed.
 */
#include "server/text_rules.h"

#include <algorithm>
#include <cstdint>

namespace gallop::server {

bool TextRules::IsDisplayText(std::string_view text, std::size_t minCodePoints,
                              std::size_t maxCodePoints) {
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        if (lead < 0x80) {
            length = 1;
            codePoint = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07u;
        } else {
            return false;
        }
        // The lead byte promises length bytes; testing that before the loop keeps text[i + k]
        // inside the view when the text ends mid-character.
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and values past the Unicode range are not text.
        static constexpr std::uint32_t MIN_FOR_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};
        // The table is indexed by length: C0 AF decodes to 0x2F, below the 0x80 a two-byte form
        // must reach, so it is refused.
        if (codePoint < MIN_FOR_LENGTH[length] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        // Tab and newline are refused with the other controls, and so are the line and paragraph
        // separators U+2028 and U+2029.
        if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0) || codePoint == 0x2028 ||
            codePoint == 0x2029) {
            return false;
        }
        ++count;
        i += length;
    }
    return count >= minCodePoints && count <= maxCodePoints;
}

bool TextRules::IsIdentifier(std::string_view text, std::size_t maxLength) {
    if (text.empty() || text.size() > maxLength) {
        return false;
    }
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

std::size_t TextRules::JsonDepth(std::string_view text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closer at depth 0 is skipped, because the unsigned count would wrap.
            --depth;
        }
    }
    return deepest;
}

}  // namespace gallop::server
