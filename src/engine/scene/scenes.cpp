/*
 * Forwards each call to the scene manager of whichever app is current at that moment; nothing is
 * cached, so a change of app takes effect at once.
 */
#include "engine/scene/scenes.h"

#include "engine/app/app.h"
#include "engine/scene/scene_manager.h"

namespace gallop::engine::inline scene {

bool Scenes::LoadScene(const std::string& name) {
    return App::Require().GetScenes().LoadScene(name);
}

std::shared_ptr<SceneLoadOperation> Scenes::LoadSceneAsync(const std::string& name) {
    return App::Require().GetScenes().LoadSceneAsync(name);
}

const std::string& Scenes::ActiveSceneName() {
    return App::Require().GetScenes().ActiveSceneName();
}

}  // namespace gallop::engine::scene
