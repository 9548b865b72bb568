#pragma once

#include <functional>
#include <string>
#include <vector>

namespace gallop::engine::inline scene {

// A scene load in progress. Progress climbs to 0.9 while the scene "loads" and stays there
// while activation is not allowed; activation (at the end of a frame) takes it to 1 and done,
// then runs the completion callbacks.
class SceneLoadOperation {
  public:
    static constexpr float LOADED_PROGRESS = 0.9f;

    explicit SceneLoadOperation(std::string sceneName, int loadFrames, bool allowActivation);

    const std::string& SceneName() const { return sceneName; }
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    bool AllowSceneActivation() const { return allowActivation; }
    void SetAllowSceneActivation(bool allow) { allowActivation = allow; }
    // Runs at completion, or at once if the load is done already.
    void OnCompleted(std::function<void(SceneLoadOperation&)> callback);

  private:
    friend class SceneManager;

    // One frame of loading; true once loaded (progress 0.9).
    bool AdvanceLoading();
    bool IsLoaded() const { return framesLoaded >= loadFrames; }
    void Complete();

    std::string sceneName;
    int loadFrames;
    int framesLoaded = 0;
    float progress = 0.0f;
    bool allowActivation;
    bool done = false;
    std::vector<std::function<void(SceneLoadOperation&)>> completed;
};

}  // namespace gallop::engine::scene
