/*
 * Hands the app's asset store the readers of two settings types, and its template registry the
 * callback for the common component. Readers are registered by type, with no asset name here; the
 * template is keyed by path, and its callback adds AppCommonBehavior to the root object it is
 * given.
 */
#include "framework/framework_resources.h"

#include <string>

#include "engine/app.h"
#include "engine/asset_store.h"
#include "engine/scene_object.h"
#include "engine/template_registry.h"
#include "framework/app_common_behavior.h"
#include "framework/app_common_data.h"
#include "framework/directory_constants.h"
#include "framework/ui_sprites.h"

namespace gallop::framework {

void FrameworkResources::Register(engine::App& app) {
    app.Assets().RegisterType<AppCommonData>(AppCommonData::Read);
    // Reads sprites from the texture library: load it after the content painted them.
    app.Assets().RegisterType<UISprites>(
        [](const engine::AssetReader& reader) { return UISprites::Read(reader); });
    app.Templates().Register(
        std::string(DirectoryConstants::AppCommonBehaviorResDir),
        [](engine::SceneObject& root) { root.AddComponent<AppCommonBehavior>(); });
}

}  // namespace gallop::framework
