/*
 * Passes changes to a scene object on to the ObjectStore of the app that owns it, and works out
 * its place in the tree from the transform's parent chain. Calls that are given an object use that
 * object's app, while lookups by path or tag have none to ask and use the current app. The layer
 * is checked and stored here, without the store.
 */
#include "engine/scene/scene_object.h"

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/scene/object_store.h"

namespace gallop::engine::inline scene {

SceneObject::SceneObject(Passkey, App& app, std::string name, std::uint64_t id)
    : app(app), id(id), name(std::move(name)), transform(*this) {}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    // A child lives in its parent's app, whichever app is current.
    App& app = parent != nullptr ? parent->GetApp() : App::Require();
    return app.Objects().Create(std::move(name), parent);
}

void SceneObject::Destroy(SceneObject* object) {
    if (object != nullptr) {
        object->app.Objects().Destroy(*object);
    }
}

void SceneObject::Destroy(Component* component) {
    // A component without an owner gives no way to reach an app, so the call does nothing.
    if (component != nullptr && component->owner != nullptr) {
        component->owner->app.Objects().Destroy(*component);
    }
}

void SceneObject::DestroyImmediate(SceneObject* object) {
    if (object != nullptr) {
        object->app.Objects().DestroyImmediate(*object);
    }
}

void SceneObject::DestroyImmediate(Component* component) {
    if (component != nullptr && component->owner != nullptr) {
        component->owner->app.Objects().DestroyImmediate(*component);
    }
}

void SceneObject::KeepAcrossLoads(SceneObject* object) {
    if (object != nullptr && !object->destroyed) {
        object->app.Objects().KeepAcrossLoads(*object);
    }
}

SceneObject* SceneObject::Find(std::string_view path) {
    return App::Require().Objects().Find(path);
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    return App::Require().Objects().FindWithTag(tag);
}

void SceneObject::SetLayer(int value) {
    // A refused value leaves the old layer in place: 31 is accepted, 32 is not.
    if (value < 0 || value >= LAYER_COUNT) {
        Log::Error("SceneObject",
                   "layer " + std::to_string(value) + " out of range for '" + name + "'");
        return;
    }
    layer = value;
}

void SceneObject::SetActive(bool active) {
    app.Objects().SetActive(*this, active);
}

// Reads the id of the topmost ancestor, not the object's own field, so moving a subtree under
// another root changes its scene as well.
int SceneObject::SceneId() const {
    const Transform* root = &transform;
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    return root->Object().sceneId;
}

std::string SceneObject::Path() const {
    std::string path = name;
    // Builds from the leaf up: "Grandchild", "Child/Grandchild", "Root/Child/Grandchild". SetName
    // does not check for duplicates, so two siblings can share a path.
    for (const Transform* t = transform.Parent(); t != nullptr; t = t->Parent()) {
        path = t->Object().Name() + "/" + path;
    }
    return path;
}

SceneObject* SceneObject::Parent() const {
    return transform.Parent() != nullptr ? &transform.Parent()->Object() : nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    app.Objects().SetParent(*this, parent, worldPositionStays);
}

void SceneObject::Attach(std::shared_ptr<Component> component) {
    app.Objects().Attach(*this, std::move(component));
}

}  // namespace gallop::engine::scene
