#include "framework/debug_build_only_behavior.h"

#include "engine/app.h"
#include "engine/scene_object.h"

namespace gallop::framework {

void DebugBuildOnlyBehavior::Start() {
    if (!GetApp().Config().developmentBuild) {
        engine::SceneObject::Destroy(&Object());
    }
}

}  // namespace gallop::framework
