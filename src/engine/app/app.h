#pragma once

#include <filesystem>
#include <memory>
#include <random>
#include <string_view>

#include "engine/app/app_config.h"

namespace gallop::engine::inline base {
class Console;
}
namespace gallop::engine::inline base {
class MainThreadQueue;
}
namespace gallop::engine::inline scene {
class ObjectStore;
}
namespace gallop::engine::inline scene {
class SceneManager;
}
namespace gallop::engine::inline scene {
class TemplateRegistry;
}
namespace gallop::engine::inline assets {
class AssetStore;
}
namespace gallop::engine::inline tween {
class TweenManager;
}
namespace gallop::engine::inline input {
class InputState;
}
namespace gallop::engine::inline input {
class Gestures;
}
namespace gallop::engine::inline physics {
class PhysicsWorld;
}
namespace gallop::engine::inline prefs {
class PreferenceStore;
}
namespace gallop::engine::inline animation {
class AnimationSystem;
}
namespace gallop::engine::inline audio {
class AudioMixer;
}
namespace gallop::engine::inline localisation {
class Localizer;
}
namespace gallop::engine::inline platform {
class PlatformInfo;
}

namespace gallop::engine::inline app {

class Backend;
class Clock;
class Display;
class SharedStateStore;
class GuiDrawList;

// All engine state of one running game: objects, time, input, scenes, resources,
// preferences and the single instances behind the static facades. Several apps can live in
// one process (a match between devices in one test); the facades reach the current app of
// the calling thread (see AppScope), and Step makes its app current while it runs.
//
// Frame order (Step):
//   input and gestures → Start → Update → routines → tweens → animators → LateUpdate →
//   physics triggers → main-thread callbacks → render (3D, UI, then the OnGUI overlay) → audio →
//   end-of-frame destroys → scene activation.
class App {
  public:
    explicit App(AppConfig config = {});
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    ~App();

    // The current app of this thread, or null.
    static App* Current();
    // The current app; throws std::logic_error when there is none.
    static App& Require();

    // Runs one frame.
    void Step();
    // Steps until Quit is called or the backend asks to stop.
    void Run();
    void Quit() { quitRequested = true; }
    // Stops the app on an error it cannot run past: logged, and the app quits before its next
    // frame with a non-zero exit code.
    void Fail(std::string_view reason);
    bool QuitRequested() const;
    // What the program should exit with: 0, or 1 after Fail.
    int ExitCode() const { return exitCode; }
    // True between the start and the end of Step.
    bool InFrame() const { return inFrame; }

    const AppConfig& Config() const { return config; }
    Console& GetConsole() { return *console; }
    Clock& GetClock() { return *clock; }
    const Clock& GetClock() const { return *clock; }
    Display& GetDisplay() { return *display; }
    ObjectStore& Objects() { return *objects; }
    MainThreadQueue& MainThread() { return *mainThread; }
    Backend& GetBackend() { return *backend; }
    SceneManager& GetScenes() { return *scenes; }
    TemplateRegistry& Templates() { return *templates; }
    AssetStore& Assets() { return *assets; }
    SharedStateStore& SharedState() { return *sharedState; }
    TweenManager& Tweens() { return *tweens; }
    InputState& GetInput() { return *input; }
    Gestures& GetGestures() { return *gestures; }
    PhysicsWorld& Physics() { return *physics; }
    // Opens the store (under the data directory) on first use.
    PreferenceStore& GetPreferences() { return *preferences; }
    AnimationSystem& Animation() { return *animation; }
    AudioMixer& Audio() { return *audio; }
    // Reads <assetsRoot>/localization/terms.csv on first use.
    Localizer& GetLocalizer() { return *localizer; }
    PlatformInfo& GetPlatform() { return *platform; }
    // What this frame's OnGUI pass drew.
    GuiDrawList& GetGui() { return *gui; }
    const std::filesystem::path& DataDirectory() const { return dataDirectory; }
    std::mt19937& Random() { return random; }

  private:
    friend class AppScope;
    static thread_local App* current;

    // A program's start check (AppConfig::requireAssets).
    void CheckAssets();

    AppConfig config;
    std::unique_ptr<Console> console;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Display> display;
    std::unique_ptr<MainThreadQueue> mainThread;
    std::unique_ptr<Backend> backend;
    std::mt19937 random;
    std::unique_ptr<AssetStore> assets;
    std::unique_ptr<SharedStateStore> sharedState;
    std::unique_ptr<TemplateRegistry> templates;
    std::unique_ptr<SceneManager> scenes;
    std::unique_ptr<TweenManager> tweens;
    std::unique_ptr<InputState> input;
    std::unique_ptr<Gestures> gestures;
    std::unique_ptr<PhysicsWorld> physics;
    std::filesystem::path dataDirectory;
    std::unique_ptr<PreferenceStore> preferences;
    std::unique_ptr<AnimationSystem> animation;
    std::unique_ptr<AudioMixer> audio;
    std::unique_ptr<Localizer> localizer;
    std::unique_ptr<PlatformInfo> platform;
    std::unique_ptr<GuiDrawList> gui;
    // Last: objects go first, while every system their callbacks use still exists.
    std::unique_ptr<ObjectStore> objects;
    bool inFrame = false;
    bool quitRequested = false;
    int exitCode = 0;
};

}  // namespace gallop::engine::app
