/*
 * Maps resource paths to builder callbacks and turns a path into a live object tree. Instantiate
 * creates a root under the given parent and lets the builder fill it inside one build scope.
 */
#include "engine/template_registry.h"

#include "engine/app.h"
#include "engine/log.h"
#include "engine/object_store.h"
#include "engine/scene_object.h"

namespace gallop::engine {

void TemplateRegistry::Register(std::string path, Builder builder) {
    // A second registration at the same path replaces the first.
    builders[std::move(path)] = std::move(builder);
}

bool TemplateRegistry::Has(std::string_view path) const { return builders.contains(path); }

SceneObject* TemplateRegistry::Instantiate(std::string_view path, SceneObject* parent) {
    const auto found = builders.find(path);
    if (found == builders.end() || !found->second) {
        Log::Error("TemplateRegistry", "no template at '" + std::string(path) + "'");
        return nullptr;
    }
    // "UI/Popups/PopupConfirm" names the root "PopupConfirm"; a path without a slash is used
    // whole.
    const std::size_t slash = path.rfind('/');
    const std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    ObjectStore& objects = app.Objects();
    SceneObject* root = nullptr;
    try {
        // Declared inside the try, so the scope has ended before the handler destroys a half-built
        // root.
        const ObjectStore::BuildScope build(objects);
        root = &objects.Create(name, parent);
        found->second(*root);
    } catch (const std::exception& e) {
        Log::Error("TemplateRegistry", "template '" + std::string(path) + "' failed: " + e.what());
        if (root != nullptr) {
            objects.DestroyImmediate(*root);
        }
        return nullptr;
    }
    return root->IsDestroyed() ? nullptr : root;
}

}  // namespace gallop::engine
