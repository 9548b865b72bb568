/*
 * Turns UTF-8 text into positioned glyphs in stages: parsed spans become a flat list of measured
 * items, the items are cut into line ranges, and each range is placed and then shifted for
 * alignment. Breaking and placing add up the same advances and kerning, so the width a line was
 * broken at matches where its glyphs land. The preferred sizes come from running Generate with a
 * changed box, while CaretPositions measures plain text on its own.
 */
#include "engine/ui/text_generator.h"

#include <algorithm>

#include "engine/ui/font.h"
#include "engine/ui/rich_text.h"

namespace gallop::engine::ui {

namespace {

// One character with what breaking and placing need. Newlines stay in the list with no advance so
// that the line breaker sees them.
struct Item {
    char32_t codepoint;
    Font* font;
    std::uint32_t glyph;
    float size;
    Color color;
    bool baseColor;
    float advance;  // without kerning
};

// Characters after which a line may break; 0x3000 is the ideographic space. The no-break space
// U+00A0 is not among them.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// A pair that crosses a font or size change gets no kerning, as the value comes from one font and
// is scaled by one size.
float Kern(const Item& left, const Item& right) {
    if (left.font != right.font || left.size != right.size)
        return 0.0f;
    return static_cast<float>(left.font->Kerning(left.glyph, right.glyph)) *
           left.font->Scale(left.size);
}

}  // namespace

TextGenerator::Result TextGenerator::Generate(std::string_view utf8, const Settings& settings) {
    Result result;
    if (settings.regular == nullptr)
        return result;
    Font* boldFont = settings.bold != nullptr ? settings.bold : settings.regular;

    std::vector<Item> items;
    items.reserve(utf8.size());
    for (const RichText::Span& span :
         RichText::Parse(utf8, settings.color, settings.fontSize, settings.richText)) {
        Font* font = span.bold ? boldFont : settings.regular;
        for (const char32_t c : span.text) {
            if (c == U'\n') {
                items.push_back({c, font, 0, span.size, span.color, !span.colorTagged, 0.0f});
                continue;
            }
            if (c < 0x20 || c == 0x7F)
                continue;  // other control characters take no room
            // A tab is measured with the space glyph, so it is as wide as one space.
            const std::uint32_t glyph = font->GlyphIndex(c == U'\t' ? U' ' : c);
            const float advance = static_cast<float>(font->Advance(glyph)) * font->Scale(span.size);
            items.push_back({c, font, glyph, span.size, span.color, !span.colorTagged, advance});
        }
    }

    // Break into lines of item ranges [begin, end).
    struct Range {
        std::size_t begin;
        std::size_t end;
    };
    std::vector<Range> ranges;
    const bool wrap = settings.wrap && settings.width > 0.0f;
    std::size_t begin = 0;
    float pen = 0.0f;
    std::size_t lastBreak = 0;  // index after the last space of this line, 0 when none
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (item.codepoint == U'\n') {
            ranges.push_back({begin, i});
            begin = i + 1;
            pen = 0.0f;
            lastBreak = 0;
            continue;
        }
        const float kern = i > begin ? Kern(items[i - 1], item) : 0.0f;
        // The i > begin test below leaves at least one item on a wrapped line, so a box narrower
        // than a letter cannot stall the loop.
        const float next = pen + kern + item.advance;
        // Spaces may hang past the edge: they are trimmed from the line's width.
        if (wrap && next > settings.width && i > begin && !IsSpace(item.codepoint)) {
            // Break after this line's last space, or right before this item when there is none.
            // With width 50, advances of 10 and no kerning, the e of "ab cdef" would end at 60, so
            // the line is cut at index 3 and the next starts with c.
            const std::size_t at = lastBreak > begin ? lastBreak : i;
            ranges.push_back({begin, at});
            begin = at;
            lastBreak = 0;
            pen = 0.0f;
            // The items carried over are measured again from the new line's start, without kerning
            // to the item left behind. In the example c, d and e give a pen of 30.
            for (std::size_t j = begin; j <= i; ++j) {
                pen += (j > begin ? Kern(items[j - 1], items[j]) : 0.0f) + items[j].advance;
            }
            continue;
        }
        pen = next;
        if (IsSpace(item.codepoint))
            lastBreak = i + 1;
    }
    // This also runs for empty text and after a final newline, so both end in an empty line that
    // has a height.
    ranges.push_back({begin, items.size()});

    float top = 0.0f;
    for (const Range& range : ranges) {
        // The tallest size on the line sets its box; an empty line uses the base size.
        float size = 0.0f;
        Font* font = settings.regular;
        for (std::size_t i = range.begin; i < range.end; ++i) {
            // The comparison is strict, so among equally tall items the first one's font gives the
            // line its metrics.
            if (items[i].size > size) {
                size = items[i].size;
                font = items[i].font;
            }
        }
        if (size <= 0.0f)
            size = settings.fontSize;
        const float scale = font->Scale(size);
        Line line;
        line.top = top;
        line.height = static_cast<float>(font->LineGap()) * scale * settings.lineSpacing;
        // Line spacing moves the next line, not this baseline within its own line.
        line.baseline = top - static_cast<float>(font->Ascender()) * scale;
        line.firstGlyph = static_cast<std::uint32_t>(result.glyphs.size());
        float x = 0.0f;
        float inkEnd = 0.0f;
        for (std::size_t i = range.begin; i < range.end; ++i) {
            const Item& item = items[i];
            if (i > range.begin)
                x += Kern(items[i - 1], item);
            if (!IsSpace(item.codepoint)) {
                result.glyphs.push_back({item.font->Id(), item.glyph, item.codepoint, x,
                                         line.baseline, item.size, item.color, item.baseColor});
                // Spaces do not move this end, so trailing ones do not shift centred or
                // right-aligned lines.
                inkEnd = x + item.advance;
            }
            x += item.advance;
        }
        line.width = inkEnd;
        line.glyphCount = static_cast<std::uint32_t>(result.glyphs.size()) - line.firstGlyph;
        result.width = std::max(result.width, line.width);
        result.lines.push_back(line);
        top -= line.height;
    }
    result.height = -top;

    // Alignment inside the box.
    const int column = static_cast<int>(settings.alignment) % 3;
    // The arithmetic depends on the order of TextAnchor, three values to a row. MIDDLE_RIGHT is 5,
    // giving column 2 and row 1: x moves by all the free width, y down by half the free height.
    const int row = static_cast<int>(settings.alignment) / 3;
    const float boxWidth = settings.width > 0.0f ? settings.width : result.width;
    // When the text is taller than the box the shift turns upwards: middle rows overflow evenly at
    // both ends, lower rows at the top.
    const float dy = -(settings.height - result.height) * static_cast<float>(row) * 0.5f;
    for (Line& line : result.lines) {
        const float dx = (boxWidth - line.width) * static_cast<float>(column) * 0.5f;
        for (std::uint32_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            result.glyphs[g].x += dx;
            result.glyphs[g].baseline += dy;
        }
        line.top += dy;
        line.baseline += dy;
    }
    return result;
}

// Adds up advances and kerning of the regular font alone, with no tags, wrapping or alignment
// applied.
std::vector<float> TextGenerator::CaretPositions(std::u32string_view text,
                                                 const Settings& settings) {
    std::vector<float> positions{0.0f};
    positions.reserve(text.size() + 1);
    Font* font = settings.regular;
    // Without a font the result still has size + 1 entries, all zero, so a caret index stays in
    // range.
    if (font == nullptr) {
        positions.resize(text.size() + 1, 0.0f);
        return positions;
    }
    const float scale = font->Scale(settings.fontSize);
    float pen = 0.0f;
    std::uint32_t previous = 0;
    for (const char32_t c : text) {
        const std::uint32_t glyph = font->GlyphIndex(c);
        pen += static_cast<float>(font->Kerning(previous, glyph) + font->Advance(glyph)) * scale;
        previous = glyph;
        positions.push_back(pen);
    }
    return positions;
}

float TextGenerator::PreferredWidth(std::string_view utf8, const Settings& settings) {
    Settings unwrapped = settings;
    unwrapped.wrap = false;
    unwrapped.width = 0.0f;
    unwrapped.alignment = TextAnchor::UPPER_LEFT;
    return Generate(utf8, unwrapped).width;
}

// The wrap setting is kept, so with wrapping off the width has no effect and only newlines add
// height.
float TextGenerator::PreferredHeight(std::string_view utf8, const Settings& settings, float width) {
    Settings boxed = settings;
    boxed.width = width;
    boxed.alignment = TextAnchor::UPPER_LEFT;
    return Generate(utf8, boxed).height;
}

}  // namespace gallop::engine::ui
