#pragma once

#include <glm/vec2.hpp>

#include "engine/base/rect.h"
#include "engine/gl/gl_program.h"
#include "engine/gl/gpu_texture_cache.h"
#include "engine/gl/sprite_batch.h"
#include "engine/gl/ui_glyph_cache.h"

namespace gallop::engine {
inline namespace app {
class App;
}
inline namespace render {
class TextureLibrary;
}
}  // namespace gallop::engine

namespace gallop::engine::ui {
class DrawList;
}

namespace gallop::engine::gl {

// Draws the UI toolkit's draw lists over the 3D scene: every active root canvas in drawing
// order, its quads with the textures the app's TextureLibrary holds under their ids (0 = plain
// colour), its glyph runs from the glyph cache, each clipped to its scissor rectangle. Quads
// and glyphs that share a texture and a clip go out in one draw call.
class UiRenderer {
  public:
    struct Stats {
        int canvases = 0;
        int quads = 0;
        int glyphs = 0;
        int drawCalls = 0;
    };

    explicit UiRenderer(GpuTextureCache& textures);
    void Render(App& app, glm::ivec2 viewport);
    const Stats& LastStats() const { return stats; }
    const UiGlyphCache& Glyphs() const { return glyphs; }

  private:
    static constexpr const char* LOG_TAG = "UiRenderer";
    // The texture and scissor the pending batch was built for.
    struct State {
        std::shared_ptr<const Texture> texture;
        bool clipped = false;
        Rect clip;
    };
    void Use(const State& next);
    void Flush();
    // Rasterises every glyph the list shows before any is drawn: a full atlas starts over,
    // which would move glyphs already queued.
    void PrepareGlyphs(const ui::DrawList& list);
    void Draw(const ui::DrawList& list, const TextureLibrary& library);

    GpuTextureCache& textures;
    GlProgram program;
    SpriteBatch batch;
    UiGlyphCache glyphs;
    State current;
    Stats stats;
};

}  // namespace gallop::engine::gl
