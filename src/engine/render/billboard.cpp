#include "engine/render/billboard.h"

#include "engine/scene/camera.h"
#include "engine/scene/transform.h"

namespace gallop::engine::inline render {

void Billboard::LateUpdate() {
    const Camera* camera = Camera::Main();
    if (camera == nullptr) {
        return;
    }
    // Face along the camera's view so every billboard is parallel to the screen, which keeps
    // labels square at the edges of a wide field of view.
    const Transform& view = camera->GetTransform();
    GetTransform().SetRotation(view.Rotation());
}

}  // namespace gallop::engine::render
