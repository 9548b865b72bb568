/*
 * Keeps scene builders by name and turns load requests into scene switches. Queued requests wait
 * for ProcessActivation, which advances the head by one step per call; LoadScene skips the queue
 * between frames. Both routes end in Activate, which clears the old scene, builds the new one and
 * then announces it.
 */
#include "engine/scene/scene_manager.h"

#include "engine/app/app.h"
#include "engine/base/duplicate_registration.h"
#include "engine/base/log.h"
#include "engine/scene/object_store.h"

namespace gallop::engine::inline scene {

namespace {
constexpr const char* LOG_TAG = "SceneManager";
}

void SceneManager::Register(std::string name, Builder builder, std::string registrant) {
    if (const auto found = entries.find(name); found != entries.end()) {
        throw DuplicateRegistration("scene", std::move(name), found->second.registrant,
                                    std::move(registrant));
    }
    entries.emplace(std::move(name), Entry{std::move(builder), std::move(registrant)});
}

bool SceneManager::HasScene(const std::string& name) const {
    return entries.contains(name);
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error(LOG_TAG, "no scene named '" + name + "'");
        return false;
    }
    auto operation = std::make_shared<SceneLoadOperation>(name, 0, true);
    if (!app.InFrame()) {
        operation->AdvanceLoading();
        Activate(*operation);
        return true;
    }
    queue.push_back(std::move(operation));
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error(LOG_TAG, "no scene named '" + name + "'");
        return nullptr;
    }
    auto operation = std::make_shared<SceneLoadOperation>(name, asyncLoadFrames, true);
    queue.push_back(operation);
    return operation;
}

void SceneManager::ProcessActivation() {
    if (queue.empty()) {
        return;
    }
    // Only the head loads; later requests wait their turn, as one scene loads at a time.
    const std::shared_ptr<SceneLoadOperation> head = queue.front();
    // A loaded head that may not activate yet stays in front and holds up the loads behind it.
    if (!head->AdvanceLoading() || !head->AllowSceneActivation()) {
        return;
    }
    // Popped before activation, so builders and callbacks no longer see this load in the queue;
    // head keeps the operation alive.
    queue.pop_front();
    Activate(*head);
}

void SceneManager::Activate(SceneLoadOperation& operation) {
    const auto found = entries.find(operation.SceneName());
    ObjectStore& objects = app.Objects();
    // DestroyScene needs the outgoing id, so the increment comes after it. Reloading the same
    // scene therefore still gets a fresh id.
    objects.DestroyScene(activeId);
    ++activeId;
    activeName = operation.SceneName();
    objects.SetCurrentSceneId(activeId);
    try {
        // The scope closes before Complete and sceneLoaded, so unless an outer scope is open, the
        // held-back Awake and OnEnable calls come before the listeners.
        const ObjectStore::BuildScope build(objects);
        if (found->second.builder) {
            found->second.builder();
        }
    } catch (const std::exception& e) {
        // The scene stays as far as it was built; the load still completes so nothing waits
        // on it forever.
        Log::Error(LOG_TAG, "building scene '" + activeName + "' failed: " + e.what());
    }
    Log::Info(LOG_TAG, "scene '" + activeName + "' loaded");
    operation.Complete();
    sceneLoaded.Invoke(activeName);
}

}  // namespace gallop::engine::scene
