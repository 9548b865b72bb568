/*
 * Turns the draw lists of the active root canvases into batched OpenGL draws. Render first has
 * PrepareGlyphs bring the lists' glyphs into the atlas, then sets the overlay's GL state and walks
 * the lists with Draw. Draw passes the texture and clip to Use before it queues geometry; Use
 * flushes the pending batch when either differs, and Render flushes what remains at the end. In
 * this way `current` describes the batch being filled, and commands keep their order.
 */
#include "engine/gl/ui_renderer.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/base/log.h"
#include "engine/render/texture_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/font.h"
#include "engine/ui/font_library.h"

namespace gallop::engine::gl {
namespace {

// The attribute locations have to match the layout SpriteBatch sets up through GpuMeshCache; the
// vertices' normals are not read here.
constexpr const char* VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 1.0);
}
)";

// Glyph texels are white with coverage in alpha, so the product gives text its vertex colour.
constexpr const char* FRAGMENT_SHADER = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

glm::vec4 ToVec(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// The rectangles count only when both sides are clipped, so leftover values in unclipped states do
// not split a batch.
bool SameClip(bool clippedA, const Rect& a, bool clippedB, const Rect& b) {
    return clippedA == clippedB && (!clippedA || a == b);
}

}  // namespace

UiRenderer::UiRenderer(GpuTextureCache& textures)
    : textures(textures), program(VERTEX_SHADER, FRAGMENT_SHADER) {}

void UiRenderer::Flush() {
    if (batch.Empty()) {
        return;
    }
    if (current.clipped) {
        // Whole pixels that cover the clip rectangle.
        const int x = static_cast<int>(std::floor(current.clip.x));
        const int y = static_cast<int>(std::floor(current.clip.y));
        const int right = static_cast<int>(std::ceil(current.clip.x + current.clip.width));
        const int top = static_cast<int>(std::ceil(current.clip.y + current.clip.height));
        glEnable(GL_SCISSOR_TEST);
        // A clip starting at 10.4 with width 20.2 runs from pixel 10 to 31, so it is 21 wide. A
        // negative width or height would be a GL error, hence the lower bound of 0.
        glScissor(x, y, std::max(0, right - x), std::max(0, top - y));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    textures.Bind(current.texture);
    batch.Flush();
    ++stats.drawCalls;
}

void UiRenderer::Use(const State& next) {
    if (next.texture != current.texture ||
        !SameClip(next.clipped, next.clip, current.clipped, current.clip)) {
        // Flush reads `current`, so it must run before the assignment: the queued quads belong to
        // the old texture and clip.
        Flush();
        current = next;
    }
}

void UiRenderer::PrepareGlyphs(const ui::DrawList& list) {
    ui::FontLibrary& fonts = ui::FontLibrary::Current();
    for (const ui::DrawList::GlyphRun& run : list.GlyphRuns()) {
        ui::Font* font = fonts.ById(run.fontId);
        if (font == nullptr) {
            continue;
        }
        for (std::uint32_t i = 0; i < run.glyphCount; ++i) {
            glyphs.Get(*font, list.Glyphs()[run.firstGlyph + i].glyphIndex, run.pixelSize);
        }
    }
}

void UiRenderer::Draw(const ui::DrawList& list, const TextureLibrary& library) {
    ui::FontLibrary& fonts = ui::FontLibrary::Current();
    for (const ui::DrawList::Command& command : list.Commands()) {
        if (command.kind == ui::DrawList::Command::Kind::QUAD) {
            const ui::DrawList::Quad& quad = list.Quads()[command.index];
            State next{nullptr, quad.clipped, quad.clip};
            if (quad.textureId != 0) {
                next.texture = library.ById(quad.textureId);
                // The quad is dropped before Use, so a missing texture does not break up the
                // pending batch.
                if (!next.texture) {
                    Log::WarningOnce("ui-texture:" + std::to_string(quad.textureId), LOG_TAG,
                                     "no texture with id " + std::to_string(quad.textureId));
                    continue;
                }
            }
            Use(next);
            const auto& c = quad.corners;
            const glm::vec2 uvMin{quad.uv.x, quad.uv.y};
            const glm::vec2 uvMax{quad.uv.x + quad.uv.width, quad.uv.y + quad.uv.height};
            // Draw list corners run bottom-left, top-left, top-right, bottom-right; the batch
            // takes them counter-clockwise from the bottom-left.
            batch.AddQuad({c[0], 0.0f}, {c[3], 0.0f}, {c[2], 0.0f}, {c[1], 0.0f}, uvMin, uvMax,
                          ToVec(quad.color));
            ++stats.quads;
            continue;
        }
        const ui::DrawList::GlyphRun& run = list.GlyphRuns()[command.index];
        ui::Font* font = fonts.ById(run.fontId);
        if (font == nullptr || run.glyphCount == 0) {
            continue;
        }
        Use({glyphs.GetTexture(), run.clipped, run.clip});
        const int size = UiGlyphCache::PixelSizeKey(run.pixelSize);
        // Makes up for the rounded or limited size: 20.4 is drawn from size 20 at scale 1.02, and
        // 1024 from size 512 at scale 2.
        const float scale = run.pixelSize / static_cast<float>(size);
        // At the rasterised size the bitmaps land on whole pixels, one texel per pixel.
        const bool snap = std::abs(scale - 1.0f) < 1e-3f;
        for (std::uint32_t i = 0; i < run.glyphCount; ++i) {
            const ui::DrawList::Glyph& g = list.Glyphs()[run.firstGlyph + i];
            const UiGlyphCache::Glyph& glyph = glyphs.Get(*font, g.glyphIndex, run.pixelSize);
            if (glyph.size.x <= 0.0f) {
                continue;
            }
            glm::vec2 min = g.origin + glyph.offset * scale;
            // Bitmap sizes are whole, so at scale 1 rounding the lower corner puts the upper one
            // on a pixel boundary too.
            if (snap) {
                min = glm::round(min);
            }
            batch.AddRect(min, min + glyph.size * scale, glyph.uvMin, glyph.uvMax, ToVec(g.color),
                          ToVec(g.color));
            ++stats.glyphs;
        }
    }
}

void UiRenderer::Render(App& app, glm::ivec2 size) {
    // Reset before the early return, so a frame without canvases reports zeros.
    stats = {};
    const std::vector<ui::Canvas*> canvases = ui::Canvas::ActiveRootCanvases();
    if (canvases.empty()) {
        return;
    }
    const std::uint64_t generation = glyphs.Generation();
    for (const ui::Canvas* canvas : canvases) {
        PrepareGlyphs(canvas->GetDrawList());
    }
    if (glyphs.Generation() != generation) {
        // The atlas started over part way: fill it again with this frame's glyphs only.
        for (const ui::Canvas* canvas : canvases) {
            PrepareGlyphs(canvas->GetDrawList());
        }
    }
    glViewport(0, 0, size.x, size.y);
    // The order of the draw lists decides what covers what, so depth is neither tested nor
    // written.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program.Use();
    program.Set("uTexture", 0);
    // One unit is one pixel with the origin at the bottom left, as glScissor counts, so clip
    // rectangles need no flip. At 1920 by 1080, the point (960, 540) lands in the centre.
    program.Set("uProjection",
                glm::ortho(0.0f, static_cast<float>(size.x), 0.0f, static_cast<float>(size.y)));
    const auto& library = app.SharedState().Get<TextureLibrary>(TextureLibrary::NAME);
    current = {};
    for (const ui::Canvas* canvas : canvases) {
        Draw(canvas->GetDrawList(), library);
        ++stats.canvases;
    }
    // Draw leaves its last batch queued, which lets a batch run on across canvases; without this
    // call the final one would not appear in this frame.
    Flush();
    current = {};
    glDisable(GL_SCISSOR_TEST);
    // A depth mask left off would also keep a later glClear from clearing the depth buffer.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace gallop::engine::gl
