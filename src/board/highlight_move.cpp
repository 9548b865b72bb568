/*
 * Places the marker in its parent's space and writes the fade value straight into the material as
 * alpha, without scaling by an authored opacity.
 */
#include "board/highlight_move.h"

#include <algorithm>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace gallop::board {

void HighlightMove::Awake() {
    if (!Disc) {
        Disc = engine::Ref<engine::MeshRenderer>(GetComponent<engine::MeshRenderer>());
    }
}

void HighlightMove::SetPosition(glm::vec3 position) {
    GetTransform().SetLocalPosition(position);
}

void HighlightMove::AnimFadeIn(float interpolateValue) {
    if (Disc) {
        // Values outside the range are held at its ends, so 1.4 gives 1.
        Disc->GetMaterial().color.a = std::clamp(interpolateValue, 0.0f, 1.0f);
    }
}

}  // namespace gallop::board
