/*
 * Converts between UTF-8 bytes and code points, turning bad input into U+FFFD instead of reporting
 * an error. DecodeAt holds the decoding rules, and Decode and Length advance by the byte count it
 * reports, so they agree on what counts as one character. Append holds the encoding rules, Encode
 * applies it to each code point, and Sanitize chains both directions.
 */
#include "engine/ui/utf8.h"

namespace gallop::engine::ui {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

}  // namespace

// The offset must lie inside the text, since the lead byte is read without a check. For E2 82 AC
// the bytes carry 2, 2 and 2C, which join to U+20AC.
char32_t Utf8::DecodeAt(std::string_view text, std::size_t offset, std::size_t& length) {
    length = 1;
    const auto lead = static_cast<unsigned char>(text[offset]);
    if (lead < 0x80u) {
        return lead;
    }
    std::size_t need = 0;
    char32_t value = 0;
    // The smallest value that needs this many bytes; anything lower is an overlong form. C0 80
    // gives 0, below 0x80, and is refused.
    char32_t minimum = 0;
    if ((lead & 0xE0u) == 0xC0u) {
        need = 1;
        value = lead & 0x1Fu;
        minimum = 0x80;
    } else if ((lead & 0xF0u) == 0xE0u) {
        need = 2;
        value = lead & 0x0Fu;
        minimum = 0x800;
    } else if ((lead & 0xF8u) == 0xF0u) {
        need = 3;
        value = lead & 0x07u;
        minimum = 0x10000;
    } else {
        // A stray continuation byte or an invalid lead: skip the whole run of continuations.
        while (offset + length < text.size() &&
               IsContinuation(static_cast<unsigned char>(text[offset + length]))) {
            ++length;
        }
        return REPLACEMENT;
    }
    std::size_t got = 0;
    while (got < need && offset + 1 + got < text.size() &&
           IsContinuation(static_cast<unsigned char>(text[offset + 1 + got]))) {
        value = (value << 6) | (static_cast<unsigned char>(text[offset + 1 + got]) & 0x3Fu);
        ++got;
    }
    // Only bytes that fit the sequence are consumed: in E2 82 41 two bytes become one replacement
    // and the letter A is decoded next.
    length = 1 + got;
    if (got < need || value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return REPLACEMENT;
    }
    return value;
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    // Each code point consumes at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 0;
        out.push_back(DecodeAt(text, i, length));
        i += length;
    }
    return out;
}

void Utf8::Append(std::string& out, char32_t c) {
    // Surrogates and values above 0x10FFFF are not valid in UTF-8, so they are replaced before the
    // byte length is chosen.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        c = REPLACEMENT;
    }
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text) {
        Append(out, c);
    }
    return out;
}

std::size_t Utf8::Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        std::size_t length = 0;
        DecodeAt(text, i, length);
        i += length;
    }
    return count;
}

// Valid text comes back byte for byte, because Append writes the shortest form and DecodeAt
// accepts no other.
std::string Utf8::Sanitize(std::string_view text) {
    return Encode(Decode(text));
}

}  // namespace gallop::engine::ui
