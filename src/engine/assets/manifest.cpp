/*
 * Collects what a layer provides and later registers it all with an app. The adding methods reject
 * a name already listed in the same manifest and return the manifest so calls can be chained.
 * Register then hands each entry to the app's matching registry under the manifest's name, without
 * changing the manifest.
 */
#include "engine/assets/manifest.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/base/duplicate_registration.h"

namespace gallop::engine::inline assets {

namespace {
// The member pointer selects which string to copy, so one helper serves all four entry types, in
// listing order.
template <class Entry>
std::vector<std::string> NamesOf(const std::vector<Entry>& entries, std::string Entry::*field) {
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const Entry& entry : entries) {
        names.push_back(entry.*field);
    }
    return names;
}
}  // namespace

void Manifest::CheckUnlisted(const std::string& kind, const std::string& entry,
                             const std::vector<std::string>& listed) const {
    if (std::find(listed.begin(), listed.end(), entry) != listed.end()) {
        // Both sides of the clash are this manifest, hence its name appears twice.
        throw DuplicateRegistration(kind, entry, name, name);
    }
}

Manifest& Manifest::Template(std::string path, TemplateRegistry::Builder builder) {
    // The check must come first, because the next line moves the path away.
    CheckUnlisted("template", path, TemplatePaths());
    templates.push_back({std::move(path), std::move(builder)});
    return *this;
}

Manifest& Manifest::Scene(std::string sceneName, SceneManager::Builder builder) {
    CheckUnlisted("scene", sceneName, SceneNames());
    scenes.push_back({std::move(sceneName), std::move(builder)});
    return *this;
}

Manifest& Manifest::Clip(std::string clipName, AudioClipLibrary::Maker maker) {
    CheckUnlisted("sound clip", clipName, ClipNames());
    clips.push_back({std::move(clipName), std::move(maker)});
    return *this;
}

// Entries go in by kind: templates, settings, scenes, then clips. Nothing is rolled back when an
// exception stops it, so a clip clash leaves the entries before it registered.
void Manifest::Register(App& app) const {
    for (const TemplateEntry& entry : templates) {
        app.Templates().Register(entry.path, entry.builder, name);
    }
    for (const SettingsEntry& entry : settings) {
        entry.registerWith(app.Assets(), name);
    }
    for (const SceneEntry& entry : scenes) {
        app.GetScenes().Register(entry.name, entry.builder, name);
    }
    // The first Get creates the library, so it exists in the shared state afterwards even when
    // this manifest lists no clips. Later manifests registering into the same app get the same
    // library, which is how clashes between them are found.
    auto& library = app.SharedState().Get<AudioClipLibrary>(AudioClipLibrary::NAME);
    for (const ClipEntry& entry : clips) {
        // The library keeps no registrant: whoever added the clip first is not known here.
        if (library.Contains(entry.name)) {
            throw DuplicateRegistration("sound clip", entry.name, "", name);
        }
        library.AddMaker(entry.name, entry.maker);
    }
}

std::vector<std::string> Manifest::TemplatePaths() const {
    return NamesOf(templates, &TemplateEntry::path);
}

std::vector<std::string> Manifest::SettingsNames() const {
    return NamesOf(settings, &SettingsEntry::name);
}

std::vector<std::string> Manifest::SceneNames() const {
    return NamesOf(scenes, &SceneEntry::name);
}

std::vector<std::string> Manifest::ClipNames() const {
    return NamesOf(clips, &ClipEntry::name);
}

}  // namespace gallop::engine::assets
