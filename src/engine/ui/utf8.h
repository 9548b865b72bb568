#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gallop::engine::ui {

// UTF-8 helpers for text display and editing. Invalid sequences (stray continuation bytes,
// overlong forms, surrogates, truncated sequences) decode to U+FFFD, one per bad byte run,
// so a broken name still shows where it is broken.
class Utf8 {
  public:
    static constexpr char32_t REPLACEMENT = 0xFFFD;

    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view text);
    static void Append(std::string& out, char32_t codepoint);
    // Decodes one code point at `offset`; `length` receives the bytes consumed (at least 1).
    static char32_t DecodeAt(std::string_view text, std::size_t offset, std::size_t& length);
    // Number of code points (each bad byte run counting as one).
    static std::size_t Length(std::string_view text);
    // Replaces every invalid sequence with U+FFFD.
    static std::string Sanitize(std::string_view text);
};

}  // namespace gallop::engine::ui
