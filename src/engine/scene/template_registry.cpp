/*
 * Maps resource paths to builders and turns a path into an object tree. Instantiate creates the
 * root, lets the builder fill it inside a build scope and returns it. An unknown path or a builder
 * that throws a std::exception is logged and gives null.
 */
#include "engine/scene/template_registry.h"

#include <stdexcept>

#include "engine/app/app.h"
#include "engine/base/duplicate_registration.h"
#include "engine/base/log.h"
#include "engine/scene/object_store.h"
#include "engine/scene/scene_object.h"

namespace gallop::engine::inline scene {

void TemplateRegistry::Register(std::string path, Builder builder, std::string registrant) {
    if (!builder) {
        throw std::invalid_argument("template '" + path + "' has no builder");
    }
    if (const auto found = entries.find(path); found != entries.end()) {
        throw DuplicateRegistration("template", std::move(path), found->second.registrant,
                                    std::move(registrant));
    }
    entries.emplace(std::move(path), Entry{std::move(builder), std::move(registrant)});
}

bool TemplateRegistry::Has(std::string_view path) const {
    return entries.contains(path);
}

std::vector<std::string> TemplateRegistry::Paths() const {
    std::vector<std::string> paths;
    paths.reserve(entries.size());
    for (const auto& [path, entry] : entries) {
        paths.push_back(path);
    }
    return paths;
}

SceneObject* TemplateRegistry::Instantiate(std::string_view path, SceneObject* parent) {
    const auto found = entries.find(path);
    if (found == entries.end()) {
        Log::Error("TemplateRegistry", "no template at '" + std::string(path) + "'");
        return nullptr;
    }
    // "UI/Popups/PopupConfirm" gives "PopupConfirm"; a path without a slash is used whole.
    const std::size_t slash = path.rfind('/');
    const std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    ObjectStore& objects = app.Objects();
    // Declared outside the try so the handler can tell whether there is a root to destroy.
    SceneObject* root = nullptr;
    try {
        // The scope ends with the try block, before the handler or the final check, so neither
        // runs while this scope is still holding Awake back.
        const ObjectStore::BuildScope build(objects);
        root = &objects.Create(name, parent);
        found->second.builder(*root);
    } catch (const std::exception& e) {
        Log::Error("TemplateRegistry", "template '" + std::string(path) + "' failed: " + e.what());
        if (root != nullptr) {
            objects.DestroyImmediate(*root);
        }
        return nullptr;
    }
    // The builder can destroy its own root without throwing; callers then get null.
    return root->IsDestroyed() ? nullptr : root;
}

}  // namespace gallop::engine::scene
