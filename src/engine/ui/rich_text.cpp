/*
 * Turns marked-up UTF-8 into runs of equally styled text in one pass. Characters gather in a
 * pending buffer under the style on top of a stack; a recognised tag flushes the buffer, then
 * pushes or pops a style. A refused tag changes nothing and its characters are read as plain text.
 * StripTags runs the same parser and keeps only the text, so both agree on what a tag is.
 */
#include "engine/ui/rich_text.h"

#include <charconv>

#include "engine/ui/utf8.h"

namespace gallop::engine::ui {

namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// Removes one pair of matching quotes. The length check keeps a lone quote character from serving
// as both ends.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

struct Style {
    bool bold = false;
    Color color;
    float size = 0.0f;
    bool colorTagged = false;
};

enum class TagKind { BOLD, COLOR, SIZE };

}  // namespace

Color RichText::ParseColor(std::string_view text) {
    text = Unquote(text);
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#') {
        return Color{0.0f, 0.0f, 0.0f, 0.0f};
    }
    // Alpha starts at 1, so the six-digit form is opaque.
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // Seven characters give three rounds and nine give four, so the index stays within channels.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const auto high = HexDigit(text[1 + i * 2]);
        const auto low = HexDigit(text[2 + i * 2]);
        if (!high || !low) {
            return Color{0.0f, 0.0f, 0.0f, 0.0f};
        }
        // The pair "80" is 8 * 16 + 0 = 128, stored as about 0.502.
        channels[i] = static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::vector<RichText::Span> RichText::Parse(std::string_view utf8, const Color& baseColor,
                                            float baseSize, bool richText) {
    std::vector<Span> spans;
    // The base style sits at the bottom and is never popped: styles always holds one entry more
    // than open.
    std::vector<Style> styles{{false, baseColor, baseSize}};
    std::vector<TagKind> open;
    std::u32string pending;

    // Emits the pending text in the current style, joining it to the previous span when the styles
    // match: "a<b></b>b" gives a single span "ab".
    const auto flush = [&]() {
        if (pending.empty())
            return;
        const Style& s = styles.back();
        if (!spans.empty() && spans.back().bold == s.bold && spans.back().color == s.color &&
            spans.back().size == s.size && spans.back().colorTagged == s.colorTagged) {
            spans.back().text += pending;
        } else {
            spans.push_back({pending, s.bold, s.color, s.size, s.colorTagged});
        }
        pending.clear();
    };

    // Returns true when the tag at `body` (between < and >) was recognised and applied.
    const auto apply = [&](std::string_view body) -> bool {
        if (!body.empty() && body.front() == '/') {
            const std::string_view name = body.substr(1);
            TagKind kind{};
            if (name == "b")
                kind = TagKind::BOLD;
            else if (name == "color")
                kind = TagKind::COLOR;
            else if (name == "size")
                kind = TagKind::SIZE;
            else
                return false;
            // Only the innermost tag can be closed. In "<b><color=#FF0000>x</b>" the closing tag
            // is refused and shown as text.
            if (open.empty() || open.back() != kind)
                return false;
            // Flush before popping, because the text so far belongs to the style being closed.
            flush();
            open.pop_back();
            styles.pop_back();
            return true;
        }
        Style next = styles.back();
        TagKind kind{};
        if (body == "b") {
            next.bold = true;
            kind = TagKind::BOLD;
        } else if (body.starts_with("color=")) {
            next.color = ParseColor(body.substr(6));
            next.colorTagged = true;
            kind = TagKind::COLOR;
        } else if (body.starts_with("size=")) {
            const std::string_view value = Unquote(body.substr(5));
            float size = 0.0f;
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), size);
            // The number must use up the whole value, so "12px" is refused. The negated comparison
            // turns away NaN as well as zero and negative sizes.
            if (value.empty() || error != std::errc() || end != value.data() + value.size() ||
                !(size > 0.0f)) {
                return false;
            }
            next.size = size;
            kind = TagKind::SIZE;
        } else {
            return false;
        }
        // Reached only once the tag is accepted, so a refused tag leaves the buffer and both
        // stacks untouched.
        flush();
        styles.push_back(next);
        open.push_back(kind);
        return true;
    };

    for (std::size_t i = 0; i < utf8.size();) {
        if (richText && utf8[i] == '<') {
            // A '<' that meets another '<' before any '>' is plain text: in "a < b <b>c</b>" the
            // first one is shown and the second opens the tag.
            const std::size_t close = utf8.find('>', i + 1);
            const std::size_t nextOpen = utf8.find('<', i + 1);
            if (close != std::string_view::npos &&
                (nextOpen == std::string_view::npos || close < nextOpen) &&
                apply(utf8.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        std::size_t length = 0;
        // DecodeAt reports through length how many bytes it read; the loop relies on that being
        // above zero to move on.
        pending.push_back(Utf8::DecodeAt(utf8, i, length));
        i += length;
    }
    // Tags still open at the end need no closing; the last text keeps their style.
    flush();
    return spans;
}

std::string RichText::StripTags(std::string_view utf8) {
    std::string out;
    // The colour and size passed here do not matter, since only the text of the spans is used.
    for (const Span& span : Parse(utf8, Color{}, 1.0f)) {
        out += Utf8::Encode(span.text);
    }
    return out;
}

}  // namespace gallop::engine::ui
