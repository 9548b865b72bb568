/*
 * Keeps a text's settings and turns them into glyphs for drawing through one cached layout. The
 * setters store a value and mark that layout dirty; Layout redoes it when it is next needed.
 * Layout is also the one place that clears the dirty flag and drops the cached preferred sizes, so
 * the preferred-size methods must go through it before they trust their caches. Populate maps the
 * cached glyphs to the screen and groups them into runs.
 */
#include "engine/ui/text.h"

#include <cmath>
#include <stdexcept>

#include "engine/ui/draw_context.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/font.h"
#include "engine/ui/font_library.h"
#include "engine/ui/rect_transform.h"

namespace gallop::engine::ui {

void Text::SetText(std::string value) {
    // An equal text keeps the layout, so setting the same string again costs only a comparison.
    if (value == text)
        return;
    text = std::move(value);
    Invalidate();
}

void Text::SetFont(Font* value) {
    font = value;
    Invalidate();
}

void Text::SetFontSize(float value) {
    // The negated comparison refuses NaN as well as zero and negative sizes.
    if (!(value > 0.0f))
        throw std::invalid_argument("Text: the font size must be positive");
    fontSize = value;
    Invalidate();
}

void Text::SetBold(bool value) {
    bold = value;
    Invalidate();
}

void Text::SetAlignment(TextAnchor value) {
    alignment = value;
    Invalidate();
}

void Text::SetWrap(bool value) {
    wrap = value;
    Invalidate();
}

void Text::SetRichText(bool value) {
    richText = value;
    Invalidate();
}

void Text::SetLineSpacing(float value) {
    lineSpacing = value;
    Invalidate();
}

TextGenerator::Settings Text::MakeSettings(float width, float height) {
    FontLibrary& library = FontLibrary::Current();
    TextGenerator::Settings settings;
    // A font that was set serves as both faces, so the bold flag changes nothing then. Without
    // one, the flag makes the default bold face the regular one.
    settings.regular = font != nullptr ? font : (bold ? library.DefaultBold() : library.Default());
    settings.bold = font != nullptr ? font : library.DefaultBold();
    settings.fontSize = fontSize;
    settings.color = GetColor();
    settings.alignment = alignment;
    settings.wrap = wrap;
    settings.richText = richText;
    settings.lineSpacing = lineSpacing;
    settings.width = width;
    settings.height = height;
    return settings;
}

const TextGenerator::Result& Text::Layout() {
    const Rect& r = GetRectTransform().GetRect();
    if (dirty || r.width != cachedWidth || r.height != cachedHeight) {
        // A mere resize keeps the preferred sizes: the width is measured without a box, and the
        // height is keyed by the width it was asked for.
        if (dirty) {
            preferredWidthValid = false;
            preferredHeightFor = -1.0f;
        }
        cached = TextGenerator::Generate(text, MakeSettings(r.width, r.height));
        cachedWidth = r.width;
        cachedHeight = r.height;
        dirty = false;
    }
    return cached;
}

float Text::PreferredWidth() {
    if (dirty) {
        Layout();
    }
    if (!preferredWidthValid) {
        preferredWidth = TextGenerator::PreferredWidth(text, MakeSettings(0.0f, 0.0f));
        preferredWidthValid = true;
    }
    return preferredWidth;
}

float Text::PreferredHeight(float width) {
    if (dirty) {
        Layout();
    }
    if (preferredHeightFor != width) {
        preferredHeight =
            TextGenerator::PreferredHeight(text, MakeSettings(width, 0.0f), wrap ? width : 0.0f);
        preferredHeightFor = width;
    }
    return preferredHeight;
}

void Text::Populate(DrawList& list, const DrawContext& context) {
    const TextGenerator::Result& layout = Layout();
    if (layout.glyphs.empty())
        return;
    const Rect& r = GetRectTransform().GetRect();
    // Glyph positions count from the top-left corner with y up, so the origin lies on the
    // rectangle's top edge.
    const glm::vec2 origin{r.x, r.y + r.height};
    // Screen pixels per UI unit along the text's vertical axis, for the glyphs' pixel size.
    const glm::vec2 up =
        context.ToScreen(origin + glm::vec2(0.0f, 1.0f)) - context.ToScreen(origin);
    const float pixelsPerUnit = std::sqrt(up.x * up.x + up.y * up.y);
    DrawList::GlyphRun run;
    run.clip = context.clip;
    run.clipped = context.clipped;
    run.objectId = context.objectId;
    bool open = false;
    for (const TextGenerator::Glyph& glyph : layout.glyphs) {
        const float pixelSize = glyph.size * pixelsPerUnit;
        // A run has one font and one pixel size, so a change of either closes it before the next
        // glyph is added. Size 28 at 1.5 pixels per unit gives 42.
        if (open && (glyph.fontId != run.fontId || pixelSize != run.pixelSize)) {
            list.AddGlyphRun(run);
            open = false;
        }
        if (!open) {
            run.fontId = glyph.fontId;
            run.pixelSize = pixelSize;
            open = true;
        }
        const Color tint = Tint();
        // Untagged glyphs read the colour at drawing time, because the one stored in the layout
        // may be older. The tint multiplies tagged colours too.
        const Color& c = glyph.baseColor ? GetColor() : glyph.color;
        list.AddGlyph(
            {glyph.glyphIndex, static_cast<std::uint32_t>(glyph.codepoint),
             context.ToScreen(origin + glm::vec2(glyph.x, glyph.baseline)),
             Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * context.alpha}});
    }
    // The loop closes a run only when another one starts, so the last run is still open here.
    if (open)
        list.AddGlyphRun(run);
}

}  // namespace gallop::engine::ui
