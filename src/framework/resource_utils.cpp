/*
 * Looks the path up in the app's template registry before instantiating, so an unregistered one
 * ends in an error line and null rather than reaching Resources::Instantiate.
 */
#include "framework/resource_utils.h"

#include <fmt/format.h>

#include "engine/app/app.h"
#include "engine/assets/resources.h"
#include "engine/scene/template_registry.h"
#include "framework/log_utils.h"

namespace gallop::framework {

engine::SceneObject* ResourceUtils::CreateObjectFromTemplate(std::string_view path,
                                                             engine::SceneObject* parent) {
    if (!engine::App::Require().Templates().Has(path)) {
        LogUtils::Error(fmt::format("Error: {0} prefab not found!", path));
        return nullptr;
    }
    return engine::Resources::Instantiate(path, parent);
}

}  // namespace gallop::framework
