/*
 * Each Spawn call asks for a new instance of templatePath; no reference to it is kept here.
 */
#include "framework/template_spawner.h"

#include "framework/resource_utils.h"

namespace gallop::framework {

engine::SceneObject* TemplateSpawner::Spawn() {
    return ResourceUtils::CreateObjectFromTemplate(templatePath, ParentTransform);
}

}  // namespace gallop::framework
