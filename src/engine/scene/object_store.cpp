/*
 * Creates scene objects, attaches components to them and drives component callbacks through
 * activation, the frame passes and destruction. Two lists share ownership of the objects and
 * components; destroying marks an entry, and Collect erases the marked ones later. Changes of
 * activity run through UpdateHierarchy into Activate and Deactivate, where the enableCalled flag
 * pairs OnEnable with OnDisable. During a frame Destroy only queues its target, and FlushDestroys
 * works the queue off; between frames it acts at once.
 */
#include "engine/scene/object_store.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace gallop::engine::inline scene {

namespace {
constexpr const char* LOG_TAG = "ObjectStore";
}

ObjectStore::BuildScope::BuildScope(ObjectStore& store) : store(store) {
    // Scopes may nest. Only the outermost one, which brings the depth back to 0, wakes the
    // components collected meanwhile.
    ++store.buildDepth;
}

ObjectStore::BuildScope::~BuildScope() {
    if (--store.buildDepth > 0) {
        return;
    }
    // Components added by these Awakes are woken at once (depth is 0 again).
    std::vector<Ref<Component>> waiting = std::move(store.deferredAwake);
    store.deferredAwake.clear();
    for (const Ref<Component>& ref : waiting) {
        // A component whose object is inactive by now is dropped from the list without Awake; it
        // gets its Awake from UpdateHierarchy when the object becomes active.
        if (Component* component = ref.Get();
            component && component->Object().ActiveInHierarchy()) {
            store.Activate(*component);
        }
    }
}

ObjectStore::ObjectStore(App& app) : app(app) {}

ObjectStore::~ObjectStore() {
    // Runs the remaining OnDisable and OnDestroy callbacks while the store's members still exist.
    DestroyAll();
}

SceneObject& ObjectStore::Create(std::string name, SceneObject* parent) {
    if (parent != nullptr && parent->IsDestroyed()) {
        Log::Error(LOG_TAG, "parent of '" + name + "' is destroyed; created as a root");
        parent = nullptr;
    }
    auto object =
        std::make_shared<SceneObject>(SceneObject::Passkey{}, app, std::move(name), nextId++);
    SceneObject& result = *object;
    objects.push_back(std::move(object));
    if (parent != nullptr) {
        result.transform.AttachTo(&parent->transform, false);
        // Copied directly instead of going through UpdateHierarchy, since a new object has no
        // components or children to notify.
        result.activeInHierarchy = parent->activeInHierarchy;
    } else {
        // Only roots need a scene id, because DestroyScene reads it from roots alone.
        result.sceneId = currentSceneId;
    }
    return result;
}

void ObjectStore::Attach(SceneObject& object, std::shared_ptr<Component> component) {
    Component& added = *component;
    // Owner and self reference must be set before Activate, as Awake may already use both. On an
    // inactive object Awake waits until the object becomes active.
    added.owner = &object;
    added.self = component;
    added.routines.SetOwnerName(object.Name());
    object.components.push_back(component);
    components.push_back(std::move(component));
    if (object.activeInHierarchy) {
        Activate(added);
    }
}

void ObjectStore::Call(Component& component, void (Component::*callback)(), const char* name) {
    // A failing callback is logged and the frame goes on, as one broken component must not
    // stop the game.
    try {
        (component.*callback)();
    } catch (const std::exception& e) {
        Log::Error(LOG_TAG,
                   std::string(name) + " of '" + component.Name() + "' failed: " + e.what());
    } catch (...) {
        Log::Error(LOG_TAG, std::string(name) + " of '" + component.Name() + "' failed");
    }
}

bool ObjectStore::IsLiveAndEnabled(const Component& component) {
    return !component.destroyed && component.IsActiveAndEnabled();
}

bool ObjectStore::Deferring() const {
    return buildDepth > 0;
}

void ObjectStore::Activate(Component& component) {
    if (component.destroyed) {
        return;
    }
    if (Deferring()) {
        // Only the first activation is deferred; a component that is already awake goes on to
        // OnEnable even during a build. One that is queued twice does no harm, as the second
        // Activate finds the flags set.
        if (!component.awoken) {
            deferredAwake.emplace_back(&component);
            return;
        }
    }
    if (!component.awoken) {
        // Set before the call: if Awake switches its object off and on again, the nested Activate
        // must not run Awake a second time.
        component.awoken = true;
        Call(component, &Component::Awake, "Awake");
        // Awake may have destroyed the component or deactivated its object. In the latter case
        // OnEnable follows with the next activation.
        if (component.destroyed || !component.owner->activeInHierarchy) {
            return;
        }
    }
    // A disabled component still gets Awake; its OnEnable comes later from SetEnabled. The second
    // test skips an OnEnable that already ran inside Awake.
    if (component.enabled && !component.enableCalled) {
        component.enableCalled = true;
        Call(component, &Component::OnEnable, "OnEnable");
    }
}

void ObjectStore::Deactivate(Component& component) {
    if (component.enableCalled) {
        // Cleared before the call, so an OnDisable that disables its own component does not
        // trigger itself again.
        component.enableCalled = false;
        Call(component, &Component::OnDisable, "OnDisable");
    }
    // Outside the condition because a disabled component can have routines too.
    component.routines.StopAll();
}

void ObjectStore::UpdateHierarchy(SceneObject& object, bool parentActive) {
    const bool now = parentActive && object.activeSelf;
    // Children depend only on this object's resulting state, so when that does not change the
    // whole subtree can be skipped. An object with activeSelf set under an inactive parent stays
    // inactive and ends here.
    if (now == object.activeInHierarchy || object.destroyed) {
        return;
    }
    // Updated before any callback, so that callbacks and nested calls see the new state.
    object.activeInHierarchy = now;
    // Copies: callbacks may add components or reparent children while we walk.
    const std::vector<std::shared_ptr<Component>> own = object.components;
    for (const auto& component : own) {
        if (now) {
            Activate(*component);
        } else {
            Deactivate(*component);
        }
        if (object.activeInHierarchy != now) {
            return;  // a callback flipped the object back; its own call has finished the job
        }
    }
    std::vector<std::shared_ptr<SceneObject>> children;
    for (Transform* child : object.transform.Children()) {
        // Shared pointers keep the children allocated even if a callback destroys one of them.
        children.push_back(child->Object().shared_from_this());
    }
    for (const auto& child : children) {
        // A child that a callback moved elsewhere has already been updated by SetParent for its
        // new place.
        if (child->transform.Parent() == &object.transform) {
            UpdateHierarchy(*child, object.activeInHierarchy);
        }
    }
}

void ObjectStore::SetActive(SceneObject& object, bool active) {
    if (object.destroyed || object.activeSelf == active) {
        return;
    }
    object.activeSelf = active;
    const Transform* parent = object.transform.Parent();
    // Under an inactive parent only activeSelf changes and no callback runs; the new value counts
    // once the parent becomes active.
    UpdateHierarchy(object, parent == nullptr || parent->Object().activeInHierarchy);
}

void ObjectStore::SetParent(SceneObject& object, SceneObject* parent, bool worldPositionStays) {
    if (object.destroyed) {
        return;
    }
    // Attaching to a descendant would close a loop, and the recursive walks over children would
    // never end.
    if (parent != nullptr && (parent->destroyed || &parent->GetApp() != &app ||
                              parent->transform.IsChildOf(object.transform))) {
        Log::Error(LOG_TAG, "cannot parent '" + object.Name() + "' to '" + parent->Name() +
                                "' (destroyed, a descendant or in another app)");
        return;
    }
    object.transform.AttachTo(parent != nullptr ? &parent->transform : nullptr, worldPositionStays);
    if (parent == nullptr) {
        // An object that becomes a root joins the current scene, whichever scene its former root
        // belonged to.
        object.sceneId = currentSceneId;
    }
    // Moving an active object below an inactive parent deactivates it here, and the reverse move
    // activates it if its activeSelf is set.
    UpdateHierarchy(object, parent == nullptr || parent->activeInHierarchy);
}

void ObjectStore::SetEnabled(Component& component, bool enabled) {
    if (component.destroyed || component.enabled == enabled) {
        return;
    }
    component.enabled = enabled;
    // Only the flag is recorded here; Activate reads it when the object becomes active or the
    // deferred Awake runs.
    if (component.owner == nullptr || !component.owner->activeInHierarchy || !component.awoken) {
        return;
    }
    if (enabled && !component.enableCalled) {
        component.enableCalled = true;
        Call(component, &Component::OnEnable, "OnEnable");
    } else if (!enabled && component.enableCalled) {
        // Routines go on running when a component is merely disabled; Deactivate is what stops
        // them.
        component.enableCalled = false;
        Call(component, &Component::OnDisable, "OnDisable");
    }
}

void ObjectStore::Destroy(SceneObject& object) {
    if (!app.InFrame()) {
        DestroyImmediate(object);
        return;
    }
    // The pending flag keeps a second Destroy from queueing the object twice. Until the flush the
    // object counts as alive and its components still get their callbacks.
    if (!object.destroyed && !object.destroyPending) {
        object.destroyPending = true;
        pendingObjects.emplace_back(&object);
    }
}

void ObjectStore::Destroy(Component& component) {
    if (!app.InFrame()) {
        DestroyImmediate(component);
        return;
    }
    if (!component.destroyed && !component.destroyPending) {
        component.destroyPending = true;
        pendingComponents.emplace_back(&component);
    }
}

void ObjectStore::CollectSubtree(SceneObject& object,
                                 std::vector<std::shared_ptr<SceneObject>>& out) {
    // Parents come before their children, which sets the order of the callbacks in
    // DestroyImmediate. The shared pointers keep each node allocated until that method returns.
    out.push_back(object.shared_from_this());
    for (Transform* child : object.transform.Children()) {
        CollectSubtree(child->Object(), out);
    }
}

void ObjectStore::DestroyImmediate(SceneObject& object) {
    if (object.destroyed) {
        return;
    }
    // While the depth is above 0, CollectIfIdle does nothing, so a callback that destroys
    // something else cannot free entries this call still works on.
    ++destroyDepth;
    std::vector<std::shared_ptr<SceneObject>> subtree;
    CollectSubtree(object, subtree);
    for (const auto& node : subtree) {
        node->destroyed = true;  // Refs read null from here on, also inside the callbacks
    }
    destroyedSinceCollect += subtree.size();
    // Every component in the subtree gets OnDisable before the first OnDestroy runs, which is why
    // there are two passes.
    for (const auto& node : subtree) {
        const std::vector<std::shared_ptr<Component>> own = node->components;
        for (const auto& component : own) {
            if (!component->destroyed) {
                Deactivate(*component);
            }
        }
    }
    for (const auto& node : subtree) {
        const std::vector<std::shared_ptr<Component>> own = node->components;
        for (const auto& component : own) {
            // An earlier callback may have destroyed this component by itself; its OnDestroy must
            // not run twice.
            if (component->destroyed) {
                continue;
            }
            component->routines.StopAll();
            if (component->awoken) {
                Call(*component, &Component::OnDestroy, "OnDestroy");
            }
            component->destroyed = true;
            component->routines.StopAll();  // in case OnDestroy started one
        }
        node->activeInHierarchy = false;
    }
    // Only the top of the subtree is unlinked. The links inside it can stay, as all of its nodes
    // die together.
    if (Transform* parent = object.transform.Parent()) {
        parent->DetachChild(object.transform);
        object.transform.parent = nullptr;
    }
    garbage = true;
    --destroyDepth;
    CollectIfIdle();
}

void ObjectStore::DestroyImmediate(Component& component) {
    if (component.destroyed) {
        return;
    }
    ++destroyDepth;
    // Keeps the component alive through its callbacks and serves as the value to erase from the
    // owner's list.
    const std::shared_ptr<Component> keep = component.self.lock();
    Deactivate(component);
    component.routines.StopAll();
    component.destroyPending = true;  // no routine may start from here on
    if (component.awoken) {
        Call(component, &Component::OnDestroy, "OnDestroy");
    }
    component.destroyed = true;
    component.routines.StopAll();
    if (component.owner != nullptr) {
        std::erase(component.owner->components, keep);
    }
    garbage = true;
    --destroyDepth;
    CollectIfIdle();
}

void ObjectStore::KeepAcrossLoads(SceneObject& object) {
    // DestroyScene looks at roots only, so the mark goes on the root; keeping a child therefore
    // keeps its whole tree.
    SceneObject& root = object.transform.Root()->Object();
    root.sceneId = KEPT_SCENE;
}

void ObjectStore::DestroyScene(int sceneId) {
    ++destroyDepth;  // keeps the listed roots allocated while callbacks run
    for (SceneObject* root : Roots()) {
        // The list was taken before the callbacks ran, so one of them may have destroyed this root
        // already.
        if (!root->destroyed && root->sceneId == sceneId) {
            DestroyImmediate(*root);
        }
    }
    --destroyDepth;
    CollectIfIdle();
}

void ObjectStore::DestroyAll() {
    ++destroyDepth;
    // Objects created by OnDestroy callbacks are destroyed by the next round.
    for (std::vector<SceneObject*> roots = Roots(); !roots.empty(); roots = Roots()) {
        for (SceneObject* root : roots) {
            DestroyImmediate(*root);
        }
    }
    --destroyDepth;
    // Everything alive has been destroyed by now, including whatever was still queued.
    pendingObjects.clear();
    pendingComponents.clear();
    garbage = true;
    if (destroyDepth == 0) {
        Collect();
    }
}

void ObjectStore::RunStart() {
    // The count is fixed up front, so components added by a callback wait for the next pass.
    // Indexing is needed because such an addition can reallocate the vector and invalidate
    // iterators.
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components[i].get();
        // A component that is disabled at first gets Start in the first pass after its OnEnable,
        // not when it is added.
        if (!c->started && c->enableCalled && !c->destroyed) {
            c->started = true;
            Call(*c, &Component::Start, "Start");
        }
    }
}

void ObjectStore::RunUpdate() {
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components[i].get();
        // Start has to come first: a component enabled in the Start pass after its slot was
        // visited has not started yet, so it gets no Update until a later Start pass reaches it.
        if (c->started && c->enableCalled && !c->destroyed) {
            Call(*c, &Component::Update, "Update");
        }
    }
}

void ObjectStore::RunRoutines(const Clock& clock) {
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components[i].get();
        // Being enabled is not required here. Deactivating an object already empties its runners,
        // so what is left belongs to active objects.
        if (!c->destroyed && !c->routines.Empty()) {
            c->routines.Tick(clock);
        }
    }
}

void ObjectStore::RunLateUpdate() {
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components[i].get();
        // The flags are tested anew in each pass, since callbacks of an earlier one may have
        // disabled or destroyed the component.
        if (c->started && c->enableCalled && !c->destroyed) {
            Call(*c, &Component::LateUpdate, "LateUpdate");
        }
    }
}

void ObjectStore::RunGUI() {
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components[i].get();
        if (c->started && c->enableCalled && !c->destroyed) {
            Call(*c, &Component::OnGUI, "OnGUI");
        }
    }
}

void ObjectStore::FlushDestroys() {
    // Repeats because OnDisable and OnDestroy callbacks can queue further destructions.
    while (!pendingObjects.empty() || !pendingComponents.empty()) {
        // Moved out so that a callback adding to the queue does not change the list being walked.
        std::vector<Ref<Component>> doomedComponents = std::move(pendingComponents);
        pendingComponents.clear();
        for (const Ref<Component>& ref : doomedComponents) {
            if (Component* component = ref.Get()) {
                DestroyImmediate(*component);
            }
        }
        std::vector<Ref<SceneObject>> doomedObjects = std::move(pendingObjects);
        pendingObjects.clear();
        for (const Ref<SceneObject>& ref : doomedObjects) {
            // Null when the object was destroyed in the meantime, for example as part of a subtree
            // earlier in the list.
            if (SceneObject* object = ref.Get()) {
                DestroyImmediate(*object);
            }
        }
    }
}

// The object list still includes the dead: with 100 entries nothing is freed until the 50th is
// destroyed, and with the remaining 50 the next collection comes after 25.
void ObjectStore::CollectIfIdle() {
    // Between frames memory is given back once the dead make up half of the store, so a
    // loop destroying objects one by one stays linear; frames collect at their end anyway.
    if (destroyDepth == 0 && !app.InFrame() && 2 * destroyedSinceCollect >= objects.size()) {
        Collect();
    }
}

void ObjectStore::Collect() {
    // Saves scanning both lists when nothing was destroyed since the last collection.
    if (!garbage) {
        return;
    }
    garbage = false;
    destroyedSinceCollect = 0;
    std::erase_if(components, [](const auto& c) { return c->destroyed; });
    // A component destroyed together with its object is also held by that object's own list, so it
    // is not freed before the object goes.
    std::erase_if(objects, [](const auto& o) { return o->destroyed; });
}

SceneObject* ObjectStore::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    // For "A/B/C" the root name is "A" and the rest, "B/C", is looked up below it. Without a slash
    // substr takes the whole path.
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& object : objects) {
        if (object->destroyed || object->transform.Parent() != nullptr ||
            object->Name() != rootName) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return object.get();
        }
        // When the rest is not found, the loop goes on, since another root may have the same name.
        // Unlike FindWithTag, the search does not skip inactive roots.
        if (Transform* found = object->transform.Find(path.substr(slash + 1))) {
            return &found->Object();
        }
    }
    return nullptr;
}

SceneObject* ObjectStore::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects) {
        // Objects are kept in creation order, so of several active ones with this tag the oldest
        // is returned.
        if (!object->destroyed && object->activeInHierarchy && object->Tag() == tag) {
            return object.get();
        }
    }
    return nullptr;
}

// Returns raw pointers that are valid only until the next Collect; DestroyScene and DestroyAll
// raise destroyDepth before they walk the list.
std::vector<SceneObject*> ObjectStore::Roots() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects) {
        if (!object->destroyed && object->transform.Parent() == nullptr) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

std::size_t ObjectStore::ObjectCount() const {
    // Destroyed objects stay in the list until Collect, so its size would be too high.
    return static_cast<std::size_t>(
        std::count_if(objects.begin(), objects.end(), [](const auto& o) { return !o->destroyed; }));
}

std::size_t ObjectStore::ComponentCount() const {
    return static_cast<std::size_t>(std::count_if(components.begin(), components.end(),
                                                  [](const auto& c) { return !c->destroyed; }));
}

}  // namespace gallop::engine::scene
