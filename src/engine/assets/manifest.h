#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template_registry.h"

namespace gallop::engine::inline app {
class App;
}

namespace gallop::engine::inline assets {

// What one layer provides to an app, listed in one place: its templates by path, its settings
// assets by name, its scenes and its sound clips. Each layer builds its manifest in one
// function (board::BoardManifest, content::ContentManifest, ...); Register puts every entry
// into an app under the manifest's name.
//
// A name is registered once per app. An entry that another manifest (or an earlier Register of
// this one) already put there throws DuplicateRegistration naming both registrants, and so
// does a name listed twice in one manifest, when it is listed.
class Manifest {
  public:
    explicit Manifest(std::string name) : name(std::move(name)) {}

    Manifest& Template(std::string path, TemplateRegistry::Builder builder);
    template <class T>
    Manifest& Settings(std::string assetName, AssetStore::Reader<T> reader) {
        CheckUnlisted("settings asset", assetName, SettingsNames());
        settings.push_back({assetName, [assetName, reader = std::move(reader)](
                                           AssetStore& assets, const std::string& registrant) {
                                assets.Register<T>(assetName, reader, registrant);
                            }});
        return *this;
    }
    Manifest& Scene(std::string sceneName, SceneManager::Builder builder);
    // A clip of the app's AudioClipLibrary, made on first use.
    Manifest& Clip(std::string clipName, AudioClipLibrary::Maker maker);

    void Register(App& app) const;

    const std::string& Name() const { return name; }
    std::vector<std::string> TemplatePaths() const;
    std::vector<std::string> SettingsNames() const;
    std::vector<std::string> SceneNames() const;
    std::vector<std::string> ClipNames() const;

  private:
    struct TemplateEntry {
        std::string path;
        TemplateRegistry::Builder builder;
    };
    struct SettingsEntry {
        std::string name;
        std::function<void(AssetStore&, const std::string& registrant)> registerWith;
    };
    struct SceneEntry {
        std::string name;
        SceneManager::Builder builder;
    };
    struct ClipEntry {
        std::string name;
        AudioClipLibrary::Maker maker;
    };

    void CheckUnlisted(const std::string& kind, const std::string& entry,
                       const std::vector<std::string>& listed) const;

    std::string name;
    std::vector<TemplateEntry> templates;
    std::vector<SettingsEntry> settings;
    std::vector<SceneEntry> scenes;
    std::vector<ClipEntry> clips;
};

}  // namespace gallop::engine::assets
