#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace gallop::engine::ui {

// One font face loaded with FreeType, measured in its design units so that one cache
// serves every size: advances are unhinted, so text measures the same at any scale and on
// any backend. Pixel metrics are design units × size / UnitsPerEm.
class Font {
  public:
    // Throws std::runtime_error naming the file when FreeType cannot open it.
    Font(std::uint32_t id, const std::filesystem::path& file);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    std::uint32_t Id() const { return id; }
    const std::filesystem::path& File() const { return file; }
    const std::string& FamilyName() const { return familyName; }
    int UnitsPerEm() const { return unitsPerEm; }
    int Ascender() const { return ascender; }
    // Negative: below the baseline.
    int Descender() const { return descender; }
    int LineGap() const { return lineHeight; }

    // 0 when the face has no glyph for the code point.
    std::uint32_t GlyphIndex(char32_t codepoint);
    // Horizontal advance of the glyph, in design units.
    int Advance(std::uint32_t glyphIndex);
    // Kerning between two glyphs, in design units (0 when the face has no kerning).
    int Kerning(std::uint32_t left, std::uint32_t right);
    bool HasKerning() const { return hasKerning; }

    float Scale(float pixelSize) const { return pixelSize / static_cast<float>(unitsPerEm); }

    // A glyph's coverage at a pixel size, for a renderer's glyph atlas: 8-bit alpha rows from
    // the top, and the offset of the bitmap's top-left corner from the pen on the baseline
    // (y up).
    struct GlyphBitmap {
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
        std::vector<std::uint8_t> pixels;
    };
    // Empty for a glyph without ink (a space) or a size that is not positive.
    GlyphBitmap Rasterize(std::uint32_t glyphIndex, float pixelSize);

  private:
    struct Face;

    std::uint32_t id;
    std::filesystem::path file;
    std::unique_ptr<Face> face;
    std::string familyName;
    int unitsPerEm = 2048;
    int ascender = 0;
    int descender = 0;
    int lineHeight = 0;
    bool hasKerning = false;
    std::unordered_map<char32_t, std::uint32_t> glyphIndices;
    std::unordered_map<std::uint32_t, int> advances;
    std::unordered_map<std::uint64_t, int> kerning;
};

}  // namespace gallop::engine::ui
