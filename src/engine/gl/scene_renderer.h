#pragma once

#include <glm/vec2.hpp>
#include <memory>

#include "engine/gl/gl_program.h"
#include "engine/gl/gpu_mesh_cache.h"
#include "engine/gl/gpu_texture_cache.h"
#include "engine/gl/sprite_batch.h"
#include "engine/gl/ui_renderer.h"
#include "engine/render/glyph_atlas.h"

namespace gallop::engine {
inline namespace app {
class App;
}
inline namespace app {
struct GuiCommand;
}
}  // namespace gallop::engine

namespace gallop::engine::gl {

// The forward renderer. Render draws the 3D scene of the main camera: the background
// gradient, opaque meshes lit by the one directional light and the hemisphere ambient, then
// transparent meshes back to front, then particles. RenderUi draws the UI toolkit's canvases
// over it and RenderOverlay the OnGUI list on top, both in screen pixels. Needs a current GL
// 3.3 core context.
class SceneRenderer {
  public:
    struct Stats {
        int drawCalls = 0;
        int opaque = 0;
        int transparent = 0;
        int particles = 0;
    };

    SceneRenderer();
    void Render(App& app, glm::ivec2 viewport);
    void RenderUi(App& app, glm::ivec2 viewport) { ui.Render(app, viewport); }
    void RenderOverlay(App& app, glm::ivec2 viewport);
    const Stats& LastStats() const { return stats; }
    const UiRenderer::Stats& LastUiStats() const { return ui.LastStats(); }

  private:
    static constexpr const char* LOG_TAG = "SceneRenderer";
    void DrawBackground(App& app);
    void DrawParticles(App& app, const glm::mat4& viewProjection, const glm::mat4& view);
    void DrawLabel(const GuiCommand& command);

    GlProgram program;
    GpuMeshCache meshes;
    GpuTextureCache textures;
    SpriteBatch batch;
    UiRenderer ui{textures};
    std::shared_ptr<const Texture> softDot;
    std::unique_ptr<GlyphAtlas> glyphs;
    bool glyphsTried = false;
    Stats stats;
};

}  // namespace gallop::engine::gl
