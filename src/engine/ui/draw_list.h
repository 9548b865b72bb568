#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/rect.h"

namespace gallop::engine::ui {

// What a canvas draws in one frame, as plain data a renderer walks in order: textured
// quads and runs of glyphs. Positions are screen pixels, origin at the bottom-left. A quad
// keeps all four corners because rectangles may be rotated or scaled by their transforms.
// Texture 0 is the renderer's white texture (untextured colour).
class DrawList {
  public:
    struct Quad {
        // Bottom-left, top-left, top-right, bottom-right.
        std::array<glm::vec2, 4> corners{};
        std::uint32_t textureId = 0;
        // Normalised texture coordinates of the bottom-left corner and the size.
        Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
        Color color{1.0f, 1.0f, 1.0f, 1.0f};
        // Pixels outside are not drawn; a zero-size clip with `clipped` false means none.
        Rect clip;
        bool clipped = false;
        // The scene object that produced the quad, for tests and debugging.
        std::uint64_t objectId = 0;
    };

    struct Glyph {
        std::uint32_t glyphIndex = 0;
        std::uint32_t codepoint = 0;
        // Pen position on the baseline, in screen pixels.
        glm::vec2 origin{0.0f};
        Color color{1.0f, 1.0f, 1.0f, 1.0f};
    };

    // Glyphs of one font face at one pixel size: Glyphs()[firstGlyph, firstGlyph + glyphCount).
    struct GlyphRun {
        std::uint32_t fontId = 0;
        float pixelSize = 0.0f;
        std::uint32_t firstGlyph = 0;
        std::uint32_t glyphCount = 0;
        Rect clip;
        bool clipped = false;
        std::uint64_t objectId = 0;
    };

    // Commands keep the order in which quads and runs were added.
    struct Command {
        enum class Kind : std::uint8_t { QUAD, GLYPH_RUN };
        Kind kind = Kind::QUAD;
        std::uint32_t index = 0;
    };

    void Clear();
    void AddQuad(const Quad& quad);
    // Glyphs go to the shared glyph array; the run added by AddGlyphRun takes the glyphs
    // pushed since the previous run.
    void AddGlyph(const Glyph& glyph) { glyphs.push_back(glyph); }
    void AddGlyphRun(GlyphRun run);
    const std::vector<Glyph>& Glyphs() const { return glyphs; }

    const std::vector<Quad>& Quads() const { return quads; }
    const std::vector<GlyphRun>& GlyphRuns() const { return runs; }
    const std::vector<Command>& Commands() const { return commands; }
    bool Empty() const { return commands.empty(); }

  private:
    std::vector<Quad> quads;
    std::vector<GlyphRun> runs;
    std::vector<Glyph> glyphs;
    std::uint32_t runGlyphStart = 0;
    std::vector<Command> commands;
};

}  // namespace gallop::engine::ui
