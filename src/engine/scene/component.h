#pragma once

#include <memory>
#include <string>

#include "engine/routine/routine_runner.h"

namespace gallop::engine::inline app {
class App;
}
namespace gallop::engine::inline physics {
class Collider;
}
namespace gallop::engine::inline physics {
class PhysicsWorld;
}

namespace gallop::engine::inline scene {

class SceneObject;
class Transform;

// Behaviour attached to a scene object. The app calls, in this order:
//   Awake      when added (or when its object first becomes active in the hierarchy);
//              inside a scene or template builder, once the builder has finished;
//   OnEnable   each time it becomes enabled and active in the hierarchy;
//   Start      once, before its first Update (the frame after it was added, at the earliest
//              at the beginning of the next Update pass);
//   Update, LateUpdate, OnGUI   every frame while enabled and active;
//   OnDisable  each time it stops being enabled and active, and before OnDestroy;
//   OnDestroy  when it or its object is destroyed (only if Awake ran).
// A component is constructed before it is attached: read Object() from Awake on.
class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    SceneObject& Object() const { return *owner; }
    Transform& GetTransform() const;
    App& GetApp() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed; }

    template <class T>
    T* GetComponent() const;

    // Starts a routine owned by this component: it runs to its first wait now and stops when
    // the component is destroyed or its object is deactivated.
    RoutineId StartRoutine(Routine routine);
    bool StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const { return routines.IsRunning(id); }
    std::size_t RoutineCount() const { return routines.Count(); }

    std::shared_ptr<const void> AliveToken() const { return self.lock(); }

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Called on both objects' components when one collider starts overlapping another and
    // either of them is a trigger.
    virtual void OnTriggerEnter(Collider& /*other*/) {}

  private:
    friend class ObjectStore;
    friend class SceneObject;
    friend class physics::PhysicsWorld;

    SceneObject* owner = nullptr;
    std::weak_ptr<Component> self;
    bool enabled = true;
    bool awoken = false;
    bool enableCalled = false;  // OnEnable ran and OnDisable is still owed
    bool started = false;
    bool destroyed = false;
    bool destroyPending = false;
    // Last member: routine frames die before anything they may refer to.
    RoutineRunner routines;
};

}  // namespace gallop::engine::scene

// Component::GetComponent and the object templates need SceneObject complete.
#include "engine/scene/scene_object.h"
