#pragma once

#include <glm/vec3.hpp>

#include "engine/base/color.h"

namespace gallop::engine::inline render {

// The look of a scene shared by every camera: the background gradient and the one
// directional light with its ambient term. A scene builder sets it through
// Resources::Shared<RenderSettings>(RenderSettings::NAME).
struct RenderSettings {
    static constexpr const char* NAME = "RenderSettings";

    Color backgroundTop{0.36f, 0.62f, 0.86f, 1.0f};
    Color backgroundBottom{0.80f, 0.91f, 0.97f, 1.0f};
    // The direction the light travels (from the light toward the scene).
    glm::vec3 lightDirection{-0.35f, -1.0f, 0.45f};
    Color lightColor{1.0f, 0.97f, 0.92f, 1.0f};
    // Sky and ground tints of the soft ambient light (hemisphere).
    Color ambientSky{0.44f, 0.47f, 0.55f, 1.0f};
    Color ambientGround{0.30f, 0.27f, 0.25f, 1.0f};
};

}  // namespace gallop::engine::render
