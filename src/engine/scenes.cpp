/*
 * Static scene calls that forward to the scene manager of the app App::Require() returns, looked
 * up afresh on each call and never cached here.
 */
#include "engine/scenes.h"

#include "engine/app.h"
#include "engine/scene_manager.h"

namespace gallop::engine {

bool Scenes::LoadScene(const std::string& name) { return App::Require().GetScenes().LoadScene(name); }

std::shared_ptr<SceneLoadOperation> Scenes::LoadSceneAsync(const std::string& name) {
    return App::Require().GetScenes().LoadSceneAsync(name);
}

const std::string& Scenes::ActiveSceneName() { return App::Require().GetScenes().ActiveSceneName(); }

}  // namespace gallop::engine
