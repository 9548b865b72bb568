#pragma once

#include <string_view>

namespace gallop::engine {
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine

namespace gallop::framework {

class ResourceUtils {
  public:
    // An instance of the template registered at `path`, under `parent` when one is given,
    // else at the scene root at the origin, named after the template. None, with the error
    // line "Error: <path> prefab not found!", when there is no such template; callers test it.
    static engine::SceneObject* CreateObjectFromTemplate(std::string_view path,
                                                         engine::SceneObject* parent = nullptr);
};

}  // namespace gallop::framework
