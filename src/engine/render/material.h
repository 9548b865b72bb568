#pragma once

#include <memory>

#include "engine/base/color.h"
#include "engine/render/texture.h"

namespace gallop::engine::inline render {

// How a surface is shaded. Renderers copy it (each MeshRenderer owns its instance), so
// fading one marker never fades its siblings.
struct Material {
    Color color{1, 1, 1, 1};
    // Multiplies the colour; none samples white.
    std::shared_ptr<const Texture> texture;
    // Drawn after the opaque pass, back to front, blended by alpha, without depth writes.
    bool transparent = false;
    // Ignores the light (labels, shadows, glows).
    bool unlit = false;
    // Adds instead of blending (light effects); only for transparent materials.
    bool additive = false;
    bool doubleSided = false;
    // Shine of the highlight from the light, 0 for matte.
    float specular = 0.0f;
};

}  // namespace gallop::engine::render
