#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace gallop::engine::inline app {
class App;
}

namespace gallop::engine::inline scene {

// A node of the scene: name, tag, layer, active flag, a transform and components. Objects
// are created and destroyed through the static functions below, in the current app, which
// owns them; hold a Ref<SceneObject> to keep a safe reference.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
  public:
    static constexpr int LAYER_COUNT = 32;

    // Creates an active object, as a child of parent when given, in the current app.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    // Destroys at the end of the frame (at once when called between frames).
    static void Destroy(SceneObject* object);
    static void Destroy(Component* component);
    static void DestroyImmediate(SceneObject* object);
    static void DestroyImmediate(Component* component);
    // Keeps the object's root out of scene unloads.
    static void KeepAcrossLoads(SceneObject* object);
    // Path of names from a root: "Root/Child/Grandchild"; inactive objects are found too.
    static SceneObject* Find(std::string_view path);
    static SceneObject* FindWithTag(std::string_view tag);
    // The first enabled component of the type on an active object of the current app (the
    // single on-screen loading screen, the menu controller), or null.
    template <class T>
    static T* FindComponentOfType();

    // Only the object store constructs objects.
    struct Passkey {
      private:
        friend class ObjectStore;
        Passkey() = default;
    };
    SceneObject(Passkey, App& app, std::string name, std::uint64_t id);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    App& GetApp() const { return app; }
    std::uint64_t Id() const { return id; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    int Layer() const { return layer; }
    // Layers are 0..31; others are logged and ignored.
    void SetLayer(int value);
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed; }
    // The scene the object's root belongs to (KEPT_SCENE for kept objects).
    int SceneId() const;
    // "Root/Child/This".
    std::string Path() const;

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    SceneObject* Parent() const;
    void SetParent(SceneObject* parent, bool worldPositionStays = true);

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Searches this object, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Searches this object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::shared_ptr<Component>>& Components() const { return components; }

    Ref<SceneObject> GetRef() { return Ref<SceneObject>(this); }
    std::shared_ptr<const void> AliveToken() const { return shared_from_this(); }

  private:
    friend class ObjectStore;

    void Attach(std::shared_ptr<Component> component);

    App& app;
    std::uint64_t id;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    int sceneId = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyed = false;
    bool destroyPending = false;
    Transform transform;
    std::vector<std::shared_ptr<Component>> components;
};

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    if (destroyed) {
        throw std::logic_error("AddComponent on destroyed object '" + name + "'");
    }
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T& result = *component;
    Attach(std::move(component));
    return result;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& component : components) {
        if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsDestroyed()) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& component : components) {
        if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsDestroyed()) {
            result.push_back(match);
        }
    }
    return result;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (const Transform* child : transform.Children()) {
        if (T* found = child->Object().template GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    if (!includeInactive && !activeInHierarchy) {
        return result;
    }
    for (T* own : GetComponents<T>()) {
        result.push_back(own);
    }
    for (const Transform* child : transform.Children()) {
        for (T* found : child->Object().template GetComponentsInChildren<T>(includeInactive)) {
            result.push_back(found);
        }
    }
    return result;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = &transform; t != nullptr; t = t->Parent()) {
        if (T* found = t->Object().template GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

}  // namespace gallop::engine::scene

#include "engine/app/app.h"
#include "engine/scene/object_store.h"

namespace gallop::engine::inline scene {

template <class T>
T* SceneObject::FindComponentOfType() {
    return App::Require().Objects().FindComponent<T>();
}

}  // namespace gallop::engine::scene
