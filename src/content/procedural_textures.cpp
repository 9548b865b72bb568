/*
 * Paints the textures of the 3D content and holds the pip layout that die textures and dice
 * sprites share. SoftShadow, Glow and DieFaces work alike: each takes its slot from the Cached
 * record in the app's shared state, returns it if filled, and otherwise paints the texture, stores
 * it and returns it. The painting works in normalised coordinates taken at pixel centres. PipCount
 * and PipCentre are plain lookups that need no app.
 */
#include "content/procedural_textures.h"

#include <algorithm>
#include <cmath>

#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"

namespace gallop::content {
namespace {

using engine::Color;
using engine::Texture;

// Eases from 0 at edge0 to 1 at edge1 with no slope at either end, so fades show no visible
// crease. A quarter of the way gives about 0.156, halfway 0.5. The edges must differ, because
// their difference is the divisor.
float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

ProceduralTextures::Cached& ProceduralTextures::Cache() {
    return engine::App::Require().SharedState().Get<Cached>("ProceduralTextures");
}

std::shared_ptr<const Texture> ProceduralTextures::SoftShadow() {
    // Has to be a reference: the assignment below then fills the slot in the shared state. A copy
    // would be lost on return and the texture repainted on each call.
    auto& cached = Cache().softShadow;
    if (cached) {
        return cached;
    }
    cached = [] {
        constexpr int SIZE = 64;
        auto t = std::make_shared<Texture>(SIZE, SIZE, Color{0, 0, 0, 0});
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                // Maps pixel centres to -1..1 symmetrically: column 0 gives about -0.984 and
                // column 63 about 0.984. Alpha is 0.55 up to d = 0.35, 0.275 at d = 0.675, and 0
                // from d = 1, so the corners stay empty and the square outline of the texture
                // doesn't show.
                const float dx = (static_cast<float>(x) + 0.5f) / SIZE * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / SIZE * 2.0f - 1.0f;
                const float d = std::sqrt(dx * dx + dy * dy);
                t->SetPixel(x, y,
                            {0.05f, 0.04f, 0.06f, 0.55f * (1.0f - SmoothStep(0.35f, 1.0f, d))});
            }
        }
        return t;
    }();
    return cached;
}

std::shared_ptr<const Texture> ProceduralTextures::Glow() {
    auto& cached = Cache().glow;
    if (cached) {
        return cached;
    }
    cached = [] {
        constexpr int SIZE = 64;
        auto t = std::make_shared<Texture>(SIZE, SIZE, Color{1, 1, 1, 0});
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / SIZE * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / SIZE * 2.0f - 1.0f;
                const float d = std::sqrt(dx * dx + dy * dy);
                // The clamp matters in the corners, where d exceeds 1: a negative base with a
                // fractional exponent would give NaN. The power concentrates the light in the
                // middle, leaving about 0.22 at d = 0.5.
                const float a = std::pow(std::clamp(1.0f - d, 0.0f, 1.0f), 2.2f);
                t->SetPixel(x, y, {1, 1, 1, a});
            }
        }
        return t;
    }();
    return cached;
}

// Clamps instead of failing: 0 counts as 1 and 9 as 6. PipCentre relies on this to stay inside its
// table.
int ProceduralTextures::PipCount(int value) {
    return std::clamp(value, 1, 6);
}

void ProceduralTextures::PipCentre(int value, int pip, float& u, float& v) {
    // The classic layouts on a 3x3 grid.
    static constexpr float LAYOUTS[6][6][2] = {
        {{0.5f, 0.5f}},
        {{0.25f, 0.75f}, {0.75f, 0.25f}},
        {{0.25f, 0.75f}, {0.5f, 0.5f}, {0.75f, 0.25f}},
        {{0.25f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.25f}, {0.75f, 0.75f}},
        {{0.25f, 0.25f}, {0.25f, 0.75f}, {0.5f, 0.5f}, {0.75f, 0.25f}, {0.75f, 0.75f}},
        {{0.25f, 0.25f},
         {0.25f, 0.5f},
         {0.25f, 0.75f},
         {0.75f, 0.25f},
         {0.75f, 0.5f},
         {0.75f, 0.75f}},
    };
    // The face index is also the index of its last pip, so clamping pip to it keeps k on a filled
    // entry; the unused ones are zero and would put a pip in the corner. For value 2 and pip 5,
    // face and k are both 1, giving (0.75, 0.25).
    const int face = PipCount(value) - 1;
    const int k = std::clamp(pip, 0, face);
    u = LAYOUTS[face][k][0];
    v = LAYOUTS[face][k][1];
}

std::shared_ptr<const Texture> ProceduralTextures::DieFaces() {
    auto& cached = Cache().dieFaces;
    if (cached) {
        return cached;
    }
    cached = [] {
        constexpr int FACE = 128;
        auto t = std::make_shared<Texture>(FACE * 6, FACE, Color{0.99f, 0.97f, 0.92f, 1.0f});
        for (int value = 1; value <= 6; ++value) {
            // Each face fills its own 128 px column, so value 3 starts at x = 256.
            const int x0 = (value - 1) * FACE;
            // Red for the single pip, as dice are often painted; ink for the others.
            const Color ink =
                value == 1 ? Color{0.85f, 0.14f, 0.16f, 1.0f} : Color{0.13f, 0.12f, 0.16f, 1.0f};
            const float radius = value == 1 ? 0.15f : 0.095f;
            for (int y = 0; y < FACE; ++y) {
                for (int x = 0; x < FACE; ++x) {
                    const float u = (static_cast<float>(x) + 0.5f) / FACE;
                    const float v = (static_cast<float>(y) + 0.5f) / FACE;
                    // A faint darker rim where the rounded edges begin.
                    const float edge = std::min({u, v, 1.0f - u, 1.0f - v});
                    Color base{0.99f, 0.97f, 0.92f, 1.0f};
                    // The rim fades out 0.08 of a face inwards, about 10 px, and darkens blue
                    // slightly more than red, which keeps it warm.
                    const float rim = 1.0f - SmoothStep(0.0f, 0.08f, edge);
                    base.r -= 0.10f * rim;
                    base.g -= 0.11f * rim;
                    base.b -= 0.12f * rim;
                    // The base must be set before the pips are blended over it.
                    t->SetPixel(x0 + x, y, base);
                    for (int pip = 0; pip < PipCount(value); ++pip) {
                        float pu = 0.0f;
                        float pv = 0.0f;
                        PipCentre(value, pip, pu, pv);
                        const float d = std::hypot(u - pu, v - pv);
                        // Coverage falls from 1 to 0 across 0.016 of a face, about 2 px, which
                        // smooths the pip's outline. Pip centres are at least 0.25 apart, so two
                        // pips don't reach the same pixel.
                        const float coverage =
                            1.0f - SmoothStep(radius - 0.012f, radius + 0.004f, d);
                        if (coverage > 0.0f) {
                            t->BlendPixel(x0 + x, y, ink, coverage);
                        }
                    }
                }
            }
        }
        return t;
    }();
    return cached;
}

}  // namespace gallop::content
