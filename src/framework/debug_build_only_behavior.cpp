/*
 * Destroys the owning scene object, with every component on it, when Start finds no development
 * build.
 */
#include "framework/debug_build_only_behavior.h"

#include "engine/platform/platform.h"
#include "engine/scene/scene_object.h"

namespace gallop::framework {

void DebugBuildOnlyBehavior::Start() {
    if (!engine::Platform::IsDevelopmentBuild()) {
        engine::SceneObject::Destroy(&Object());
    }
}

}  // namespace gallop::framework
