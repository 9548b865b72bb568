/*
 * Checks text handling from raw bytes to drawn glyphs: UTF-8 decoding, tag parsing into styled
 * spans, rasterizing, line breaking, alignment, and a Text component drawn through a canvas. The
 * lower layers are called directly and return their results, while the drawing tests set
 * properties, call Layout() and then read the canvas's draw list. TextTest supplies a headless app
 * and one known face. Many expectations compare two measurements, such as kerned against unkerned
 * width, instead of fixing pixel numbers.
 */
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/ui/font.h"
#include "engine/ui/font_library.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_generator.h"
#include "engine/ui/utf8.h"
#include "ui_fixture.h"

namespace gallop::engine::ui {
namespace {

using testing::UiFixture;

class TextTest : public ::testing::Test {
  protected:
    TextTest() {
        library.SetUseFontconfig(false);  // the same DejaVu face on every machine
    }

    // A width of 0 sets no wrapping limit, so callers that leave it out get line breaks from
    // newlines alone.
    TextGenerator::Settings Settings(float width = 0.0f, float size = 20.0f) {
        TextGenerator::Settings s;
        s.regular = library.Default();
        s.bold = library.DefaultBold();
        s.fontSize = size;
        s.width = width;
        return s;
    }

    // Advances are in font units, so the scale for the pixel size turns them into pixels. Sums of
    // this value contain no kerning, and Default() must not be null here.
    float Advance(char32_t c, float size = 20.0f) {
        Font& font = *library.Default();
        return static_cast<float>(font.Advance(font.GlyphIndex(c))) * font.Scale(size);
    }

    // Members initialise in declaration order, so the headless app exists before the library
    // reference is bound to FontLibrary::Current().
    UiFixture ui;
    FontLibrary& library = FontLibrary::Current();
};

TEST_F(TextTest, FontconfigFindsAScalableSansFace) {
    // This static lookup asks fontconfig even though the constructor turned it off for the
    // library, so the machine needs an installed sans face. An empty path stops the test before a
    // Font is built from it.
    const auto file = FontLibrary::FindWithFontconfig("sans-serif");
    ASSERT_FALSE(file.empty());
    Font font(99u, file);
    EXPECT_GT(font.UnitsPerEm(), 0);
    // Glyph 0 is the missing-glyph slot in TrueType and OpenType faces, so a non-zero index means
    // the letter is mapped.
    EXPECT_NE(font.GlyphIndex(U'A'), 0u);
    EXPECT_THROW(Font(98u, "/nonexistent/font.ttf"), std::runtime_error);
}

TEST_F(TextTest, GlyphsRasterizeForAnAtlasAtTheirPixelSize) {
    Font& font = *library.Default();
    const Font::GlyphBitmap a = font.Rasterize(font.GlyphIndex(U'H'), 40.0f);
    ASSERT_GT(a.width, 0);
    // A capital stands on the baseline and reaches roughly 0.73 em up in this face.
    EXPECT_NEAR(static_cast<float>(a.top), 0.73f * 40.0f, 2.0f);
    // The top is counted up from the baseline, so a height equal to it puts the bitmap's last row
    // on the baseline: an H has no descender.
    EXPECT_EQ(a.height, a.top);
    EXPECT_EQ(a.pixels.size(), static_cast<std::size_t>(a.width * a.height));
    EXPECT_EQ(*std::max_element(a.pixels.begin(), a.pixels.end()), 255);  // solid stems
    // A space has an advance but no outline, and size 0 leaves nothing to fill; both give an empty
    // bitmap instead of an error.
    EXPECT_TRUE(font.Rasterize(font.GlyphIndex(U' '), 40.0f).pixels.empty());
    EXPECT_TRUE(font.Rasterize(font.GlyphIndex(U'H'), 0.0f).pixels.empty());
}

TEST_F(TextTest, WidthsComeFromRealAdvancesAndKerning) {
    ASSERT_NE(library.Default(), nullptr);
    // Without kerning data the pair would measure exactly the sum of its advances and the strict
    // comparison below would fail.
    ASSERT_TRUE(library.Default()->HasKerning());
    const float av = TextGenerator::PreferredWidth("AV", Settings());
    EXPECT_LT(av, Advance(U'A') + Advance(U'V'));  // kerned together
    const float ii = TextGenerator::PreferredWidth("ii", Settings());
    EXPECT_LT(ii, TextGenerator::PreferredWidth("WW", Settings()));  // proportional face
    // Twice the size, twice the width: unhinted metrics scale exactly.
    EXPECT_NEAR(TextGenerator::PreferredWidth("Gallop", Settings(0.0f, 40.0f)),
                2.0f * TextGenerator::PreferredWidth("Gallop", Settings(0.0f, 20.0f)), 1e-3f);
}

TEST_F(TextTest, WrapsAtSpacesAndBreaksLongWordsBetweenLetters) {
    const std::string text = "the quick brown fox jumps";
    // The box takes the wider of the two phrases, so both fit but neither has room for a third
    // word. The extra pixel keeps float rounding from wrapping a phrase that fits exactly.
    const float width = std::max(TextGenerator::PreferredWidth("the quick", Settings()),
                                 TextGenerator::PreferredWidth("brown fox", Settings())) +
                        1.0f;
    const auto result = TextGenerator::Generate(text, Settings(width));
    ASSERT_EQ(result.lines.size(), 3u);  // "the quick" / "brown fox" / "jumps"
    for (const auto& line : result.lines)
        EXPECT_LE(line.width, width);
    // Starting on 'b' and not on a space shows that the space at a wrap does not open the next
    // line.
    EXPECT_EQ(result.glyphs[result.lines[1].firstGlyph].codepoint, U'b');
    EXPECT_EQ(result.glyphs[result.lines[2].firstGlyph].codepoint, U'j');
    // Lines go down by the face's line height.
    EXPECT_LT(result.lines[1].baseline, result.lines[0].baseline);
    EXPECT_NEAR(result.height, 3.0f * result.lines[0].height, 1e-3f);

    // The box is three and a half letters wide and the word has no spaces, so the breaks must fall
    // between letters.
    const auto word = TextGenerator::Generate("abcdefghij", Settings(Advance(U'a') * 3.5f));
    EXPECT_GE(word.lines.size(), 3u);
    std::size_t glyphs = 0;
    for (const auto& line : word.lines)
        glyphs += line.glyphCount;
    EXPECT_EQ(glyphs, 10u);  // nothing is lost in the breaks

    // The empty line between two newlines still counts as a line, with no glyphs of its own.
    const auto explicitLines = TextGenerator::Generate("one\n\nthree", Settings());
    EXPECT_EQ(explicitLines.lines.size(), 3u);
    EXPECT_EQ(explicitLines.lines[1].glyphCount, 0u);
}

TEST_F(TextTest, AlignmentCentresLinesInTheBox) {
    TextGenerator::Settings s = Settings(400.0f);
    s.alignment = TextAnchor::MIDDLE_CENTER;
    s.height = 200.0f;
    const auto result = TextGenerator::Generate("Hi", s);
    const float width = result.lines[0].width;
    EXPECT_NEAR(result.glyphs[0].x, (400.0f - width) * 0.5f, 1e-3f);
    EXPECT_NEAR(result.lines[0].top, -(200.0f - result.height) * 0.5f, 1e-3f);
}

struct RichCase {
    const char* input;
    const char* shown;
};

class RichTextCaseTest : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextCaseTest, ShowsTheTextLeftAfterKnownTags) {
    const RichCase c = GetParam();
    EXPECT_EQ(RichText::StripTags(c.input), c.shown);
}

// A closing tag must match the innermost open one. In the last case </b> arrives while the colour
// is open, so it stays as text; </color> then matches, and the bold tag is left open, which is
// allowed.
INSTANTIATE_TEST_SUITE_P(Tags, RichTextCaseTest,
                         ::testing::Values(RichCase{"<b>Red</b> wins", "Red wins"},
                                           RichCase{"<color=#FF0000>1st</color>", "1st"},
                                           RichCase{"<size=\"40\">big</size>", "big"},
                                           RichCase{"<size=40>big</size>", "big"},
                                           // Unknown, malformed or unmatched tags are text.
                                           RichCase{"<i>slanted</i>", "<i>slanted</i>"},
                                           RichCase{"a </b> b", "a </b> b"},
                                           RichCase{"<size=huge>x</size>", "<size=huge>x</size>"},
                                           RichCase{"2 < 3 and <b>4 > 3</b>", "2 < 3 and 4 > 3"},
                                           RichCase{"<b>open", "open"},
                                           RichCase{"<b><color=#00FF00>x</b></color>", "x</b>"}),
                         [](const ::testing::TestParamInfo<RichCase>& info) {
                             // The input's letters and digits; the index keeps names unique.
                             std::string name = std::to_string(info.index) + "_";
                             // Runs of other characters collapse into one underscore: the first
                             // case becomes "0_b_Red_b_wins". The index prefix also means
                             // name.back() is never called on an empty string.
                             for (const char* c = info.param.input; *c != '\0'; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c)) != 0) {
                                     name += *c;
                                 } else if (name.back() != '_') {
                                     name += '_';
                                 }
                             }
                             if (name.back() == '_') {
                                 name.pop_back();
                             }
                             return name;
                         });

TEST(RichTextTest, StylesNestAndBadColoursAreTransparentBlack) {
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const auto spans = RichText::Parse(
        "a<b>b<color=#00FF0080>c<size=30>d</size></color></b><color=red>e</color>", white, 10.0f);
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_FALSE(spans[0].bold);
    EXPECT_TRUE(spans[1].bold);
    EXPECT_EQ(spans[2].color, (Color{0.0f, 1.0f, 0.0f, 128.0f / 255.0f}));
    EXPECT_TRUE(spans[2].bold);
    EXPECT_FLOAT_EQ(spans[3].size, 30.0f);
    EXPECT_EQ(spans[4].text, U"e");
    // A colour that cannot be parsed still counts as a tag and is removed from the text, unlike
    // <size=huge>, which is left in as text.
    EXPECT_EQ(spans[4].color, (Color{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(RichText::ParseColor("#12345"), (Color{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(RichText::ParseColor("#GG0000"), (Color{0.0f, 0.0f, 0.0f, 0.0f}));
}

TEST(Utf8Test, InvalidSequencesBecomeReplacementCharacters) {
    EXPECT_EQ(Utf8::Decode("Nguy\xe1\xbb\x85n"), U"Nguy\u1EC5n");
    // The literal is split because a hex escape takes every hex digit after it, and 'b' is one.
    EXPECT_EQ(Utf8::Decode("a\xff"
                           "b"),
              U"a\uFFFDb");
    EXPECT_EQ(Utf8::Decode("a\xe1\xbb"), U"a\uFFFD");    // truncated
    EXPECT_EQ(Utf8::Decode("\xc0\xaf"), U"\uFFFD");      // overlong '/'
    EXPECT_EQ(Utf8::Decode("\xed\xa0\x80"), U"\uFFFD");  // surrogate
    // Two bad bytes in a row give one replacement character, not one for each byte.
    EXPECT_EQ(Utf8::Decode("\x80\x80x"), U"\uFFFDx");    // stray continuations
    EXPECT_EQ(Utf8::Encode(U"Tr\u1EA7n \U0001F40E"), "Tr\xe1\xba\xa7n \xf0\x9f\x90\x8e");
    EXPECT_EQ(Utf8::Length("\xe1\xbb\x85"
                           "a"),
              2u);
}

TEST_F(TextTest, TextComponentDrawsGlyphRunsWithRichColoursAndReplacementGlyphs) {
    RectTransform& rect = ui.Element("Label");
    // Centred on the 1080 × 1920 canvas, this size puts the left edge at (1080 - 600) / 2 = 240
    // and the top at 960 + 50 = 1010.
    rect.SetSizeDelta({600.0f, 100.0f});
    Text& text = rect.Object().AddComponent<Text>();
    text.SetFontSize(30.0f);
    // Spaces produce no drawn glyphs, so the list holds o, k, the replacement for the invalid
    // byte, and B, in that order.
    text.SetText("ok <color=#0000FF>\xff</color> <size=60>B</size>");
    ui.Layout();
    // Held by reference, so the same list shows the new colours after the second Layout().
    const DrawList& list = ui.canvas.GetDrawList();
    ASSERT_EQ(list.GlyphRuns().size(), 2u);  // two sizes, two runs
    const auto& glyphs = list.Glyphs();
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_EQ(glyphs[2].codepoint, 0xFFFDu);
    EXPECT_EQ(glyphs[2].color, (Color{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(list.GlyphRuns()[0].pixelSize, 30.0f);
    EXPECT_FLOAT_EQ(list.GlyphRuns()[1].pixelSize, 60.0f);
    EXPECT_NE(glyphs[2].glyphIndex, 0u);  // the face has a replacement glyph
    // The label's top-left sits at (240, 1010); glyphs start at its left edge, below its top.
    EXPECT_NEAR(glyphs[0].origin.x, 240.0f, 1e-3f);
    EXPECT_LT(glyphs[0].origin.y, 1010.0f);
    // A colour change (a fade) recolours the untagged glyphs only.
    text.SetColor({1.0f, 0.0f, 0.0f, 0.5f});
    ui.Layout();
    EXPECT_EQ(list.Glyphs()[0].color, (Color{1.0f, 0.0f, 0.0f, 0.5f}));
    EXPECT_EQ(list.Glyphs()[2].color, (Color{0.0f, 0.0f, 1.0f, 1.0f}));
}

TEST(FontLibraryTest, WithoutAnyUsableFontTextsMeasureAndDrawNothing) {
    UiFixture ui;
    FontLibrary& library = FontLibrary::Current();
    // With fontconfig on, a system face could stand in for the missing files and Default() would
    // not be null.
    library.SetUseFontconfig(false);
    library.SetFontFiles("/nonexistent/regular.ttf", "/nonexistent/bold.ttf");
    RectTransform& rect = ui.Element("Label");
    Text& text = rect.Object().AddComponent<Text>();
    text.SetText("<b>still</b> safe");
    ui.Layout();
    EXPECT_EQ(library.Default(), nullptr);
    EXPECT_EQ(text.PreferredWidth(), 0.0f);
    EXPECT_TRUE(ui.canvas.GetDrawList().Glyphs().empty());
}

TEST_F(TextTest, PreferredHeightOfWrappedTextFollowsTheWidthItIsGiven) {
    RectTransform& rect = ui.Element("Message");
    Text& text = rect.Object().AddComponent<Text>();
    text.SetText("Tr\xe1\xba\xa7n V\xc4\x83n Nguy\xe1\xbb\x85n wins the match");
    text.SetFontSize(24.0f);
    const float oneLine = text.PreferredHeight(10000.0f);
    // Half the one-line width forces at least two lines. The width is passed in, so no layout pass
    // is needed.
    const float narrow = text.PreferredHeight(text.PreferredWidth() / 2.0f);
    EXPECT_GE(narrow, 2.0f * oneLine - 1e-3f);
    text.SetWrap(false);
    EXPECT_FLOAT_EQ(text.PreferredHeight(50.0f), oneLine);
}

}  // namespace
}  // namespace gallop::engine::ui
