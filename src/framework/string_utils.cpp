/*
 * Turns numbers, durations and integer lists into display text, and reads integers and lists back.
 * FormatNumber rounds on decimal digits held as text instead of doing arithmetic on the double,
 * which is why it is longer than a plain format call. The clock formats share WholeSeconds, which
 * absorbs bad durations. IntArrayFromString splits at the separator StringFromIntArray writes and
 * leaves each piece to ParseInt, turning its empty result into a FormatError.
 */
#include "framework/string_utils.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace gallop::framework {
namespace {

// Whole seconds of a duration, never negative.
std::int64_t WholeSeconds(double seconds) {
    // Infinity also counts as zero here; it does not reach the cap below.
    if (!std::isfinite(seconds) || seconds <= 0.0) {
        return 0;
    }
    // The cap keeps the cast defined: a double beyond the 64-bit range must not be converted.
    return static_cast<std::int64_t>(std::min(seconds, 9.0e15));
}

int HexChannel(float channel) {
    // Clamped so that the result fits the two hex digits of the colour tag; 0.5 becomes 127.5,
    // rounded to 128, or 80 in hex.
    const float clamped = std::clamp(channel, 0.0f, 1.0f);
    return static_cast<int>(std::lround(clamped * 255.0f));
}

}  // namespace

std::string StringUtils::FormatNumber(double fNumber, int precision) {
    const int decimals = std::clamp(precision, 0, 99);
    if (!std::isfinite(fNumber)) {
        return fmt::format("{:.{}f}", fNumber, decimals);
    }
    // The shortest text that reads back as this double, as d.ddde±x: its digits are what the
    // number was written as, so 1.005 rounds up though its binary value lies below 1.005.
    std::array<char, 32> buffer{};
    // The shortest form needs at most 17 digits, a point and an exponent such as e+308, 23
    // characters in all, so the buffer cannot overflow and the error code is not checked.
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                       std::fabs(fNumber), std::chars_format::scientific);
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(written.ptr - buffer.data()));
    const std::size_t exponentAt = text.find('e');
    std::string digits;
    for (const char c : text.substr(0, exponentAt)) {
        if (c != '.') {
            digits.push_back(c);
        }
    }
    int exponent = 0;
    const std::string_view exponentText = text.substr(exponentAt + 1);
    // from_chars accepts a minus sign but no plus, so the plus is skipped.
    std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(), exponent);

    // The digits to keep: those before the point plus the decimals. The first digit dropped
    // decides: 5 or more rounds the magnitude up, so halves go away from zero.
    const long long keep = static_cast<long long>(exponent) + 1 + decimals;
    std::string kept;
    bool roundUp = false;
    // For 1.005 with two decimals the digits are 1005 and keep is 3: "100" is kept and the dropped
    // 5 rounds it up to "101", shown as 1.01. With keep at 0, as for 0.005, nothing is kept but
    // the first digit still decides. Below 0 the value is too small to round up.
    if (keep >= 0) {
        const auto count = static_cast<std::size_t>(keep);
        kept = digits.substr(0, std::min(count, digits.size()));
        kept.append(count - kept.size(), '0');
        roundUp = count < digits.size() && digits[count] >= '5';
    }
    if (roundUp) {
        auto digit = kept.rbegin();
        for (; digit != kept.rend() && *digit == '9'; ++digit) {
            *digit = '0';
        }
        // All nines, or nothing kept: the carry needs a new leading digit. 9.99 with one decimal
        // goes from "99" to "00" to "100", shown as 10.0.
        if (digit == kept.rend()) {
            kept.insert(kept.begin(), '1');
        } else {
            ++*digit;
        }
    }
    // `kept` is now the result times 10^decimals; at least one digit before the point.
    const auto fraction = static_cast<std::size_t>(decimals);
    // 0.005 with two decimals arrives here as "1" and is padded to "001", giving 0.01.
    if (kept.size() < fraction + 1) {
        kept.insert(0, fraction + 1 - kept.size(), '0');
    }
    // A value that rounds to zero shows no sign: "-0.00" reads as a fault on a screen.
    const bool negative = std::signbit(fNumber) && kept.find_first_not_of('0') != std::string::npos;
    std::string result = negative ? "-" : "";
    result.append(kept, 0, kept.size() - fraction);
    if (fraction > 0) {
        result.append(".").append(kept, kept.size() - fraction, fraction);
    }
    return result;
}

std::string StringUtils::FormatMinutesSecond(double seconds) {
    const std::int64_t whole = WholeSeconds(seconds);
    return fmt::format("{0:02}:{1:02}", (whole / 60) % 60, whole % 60);
}

std::string StringUtils::FormatSeconds(double seconds) {
    return fmt::format("{0:02}", WholeSeconds(seconds) % 60);
}

std::string StringUtils::FormatPercentage(float progress, std::string_view prefixText) {
    const float percent = progress * 100.0f;
    // Truncation means 100% appears only when it is reached: 0.999 shows 99%. A value that is not
    // finite shows 0, since casting it would be undefined.
    const auto whole = std::isfinite(percent) ? static_cast<long long>(std::trunc(percent)) : 0LL;
    return fmt::format("{0}{1}%", prefixText, whole);
}

std::string StringUtils::FormatTextWithColor(std::string_view text, const engine::Color& color) {
    return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", HexChannel(color.r),
                       HexChannel(color.g), HexChannel(color.b), text);
}

std::string StringUtils::FormatTextBold(std::string_view text) {
    return fmt::format("<b>{}</b>", text);
}

std::string StringUtils::StringFromIntArray(std::span<const int> array) {
    return fmt::format("{}", fmt::join(array, STRING_ELEMENT_SEPARATOR));
}

std::optional<int> StringUtils::ParseInt(std::string_view text) {
    // from_chars takes no leading plus, so it is removed here; the second test stops "+-5" from
    // then passing as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters, as in "12a"; numbers beyond 32 bits come back as
    // an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::vector<int>> StringUtils::IntArrayFromString(std::string_view value) {
    if (value.empty()) {
        return std::nullopt;
    }
    std::vector<int> result;
    std::size_t start = 0;
    while (true) {
        const std::size_t separator = value.find(STRING_ELEMENT_SEPARATOR, start);
        const std::string_view piece =
            value.substr(start, separator == std::string_view::npos ? std::string_view::npos
                                                                    : separator - start);
        // An empty piece fails too, so "1;" throws for element 1, counted from zero.
        const auto number = ParseInt(piece);
        if (!number) {
            throw FormatError("IntArrayFromString: element " + std::to_string(result.size()) +
                              " (\"" + std::string(piece.substr(0, 32)) +
                              "\") is not a 32-bit integer");
        }
        result.push_back(*number);
        if (separator == std::string_view::npos) {
            return result;
        }
        start = separator + STRING_ELEMENT_SEPARATOR.size();
    }
}

}  // namespace gallop::framework
