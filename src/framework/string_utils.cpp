#include "framework/string_utils.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace gallop::framework {
namespace {

// Whole seconds of a duration, never negative.
std::int64_t WholeSeconds(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0) {
        return 0;
    }
    return static_cast<std::int64_t>(std::min(seconds, 9.0e15));
}

int HexChannel(float channel) {
    const float clamped = std::clamp(channel, 0.0f, 1.0f);
    return static_cast<int>(std::lround(clamped * 255.0f));
}

}  // namespace

std::string StringUtils::FormatNumber(double fNumber, int precision) {
    return fmt::format("{:.{}f}", fNumber, std::clamp(precision, 0, 99));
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
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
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
