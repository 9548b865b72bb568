#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"

namespace gallop::framework {

// A text that should hold a decimal integer (or a list of them) and does not.
class FormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Number, time, percentage and rich-text formats, and the text form of integer arrays.
class StringUtils {
  public:
    static constexpr std::string_view STRING_ELEMENT_SEPARATOR = ";";

    // Fixed point with `precision` decimals (0 to 99), halves rounded away from zero
    // (2.5 gives "3", 0.125 with two decimals "0.13"). The half is judged on the shortest
    // decimal text that reads back as the double, i.e. on the number as written: 1.005 gives
    // "1.01" though its binary value is a little below 1.005. A result of zero has no sign.
    static std::string FormatNumber(double fNumber, int precision);
    // "mm:ss" of the minutes and seconds components; hours are dropped (3725 s gives 02:05).
    // A clock never shows a negative or undefined duration: those format as zero.
    static std::string FormatMinutesSecond(double seconds);
    // "ss" of the seconds component (0-59).
    static std::string FormatSeconds(double seconds);
    // prefix + progress x 100 truncated toward zero + "%".
    static std::string FormatPercentage(float progress, std::string_view prefixText);
    // <color=#RRGGBB>text</color>, alpha dropped.
    static std::string FormatTextWithColor(std::string_view text, const engine::Color& color);
    static std::string FormatTextBold(std::string_view text);

    // "1;0;3;2"; "" for an empty array.
    static std::string StringFromIntArray(std::span<const int> array);
    // No array for an empty text; throws FormatError when a piece is empty or is not a 32-bit
    // decimal integer.
    static std::optional<std::vector<int>> IntArrayFromString(std::string_view value);
    // One decimal 32-bit integer with an optional sign and nothing else.
    static std::optional<int> ParseInt(std::string_view text);
};

}  // namespace gallop::framework
