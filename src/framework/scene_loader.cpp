#include "framework/scene_loader.h"

#include "engine/scene/scenes.h"
#include "framework/log_utils.h"

namespace gallop::framework {

void SceneLoader::Start() {
    LogUtils::Log(LOG_TAG, "Load " + sceneName);
    // An unknown name is logged by the scene manager; the current scene stays.
    engine::Scenes::LoadScene(sceneName);
}

}  // namespace gallop::framework
