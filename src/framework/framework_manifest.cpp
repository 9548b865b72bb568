/*
 * Builds the engine manifest for the framework and applies it to an app. Build needs no app and
 * returns the contents keyed by name; Register builds a fresh manifest and registers it at once.
 */
#include "framework/framework_manifest.h"

#include <string>

#include "engine/assets/manifest.h"
#include "engine/scene/scene_object.h"
#include "framework/app_common_behavior.h"
#include "framework/app_common_data.h"
#include "framework/directory_constants.h"
#include "framework/ui_sprites.h"

namespace gallop::framework {

engine::Manifest FrameworkManifest::Build() {
    engine::Manifest manifest(NAME);
    manifest.Template(std::string(DirectoryConstants::AppCommonBehaviorResDir),
                      [](engine::SceneObject& root) { root.AddComponent<AppCommonBehavior>(); });
    // LinkUtils loads this asset by the same ASSET_NAME constant.
    manifest.Settings<AppCommonData>(AppCommonData::ASSET_NAME, &AppCommonData::Read);
    // Reads sprites from the texture library: load it after the content painted them.
    manifest.Settings<UISprites>(
        UISprites::NAME, [](const engine::AssetReader& reader) { return UISprites::Read(reader); });
    return manifest;
}

void FrameworkManifest::Register(engine::App& app) {
    Build().Register(app);
}

}  // namespace gallop::framework
