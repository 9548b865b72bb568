/*
 * Counts the frames of a load, turns the count into progress and hands completion to the waiting
 * callbacks.
 */
#include "engine/scene/scene_load_operation.h"

#include <algorithm>

namespace gallop::engine::inline scene {

SceneLoadOperation::SceneLoadOperation(std::string sceneName, int loadFrames, bool allowActivation)
    : sceneName(std::move(sceneName)),
      loadFrames(std::max(loadFrames, 0)),
      allowActivation(allowActivation) {}

void SceneLoadOperation::OnCompleted(std::function<void(SceneLoadOperation&)> callback) {
    if (!callback) {
        return;
    }
    if (done) {
        callback(*this);
        return;
    }
    completed.push_back(std::move(callback));
}

bool SceneLoadOperation::AdvanceLoading() {
    if (!IsLoaded()) {
        ++framesLoaded;
    }
    // With loadFrames 3, successive calls give 0.3, 0.6 and 0.9; zero frames skips the division.
    progress = loadFrames == 0 ? LOADED_PROGRESS
                               : LOADED_PROGRESS * static_cast<float>(framesLoaded) /
                                     static_cast<float>(loadFrames);
    return IsLoaded();
}

void SceneLoadOperation::Complete() {
    progress = 1.0f;
    done = true;
    // The list is moved out first, so a callback that calls OnCompleted cannot grow the vector
    // being walked; done is already set, so the new callback runs at once.
    std::vector<std::function<void(SceneLoadOperation&)>> callbacks = std::move(completed);
    completed.clear();
    for (auto& callback : callbacks) {
        callback(*this);
    }
}

}  // namespace gallop::engine::scene
