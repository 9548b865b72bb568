/*
 * Fades a material's alpha between zero and the value read from it in Awake, and places the marker
 * in world space.
 */
#include "board/highlight_kick.h"

#include <algorithm>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace gallop::board {

void HighlightKick::Awake() {
    if (!MeshRenderer) {
        MeshRenderer = engine::Ref<engine::MeshRenderer>(GetComponent<engine::MeshRenderer>());
    }
    if (MeshRenderer) {
        // Has to be read before the first fade, because AnimFadeIn overwrites this same alpha.
        finalAlpha = MeshRenderer->GetMaterial().color.a;
    }
}

void HighlightKick::SetPosition(glm::vec3 position) {
    GetTransform().SetPosition(position);
}

void HighlightKick::AnimFadeIn(float interpolateValue) {
    if (MeshRenderer) {
        // An authored alpha of 0.6 at a fade of 0.5 gives 0.3.
        MeshRenderer->GetMaterial().color.a = std::clamp(interpolateValue, 0.0f, 1.0f) * finalAlpha;
    }
}

}  // namespace gallop::board
