/*
 * Builds the systems of one game, drives them frame by frame and tears them down. Step makes the
 * app current, feeds the backend's frame length to the clock, then runs the phases in a fixed
 * order, each under Guarded so that an exception ends only its own phase. Fail does not throw: it
 * sets a flag that Run tests between frames, together with the backend's own wish to stop.
 * Constructor and destructor hold an AppScope too, so code they call can use the static facades.
 */
#include "engine/app/app.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/animation_system.h"
#include "engine/app/app_scope.h"
#include "engine/app/clock.h"
#include "engine/app/display.h"
#include "engine/app/gui_draw_list.h"
#include "engine/app/null_backend.h"
#include "engine/app/shared_state_store.h"
#include "engine/assets/asset_root.h"
#include "engine/assets/asset_store.h"
#include "engine/audio/audio_mixer.h"
#include "engine/base/console.h"
#include "engine/base/log.h"
#include "engine/base/main_thread_queue.h"
#include "engine/input/gestures.h"
#include "engine/input/input_state.h"
#include "engine/localisation/localizer.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/platform_info.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/object_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template_registry.h"
#include "engine/tween/tween_manager.h"

namespace gallop::engine::inline app {

namespace {
constexpr const char* LOG_TAG = "App";
}  // namespace

thread_local App* App::current = nullptr;

// Members initialise in declaration order and config comes first, so the later ones read the
// filled member and not the moved-from parameter. Afterwards config.backend is null; the backend
// lives on in its own member.
App::App(AppConfig appConfig)
    : config(std::move(appConfig)),
      console(std::make_unique<Console>()),
      clock(std::make_unique<Clock>()),
      display(std::make_unique<Display>()),
      mainThread(std::make_unique<MainThreadQueue>()),
      backend(std::move(config.backend)),
      random(config.randomSeed),
      assets(std::make_unique<AssetStore>(config.assetsRoot)),
      sharedState(std::make_unique<SharedStateStore>()),
      templates(std::make_unique<TemplateRegistry>(*this)),
      scenes(std::make_unique<SceneManager>(*this)),
      tweens(std::make_unique<TweenManager>(*clock)),
      input(std::make_unique<InputState>()),
      gestures(std::make_unique<Gestures>()),
      physics(std::make_unique<PhysicsWorld>()),
      dataDirectory(config.dataDirectory.empty() ? PreferenceStore::DefaultDataDirectory()
                                                 : config.dataDirectory),
      preferences(std::make_unique<PreferenceStore>(dataDirectory / PreferenceStore::FILE_NAME)),
      animation(std::make_unique<AnimationSystem>()),
      audio(std::make_unique<AudioMixer>()),
      localizer(
          std::make_unique<Localizer>(config.assetsRoot / AssetRoot::TERMS_TABLE, config.language)),
      platform(std::make_unique<PlatformInfo>(config.productName, config.version,
                                              config.developmentBuild)),
      gui(std::make_unique<GuiDrawList>()) {
    if (!backend) {
        backend = std::make_unique<NullBackend>();
    }
    // The object store and Attach already see this app as the thread's current one. Attach comes
    // after the store, so a backend can reach every system from it.
    const AppScope scope(*this);
    objects = std::make_unique<ObjectStore>(*this);
    backend->Attach(*this);
    if (config.requireAssets) {
        CheckAssets();
    }
}

void App::CheckAssets() {
    // The store names the file of a failed load itself; the run cannot go on without it.
    assets->OnLoadFailure([this](const std::filesystem::path& file) {
        Fail("cannot run without the asset " + file.string());
    });
    const std::filesystem::path table = config.assetsRoot / AssetRoot::TERMS_TABLE;
    const std::vector<std::string>& languages = localizer->Languages();
    // Fail returns normally, so construction still completes; Run then makes no Step at all and
    // ExitCode gives 1.
    if (languages.empty()) {
        Fail("cannot start without the terms table " + table.string() +
             " (--assets DIR names the assets)");
        return;
    }
    std::string list;
    for (const std::string& language : languages) {
        // The separator goes before each entry but the first: "de" and "en" give "de, en".
        list += (list.empty() ? "" : ", ") + language;
    }
    console->Write(LogLevel::INFO, LOG_TAG, "terms table " + table.string() + ": " + list);
}

void App::Fail(std::string_view reason) {
    // Written to the app's own console, so it does not depend on which app is current.
    console->Write(LogLevel::ERROR, LOG_TAG, reason);
    exitCode = 1;
    quitRequested = true;
}

App::~App() {
    const AppScope scope(*this);
    // Objects go while tweens, preferences and the backend still exist, since their callbacks may
    // use them. Once preferences is reset below, GetPreferences has nothing to return.
    objects->DestroyAll();
    tweens->KillAll();
    preferences.reset();  // commits pending writes while the console still exists
    // The backend outlives the mixer it may be feeding from its own thread: stop that first.
    backend->Detach(*this);
}

App* App::Current() {
    return current;
}

App& App::Require() {
    if (current == nullptr) {
        throw std::logic_error("no current app on this thread (use AppScope)");
    }
    return *current;
}

bool App::QuitRequested() const {
    return quitRequested || backend->QuitRequested();
}

namespace {

// Runs one phase of the frame; a failure that escapes it (a throwing event listener, a tween
// callback, a scene builder) is logged and the frame goes on with the next phase.
template <class Phase>
void Guarded(const char* name, Phase&& phase) {
    // Whatever follows the throw inside the phase is skipped for this frame: if RunGUI throws,
    // RenderOverlay is not called. Log acts on the current app, so this needs the AppScope held by
    // Step.
    try {
        phase();
    } catch (const std::exception& e) {
        Log::Error("App", std::string(name) + " failed: " + e.what());
    } catch (...) {
        Log::Error("App", std::string(name) + " failed");
    }
}

}  // namespace

void App::Step() {
    const AppScope scope(*this);
    // A callback that calls Step would otherwise advance the clock and run the phases a second
    // time within the same frame.
    if (inFrame) {
        Log::Error("App", "Step called from inside a frame; ignored");
        return;
    }
    inFrame = true;
    platform->SetPlaying(!quitRequested);
    // The clock moves before any phase, so all of them work with the same frame length.
    clock->Advance(backend->BeginFrame(*this));
    Guarded("input", [&] {
        input->BeginFrame();
        // Unscaled time keeps gestures timed correctly while the time scale is 0.
        gestures->Process(*input, *display, clock->UnscaledDeltaTime());
    });
    Guarded("Start", [&] { objects->RunStart(); });
    Guarded("Update", [&] { objects->RunUpdate(); });
    Guarded("routines", [&] { objects->RunRoutines(*clock); });
    Guarded("tweens", [&] { tweens->Update(*clock); });
    Guarded("animators", [&] { animation->Update(*clock); });
    Guarded("LateUpdate", [&] { objects->RunLateUpdate(); });
    Guarded("physics", [&] { physics->CheckTriggers(); });
    Guarded("main-thread callbacks", [&] { mainThread->Drain(); });
    Guarded("render", [&] { backend->Render(*this); });
    Guarded("OnGUI", [&] {
        gui->Clear();
        // Clear drops the commands but keeps the depth, so the last depth of the previous pass
        // would carry over without this.
        gui->SetDepth(0);
        objects->RunGUI();
        backend->RenderOverlay(*this);
    });
    // Audio follows the clamped real step, so slowing or freezing scaled time does not slow the
    // mixer.
    Guarded("audio", [&] { audio->Advance(clock->UnscaledDeltaTimeExact()); });
    Guarded("destroys", [&] { objects->FlushDestroys(); });
    Guarded("scene activation", [&] { scenes->ProcessActivation(); });
    // Collect and EndFrame run outside the frame: InFrame is already false for code they call.
    inFrame = false;
    objects->Collect();
    backend->EndFrame(*this);
}

void App::Run() {
    while (!QuitRequested()) {
        Step();
    }
    // Step sets the playing state only at its start, so after a quit in mid-frame it would still
    // read as playing.
    platform->SetPlaying(false);
}

}  // namespace gallop::engine::app
