/*
 * Converts colour text to a Color. The text is first given a "#" if it has none, then compared
 * with the colour names, and only then read as hex digits. Input that fits neither form ends in
 * the same transparent black.
 */
#include "framework/color_utils.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>

namespace gallop::framework {
namespace {

struct NamedColor {
    std::string_view name;
    engine::Color color;
};

// The colour names an HTML colour text may use.
constexpr std::array<NamedColor, 17> NAMED_COLORS = {{
    {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
    {"cyan", {0.0f, 1.0f, 1.0f, 1.0f}},
    {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
    {"darkblue", {0.0f, 0.0f, 160.0f / 255.0f, 1.0f}},
    {"lightblue", {173.0f / 255.0f, 216.0f / 255.0f, 230.0f / 255.0f, 1.0f}},
    {"purple", {128.0f / 255.0f, 0.0f, 128.0f / 255.0f, 1.0f}},
    {"yellow", {1.0f, 1.0f, 0.0f, 1.0f}},
    {"lime", {0.0f, 1.0f, 0.0f, 1.0f}},
    {"fuchsia", {1.0f, 0.0f, 1.0f, 1.0f}},
    {"magenta", {1.0f, 0.0f, 1.0f, 1.0f}},
    {"white", {1.0f, 1.0f, 1.0f, 1.0f}},
    {"silver", {192.0f / 255.0f, 192.0f / 255.0f, 192.0f / 255.0f, 1.0f}},
    {"grey", {128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f}},
    {"gray", {128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f}},
    {"black", {0.0f, 0.0f, 0.0f, 1.0f}},
    {"orange", {1.0f, 165.0f / 255.0f, 0.0f, 1.0f}},
    {"brown", {165.0f / 255.0f, 42.0f / 255.0f, 42.0f / 255.0f, 1.0f}},
}};

// Gives 0 to 15, or nothing for other characters; 'B' becomes 'b' and then 1 + 10 = 11. The cast
// to unsigned char is needed because tolower is undefined for negative values.
std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') {
        return lower - 'a' + 10;
    }
    return std::nullopt;
}

}  // namespace

engine::Color ColorUtils::ColorFromString(std::string_view colorString) {
    constexpr engine::Color INVALID{0.0f, 0.0f, 0.0f, 0.0f};
    std::string text(colorString);
    // The search covers the whole text, so "12#456" gets no "#" added and is rejected by the front
    // check below. Empty input becomes "#", which keeps substr(1) valid and fails the length check
    // later.
    if (text.find('#') == std::string::npos) {
        text.insert(text.begin(), '#');
    }
    const std::string_view body = std::string_view(text).substr(1);
    if (text.front() != '#') {
        return INVALID;
    }
    std::string lower(body);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& named : NAMED_COLORS) {
        if (lower == named.name) {
            return named.color;
        }
    }
    std::array<int, 8> digits{};
    // This also keeps the index into the eight-element digits array in range.
    if (body.size() != 3 && body.size() != 4 && body.size() != 6 && body.size() != 8) {
        return INVALID;
    }
    for (std::size_t i = 0; i < body.size(); ++i) {
        const auto digit = HexDigit(body[i]);
        if (!digit) {
            return INVALID;
        }
        digits[i] = *digit;
    }
    const bool shortForm = body.size() <= 4;
    const std::size_t channels = shortForm ? body.size() : body.size() / 2;
    // Alpha starts at 1, so forms with three channels come out opaque.
    std::array<float, 4> rgba = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t channel = 0; channel < channels; ++channel) {
        // One digit is doubled by multiplying by 17: in "#F80" the digits 15, 8 and 0 give 255,
        // 136 and 0. In the long form "80" gives 8 * 16 + 0 = 128.
        const int value =
            shortForm ? digits[channel] * 17 : digits[2 * channel] * 16 + digits[2 * channel + 1];
        rgba[channel] = static_cast<float>(value) / 255.0f;
    }
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

}  // namespace gallop::framework
