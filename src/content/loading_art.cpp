/*
 * Generates three white, partly transparent textures for the loading screens and adds them to the
 * app's TextureLibrary. Their shape is mostly in the alpha channel, so an image's colour can tint
 * them. Register may be called repeatedly, as it stops once the textures are found.
 */
#include "content/loading_art.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "content/content_library.h"
#include "content/sprite_painter.h"
#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/render/texture.h"
#include "engine/render/texture_library.h"

namespace gallop::content {

namespace {

std::shared_ptr<engine::Texture> VerticalFade() {
    constexpr int HEIGHT = 256;
    auto texture = std::make_shared<engine::Texture>(4, HEIGHT, SpritePainter::CLEAR);
    for (int y = 0; y < HEIGHT; ++y) {
        // Smooth at both ends, so the seam between the two colours never shows as a band.
        const float t = static_cast<float>(y) / static_cast<float>(HEIGHT - 1);
        // Smoothstep: t 0.25 gives 0.16, 0.5 gives 0.5 and 0.75 gives 0.84. Row 0, the bottom, is
        // clear.
        const float alpha = t * t * (3.0f - 2.0f * t);
        for (int x = 0; x < 4; ++x) {
            texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, alpha});
        }
    }
    return texture;
}

std::shared_ptr<engine::Texture> LightRay() {
    constexpr int WIDTH = 64;
    constexpr int HEIGHT = 256;
    auto texture = std::make_shared<engine::Texture>(WIDTH, HEIGHT, SpritePainter::CLEAR);
    SpritePainter(*texture).Polygon({{30.0f, 0.0f}, {34.0f, 0.0f}, {64.0f, 256.0f}, {0.0f, 256.0f}},
                                    {1.0f, 1.0f, 1.0f, 1.0f});
    // Strongest near the character, fading towards the far end.
    for (int y = 0; y < HEIGHT; ++y) {
        // Scales the wedge's own alpha, so pixels outside it stay clear: 0.55 at row 0, 0.275 at
        // row 128.
        const float fade = 1.0f - static_cast<float>(y) / static_cast<float>(HEIGHT);
        for (int x = 0; x < WIDTH; ++x) {
            engine::Color pixel = texture->GetPixel(x, y);
            pixel.a *= 0.55f * fade;
            texture->SetPixel(x, y, pixel);
        }
    }
    return texture;
}

std::shared_ptr<engine::Texture> Glow() {
    constexpr int SIZE = 128;
    auto texture = std::make_shared<engine::Texture>(SIZE, SIZE, SpritePainter::CLEAR);
    const glm::vec2 centre{SIZE / 2.0f};
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const float d =
                glm::length(glm::vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f} -
                            centre) /
                (SIZE / 2.0f);
            // The corners lie beyond the rim, with d up to about 1.4. Unclamped, 1 - d would be
            // negative there and squaring it would light them up again.
            const float alpha = std::clamp(1.0f - d, 0.0f, 1.0f);
            texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, alpha * alpha});
        }
    }
    return texture;
}

}  // namespace

void LoadingArt::Register(engine::App& app) {
    ContentLibrary::RegisterSprites(app);
    auto& library = app.SharedState().Get<engine::TextureLibrary>(engine::TextureLibrary::NAME);
    // One name vouches for the three, which are added together below. The shared sprites are
    // requested before this check, on every call.
    if (library.Find(VERTICAL_FADE) != nullptr) {
        return;
    }
    library.Add(VERTICAL_FADE, VerticalFade());
    library.Add(LIGHT_RAY, LightRay());
    library.Add(GLOW, Glow());
}

}  // namespace gallop::content
