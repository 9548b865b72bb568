#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"

namespace gallop::engine::inline app {
class App;
}
namespace gallop::engine::inline app {
class Clock;
}

namespace gallop::engine::inline scene {

class Component;
class SceneObject;

// Owns every scene object and component of an app and runs their lifecycle passes.
// Components run in the order they were added. Destroyed objects stay allocated (and read as
// destroyed through every Ref) until the end of the frame, so a callback that destroys its own
// object never pulls memory from under a caller.
class ObjectStore {
  public:
    static constexpr int KEPT_SCENE = -1;

    // While alive, Awake and OnEnable of added components wait until the outermost scope
    // ends, so a scene or template builder can wire references before Awake reads them.
    class BuildScope {
      public:
        explicit BuildScope(ObjectStore& store);
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
        ~BuildScope();

      private:
        ObjectStore& store;
    };

    explicit ObjectStore(App& app);
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;
    ~ObjectStore();

    SceneObject& Create(std::string name, SceneObject* parent);
    void Attach(SceneObject& object, std::shared_ptr<Component> component);
    void SetActive(SceneObject& object, bool active);
    void SetParent(SceneObject& object, SceneObject* parent, bool worldPositionStays);
    void SetEnabled(Component& component, bool enabled);

    // Deferred to the end of the frame when called during one; immediate between frames.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);
    void KeepAcrossLoads(SceneObject& object);
    // Destroys the roots that belong to the scene, with their descendants.
    void DestroyScene(int sceneId);
    void DestroyAll();

    int CurrentSceneId() const { return currentSceneId; }
    void SetCurrentSceneId(int sceneId) { currentSceneId = sceneId; }

    // Frame passes, in the order the app calls them.
    void RunStart();
    void RunUpdate();
    void RunRoutines(const Clock& clock);
    void RunLateUpdate();
    void RunGUI();
    void FlushDestroys();
    // Frees destroyed objects; the app calls it at the end of each frame.
    void Collect();

    // The first live, enabled component of the type, in creation order.
    template <class T>
    T* FindComponent() const {
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get());
                match && IsLiveAndEnabled(*component)) {
                return match;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> found;
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get());
                match && IsLiveAndEnabled(*component)) {
                found.push_back(match);
            }
        }
        return found;
    }

    SceneObject* Find(std::string_view path) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> Roots() const;
    std::size_t ObjectCount() const;
    std::size_t ComponentCount() const;

  private:
    static bool IsLiveAndEnabled(const Component& component);
    static void Call(Component& component, void (Component::*callback)(), const char* name);
    void Activate(Component& component);
    void Deactivate(Component& component);
    void UpdateHierarchy(SceneObject& object, bool parentActive);
    void CollectSubtree(SceneObject& object, std::vector<std::shared_ptr<SceneObject>>& out);
    bool Deferring() const;
    void CollectIfIdle();

    App& app;
    std::vector<std::shared_ptr<SceneObject>> objects;
    std::vector<std::shared_ptr<Component>> components;
    std::vector<Ref<SceneObject>> pendingObjects;
    std::vector<Ref<Component>> pendingComponents;
    std::vector<Ref<Component>> deferredAwake;
    std::uint64_t nextId = 1;
    int buildDepth = 0;
    int destroyDepth = 0;
    int currentSceneId = 0;
    std::size_t destroyedSinceCollect = 0;
    bool garbage = false;
};

}  // namespace gallop::engine::scene
