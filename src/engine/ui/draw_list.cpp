/*
 * Stores quads, runs and glyphs in separate arrays, while a command holds the kind and index of
 * each quad or run and so keeps their common order.
 */
#include "engine/ui/draw_list.h"

#include <utility>

namespace gallop::engine::ui {

void DrawList::Clear() {
    quads.clear();
    runs.clear();
    glyphs.clear();
    runGlyphStart = 0;
    commands.clear();
}

void DrawList::AddQuad(const Quad& quad) {
    commands.push_back({Command::Kind::QUAD, static_cast<std::uint32_t>(quads.size())});
    quads.push_back(quad);
}

void DrawList::AddGlyphRun(GlyphRun run) {
    const auto end = static_cast<std::uint32_t>(glyphs.size());
    // With 5 glyphs taken and 3 added since, firstGlyph is 5, glyphCount 3, and the next run
    // starts at 8.
    run.firstGlyph = runGlyphStart;
    run.glyphCount = end - runGlyphStart;
    runGlyphStart = end;
    commands.push_back({Command::Kind::GLYPH_RUN, static_cast<std::uint32_t>(runs.size())});
    runs.push_back(std::move(run));
}

}  // namespace gallop::engine::ui
