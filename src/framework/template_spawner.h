#pragma once

#include <string>

#include "engine/scene/component.h"

namespace gallop::framework {

// Creates an instance of a template on demand, under ParentTransform when it is set.
class TemplateSpawner : public engine::Component {
  public:
    std::string templatePath;
    engine::SceneObject* ParentTransform = nullptr;  // not owned; none: the scene root

    // The new instance, or none when the template is missing (logged).
    engine::SceneObject* Spawn();
};

}  // namespace gallop::framework
