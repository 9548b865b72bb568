/*
 * Draws a frame with one shader program: background, opaque meshes, sorted transparent meshes,
 * particles and, in a separate call, the overlay commands. The mesh and texture caches supply GPU
 * copies, while the sprite batch gathers quads until they are flushed with the uniforms, texture
 * and GL state set at that moment. Uniforms carry over from one pass to the next, so each pass
 * sets its own model, colour and unlit values before drawing. Render resets the counters and
 * RenderOverlay adds to them, so Render goes first in a frame.
 */
#include "engine/gl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "engine/animation/particle_system.h"
#include "engine/app/app.h"
#include "engine/app/gui_command.h"
#include "engine/app/gui_draw_list.h"
#include "engine/app/shared_state_store.h"
#include "engine/base/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture_library.h"
#include "engine/scene/camera.h"
#include "engine/scene/object_store.h"
#include "engine/scene/transform.h"

namespace gallop::engine::gl {
namespace {

// The source starts right after the opening parenthesis because #version must come before any
// other code. Positions and normals go out in world space, where the fragment shader does its
// lighting.
constexpr const char* VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Lambert from the key light, a sky/ground hemisphere for the soft ambient and a Blinn
// highlight; unlit surfaces show their colour as it is (overlay, particles, shadows).
constexpr const char* FRAGMENT_SHADER = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uUnlit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform float uSpecular;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * vColor * uColor;
    if (uUnlit != 0) {
        fragColor = base;
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 l = -uLightDirection;
    float diffuse = max(dot(n, l), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 v = normalize(uCameraPosition - vWorld);
    vec3 h = normalize(l + v);
    float highlight = pow(max(dot(n, h), 0.0), 40.0) * uSpecular * step(0.0, dot(n, l));
    vec3 lit = base.rgb * (ambient + uLightColor * diffuse * 0.62) + uLightColor * highlight;
    fragColor = vec4(min(lit, vec3(1.0)), base.a);
}
)";

glm::vec4 ToVec(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
glm::vec3 ToVec3(const Color& c) {
    return {c.r, c.g, c.b};
}

// Builds a white dot whose alpha fades from the centre to the edge; the particle quads use it as
// their texture.
std::shared_ptr<const Texture> MakeSoftDot() {
    constexpr int SIZE = 64;
    auto texture = std::make_shared<Texture>(SIZE, SIZE, Color{1, 1, 1, 0});
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            // Pixel centres map into -1..1: x = 0 gives -0.984375 and x = 63 gives 0.984375.
            const float dx = (static_cast<float>(x) + 0.5f) / SIZE * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / SIZE * 2.0f - 1.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            // A smoothstep curve, flat at both ends: a = 0.25 gives 0.15625 and a = 0.5 stays 0.5.
            texture->SetPixel(x, y, {1, 1, 1, a * a * (3.0f - 2.0f * a)});
        }
    }
    return texture;
}

}  // namespace

SceneRenderer::SceneRenderer() : program(VERTEX_SHADER, FRAGMENT_SHADER), softDot(MakeSoftDot()) {}

// Relies on Render having put the program in use and turned depth testing off. With the test off
// GL writes no depth either, so the backdrop hides nothing drawn later.
void SceneRenderer::DrawBackground(App& app) {
    const auto& settings = app.SharedState().Get<RenderSettings>(RenderSettings::NAME);
    // With identity matrices the corners (-1, -1) and (1, 1) are clip coordinates, so the quad
    // fills the viewport whatever the camera.
    program.Set("uModel", glm::mat4(1.0f));
    program.Set("uViewProjection", glm::mat4(1.0f));
    program.Set("uUnlit", 1);
    program.Set("uColor", glm::vec4(1.0f));
    textures.Bind(nullptr);
    batch.AddRect({-1, -1}, {1, 1}, {0, 0}, {1, 1}, ToVec(settings.backgroundBottom),
                  ToVec(settings.backgroundTop));
    batch.Flush();
    ++stats.drawCalls;
}

void SceneRenderer::Render(App& app, glm::ivec2 viewport) {
    stats = {};
    glViewport(0, 0, viewport.x, viewport.y);
    glDisable(GL_CULL_FACE);
    // glClear obeys the depth mask, so depth writes must be on before the depth buffer can be
    // cleared.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    program.Use();
    program.Set("uTexture", 0);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    DrawBackground(app);

    const Camera* camera = Camera::Main();
    // Without a main camera the frame ends with just the background.
    if (camera == nullptr) {
        return;
    }
    const auto& settings = app.SharedState().Get<RenderSettings>(RenderSettings::NAME);
    const glm::mat4 view = camera->ViewMatrix();
    const glm::mat4 viewProjection = camera->ProjectionMatrix() * view;
    const glm::vec3 cameraPosition = camera->GetTransform().Position();
    program.Set("uViewProjection", viewProjection);
    // The direction points away from the light and the shader negates it. Light (0, -1, 0) on a
    // surface with normal (0, 1, 0) gives diffuse 1, which the shader scales by 0.62.
    program.Set("uLightDirection", glm::normalize(settings.lightDirection));
    program.Set("uLightColor", ToVec3(settings.lightColor));
    // The shader blends by the normal's y: 1 takes the sky colour, -1 the ground colour and 0 half
    // of each.
    program.Set("uAmbientSky", ToVec3(settings.ambientSky));
    program.Set("uAmbientGround", ToVec3(settings.ambientGround));
    program.Set("uCameraPosition", cameraPosition);

    struct Item {
        const MeshRenderer* renderer;
        float distance;
    };
    std::vector<Item> transparent;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Shared by both mesh passes; blend and depth state come from the caller. A count of 0 skips
    // the draw and its uniforms.
    auto draw = [&](const MeshRenderer& renderer) {
        const Material& material = renderer.GetMaterial();
        const GLsizei count = meshes.Bind(renderer.GetMesh());
        if (count == 0) {
            return;
        }
        const glm::mat4& model = renderer.GetTransform().LocalToWorld();
        program.Set("uModel", model);
        // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1,
        // 1) gives the diagonal (0.5, 1, 1). The shader normalises the result.
        program.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(model))));
        program.Set("uColor", ToVec(material.color));
        program.Set("uUnlit", material.unlit ? 1 : 0);
        program.Set("uSpecular", material.specular);
        textures.Bind(material.texture);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
    };
    for (const MeshRenderer* renderer : app.Objects().FindComponents<MeshRenderer>()) {
        if (!renderer->GetMesh()) {
            continue;
        }
        if (renderer->GetMaterial().transparent) {
            // Transparent meshes wait until the opaque ones are drawn, since blending needs the
            // finished colours behind them. Distance is taken to the centre of the bounds, not to
            // the mesh's origin.
            const glm::vec3 center = renderer->WorldBounds().Center();
            transparent.push_back({renderer, glm::length(center - cameraPosition)});
            continue;
        }
        draw(*renderer);
        ++stats.opaque;
    }

    // Back to front; equal distances (decals on one plane) by sorting order.
    std::stable_sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) {
        if (std::abs(a.distance - b.distance) > 1e-4f) {
            return a.distance > b.distance;
        }
        return a.renderer->SortingOrder() < b.renderer->SortingOrder();
    });
    glEnable(GL_BLEND);
    // Transparent surfaces are still tested against the opaque depth but write none, so they do
    // not cut each other out.
    glDepthMask(GL_FALSE);
    for (const Item& item : transparent) {
        const bool additive = item.renderer->GetMaterial().additive;
        // Additive adds the alpha-weighted colour to what is there; otherwise the old colour is
        // first weighted by 1 - alpha.
        glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        draw(*item.renderer);
        ++stats.transparent;
    }
    // The last mesh may have left additive blending on; particles use ordinary alpha blending.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawParticles(app, viewProjection, view);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    meshes.Collect();
    textures.Collect();
}

void SceneRenderer::DrawParticles(App& app, const glm::mat4& viewProjection,
                                  const glm::mat4& view) {
    // Camera-facing quads: the view matrix's rows are the camera's axes in world space.
    const glm::vec3 right{view[0][0], view[1][0], view[2][0]};
    const glm::vec3 up{view[0][1], view[1][1], view[2][1]};
    for (const ParticleSystem* system : app.Objects().FindComponents<ParticleSystem>()) {
        for (const Particle& particle : system->Particles()) {
            // The size is the full edge length: size 2 puts the corners 1 left or right and 1 up
            // or down from the particle's position.
            const float h = particle.size * 0.5f;
            const glm::vec3 p = particle.position;
            batch.AddQuad(p - right * h - up * h, p + right * h - up * h, p + right * h + up * h,
                          p - right * h + up * h, {0, 0}, {1, 1}, ToVec(particle.color));
            ++stats.particles;
        }
    }
    if (batch.Empty()) {
        return;
    }
    program.Set("uModel", glm::mat4(1.0f));
    program.Set("uViewProjection", viewProjection);
    program.Set("uUnlit", 1);
    program.Set("uColor", glm::vec4(1.0f));
    textures.Bind(softDot);
    batch.Flush();
    ++stats.drawCalls;
}

void SceneRenderer::RenderOverlay(App& app, glm::ivec2 viewport) {
    // Commands are drawn in this order, and with depth testing off later ones cover earlier ones.
    // Each is flushed before the next, which may need another texture.
    const std::vector<GuiCommand> commands = app.GetGui().SortedForDrawing();
    if (commands.empty()) {
        return;
    }
    glViewport(0, 0, viewport.x, viewport.y);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The UI renderer may have run since Render, so the program is put in use again.
    program.Use();
    program.Set("uModel", glm::mat4(1.0f));
    // Maps pixels with the origin at the bottom left and y up: at 800 by 600 the point (400, 600)
    // lands on (0, 1).
    program.Set("uViewProjection", glm::ortho(0.0f, static_cast<float>(viewport.x), 0.0f,
                                              static_cast<float>(viewport.y)));
    program.Set("uUnlit", 1);
    program.Set("uColor", glm::vec4(1.0f));
    const auto& library = app.SharedState().Get<TextureLibrary>(TextureLibrary::NAME);
    for (const GuiCommand& command : commands) {
        const glm::vec2 min{command.rect.x, command.rect.y};
        const glm::vec2 max = min + glm::vec2(command.rect.width, command.rect.height);
        const glm::vec4 color = ToVec(command.color);
        switch (command.kind) {
            case GuiCommand::Kind::RECT:
                textures.Bind(nullptr);
                batch.AddRect(min, max, {0, 0}, {1, 1}, color, color);
                batch.Flush();
                break;
            case GuiCommand::Kind::TEXTURE: {
                const auto texture = library.Find(command.texture);
                if (!texture) {
                    Log::WarningOnce("overlay-texture:" + command.texture, LOG_TAG,
                                     "no texture named " + command.texture);
                    break;
                }
                textures.Bind(texture);
                batch.AddRect(min, max, {0, 0}, {1, 1}, color, color);
                batch.Flush();
                break;
            }
            case GuiCommand::Kind::LABEL:
                DrawLabel(command);
                break;
        }
        ++stats.drawCalls;
    }
    glDisable(GL_BLEND);
}

void SceneRenderer::DrawLabel(const GuiCommand& command) {
    if (!glyphsTried) {
        // Set before loading, so a font that fails to load is tried and logged once, not for every
        // label.
        glyphsTried = true;
        const auto font = GlyphAtlas::DefaultFontPath();
        try {
            glyphs = std::make_unique<GlyphAtlas>(font);
        } catch (const std::exception& error) {
            Log::Error(LOG_TAG, std::string("labels are not drawn: ") + error.what());
        }
    }
    if (!glyphs) {
        return;
    }
    // One line, left-aligned and centred vertically, sized to the rectangle's height.
    const int pixelSize = std::clamp(static_cast<int>(command.rect.height * 0.72f), 6, 160);
    // The pixel size is held to 6..160: a height of 50 gives 36, a height of 5 gives 6.
    const float lineHeight = glyphs->LineHeight(pixelSize);
    // The pen sits on the baseline, a quarter line above the bottom of the centred line: height 40
    // and line height 32 give 4 + 8 = 12 above the rectangle's lower edge.
    glm::vec2 pen{command.rect.x,
                  command.rect.y + (command.rect.height - lineHeight) * 0.5f + lineHeight * 0.25f};
    const glm::vec4 color = ToVec(command.color);
    // Rasterise first: a full atlas starts over, which would move glyphs already queued.
    for (std::size_t at = 0; at < command.text.size();) {
        glyphs->Get(GlyphAtlas::NextCodePoint(command.text, at), pixelSize);
    }
    // The loop has no step of its own; it relies on NextCodePoint to move at forward.
    for (std::size_t at = 0; at < command.text.size();) {
        const GlyphAtlas::Glyph& glyph =
            glyphs->Get(GlyphAtlas::NextCodePoint(command.text, at), pixelSize);
        // A glyph without width, such as a space, adds no quad but still advances the pen.
        if (glyph.size.x > 0.0f) {
            // The quad's corner is rounded to whole pixels while the pen keeps its fraction, so
            // rounding errors do not add up along the line.
            const glm::vec2 min{std::round(pen.x + glyph.bearing.x),
                                std::round(pen.y + glyph.bearing.y - glyph.size.y)};
            batch.AddRect(min, min + glyph.size, glyph.uvMin, glyph.uvMax, color, color);
        }
        pen.x += glyph.advance;
    }
    textures.Bind(glyphs->GetTexture());
    batch.Flush();
}

}  // namespace gallop::engine::gl
