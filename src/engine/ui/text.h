#pragma once

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"
#include "engine/ui/text_generator.h"

namespace gallop::engine::ui {

class Font;

// A text in its rectangle: font (the app's default sans-serif face unless set), size in UI
// units, colour, alignment, wrapping at the rectangle's width, line spacing, and the
// rich-text subset of RichText. Invalid UTF-8 shows as replacement characters. The layout
// is cached and redone only when the text, a setting or the rectangle's size changes.
class Text : public Graphic {
  public:
    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    Font* GetFont() const { return font; }
    // Null goes back to the default face.
    void SetFont(Font* value);
    float FontSize() const { return fontSize; }
    void SetFontSize(float value);
    bool Bold() const { return bold; }
    // The whole text in the bold face (rich text can still switch spans to bold).
    void SetBold(bool value);
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor value);
    bool Wrap() const { return wrap; }
    void SetWrap(bool value);
    bool RichTextEnabled() const { return richText; }
    void SetRichText(bool value);
    float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float value);

    // The layout at the rectangle's current size.
    const TextGenerator::Result& Layout();
    TextGenerator::Settings MakeSettings(float width, float height);

    void Populate(DrawList& list, const DrawContext& context) override;
    float PreferredWidth() override;
    float PreferredHeight(float width) override;

  private:
    void Invalidate() { dirty = true; }

    std::string text;
    Font* font = nullptr;
    float fontSize = 14.0f;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UPPER_LEFT;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1.0f;

    bool dirty = true;
    float cachedWidth = -1.0f;
    float cachedHeight = -1.0f;
    TextGenerator::Result cached;
    bool preferredWidthValid = false;
    float preferredWidth = 0.0f;
    float preferredHeightFor = -1.0f;
    float preferredHeight = 0.0f;
};

}  // namespace gallop::engine::ui
