#pragma once

#include <memory>
#include <string>

#include "engine/scene/scene_load_operation.h"

namespace gallop::engine::inline scene {

// Static facade over the current app's scene manager.
class Scenes {
  public:
    static bool LoadScene(const std::string& name);
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    static const std::string& ActiveSceneName();
};

}  // namespace gallop::engine::scene
