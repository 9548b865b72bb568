#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/event.h"
#include "engine/scene/scene_load_operation.h"

namespace gallop::engine::inline app {
class App;
}

namespace gallop::engine::inline scene {

// Named scenes and the active one. A scene is a builder function that creates its objects;
// loading one destroys the objects of the active scene (except those kept across loads) and
// runs the builder. Loads activate at the end of a frame, after the end-of-frame destroys; a
// load requested between frames (set-up code, tests) happens at once.
class SceneManager {
  public:
    using Builder = std::function<void()>;

    explicit SceneManager(App& app) : app(app) {}

    // Each scene is registered once (by the manifest of the layer that provides it): a name
    // that is already registered throws DuplicateRegistration naming both registrants.
    void Register(std::string name, Builder builder, std::string registrant = {});
    bool HasScene(const std::string& name) const;

    // Returns false (and logs) for an unknown scene.
    bool LoadScene(const std::string& name);
    // Null (and logged) for an unknown scene. Loads queue up and activate one per frame.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);

    const std::string& ActiveSceneName() const { return activeName; }
    int ActiveSceneId() const { return activeId; }
    bool IsLoading() const { return !queue.empty(); }

    // Frames an asynchronous load takes to reach 0.9 (1 by default); a loading screen test
    // raises it to watch the bar move.
    void SetAsyncLoadFrames(int frames) { asyncLoadFrames = frames; }

    // The scene-activation point of the frame.
    void ProcessActivation();

    // Raised after a scene's builder ran, with the scene's name.
    Event<const std::string&> sceneLoaded;

  private:
    void Activate(SceneLoadOperation& operation);

    struct Entry {
        Builder builder;
        std::string registrant;
    };

    App& app;
    std::map<std::string, Entry, std::less<>> entries;
    std::deque<std::shared_ptr<SceneLoadOperation>> queue;
    std::string activeName;
    int activeId = 0;
    int asyncLoadFrames = 1;
};

}  // namespace gallop::engine::scene
