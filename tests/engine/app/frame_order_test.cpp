/*
 * Runs a single frame and compares the order in which its phases happen with one expected list.
 * The backend, the components, the listeners and the scene builder all append a word to one shared
 * Trace, which the test owns and the others hold by reference. Everything is queued or registered
 * before the step, so each phase leaves exactly one entry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_system.h"
#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/app/backend.h"
#include "engine/app/display.h"
#include "engine/app/gui.h"
#include "engine/app/gui_draw_list.h"
#include "engine/base/main_thread_queue.h"
#include "engine/input/gestures.h"
#include "engine/input/input_state.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tweens.h"

namespace gallop::engine {
namespace {

using Trace = std::vector<std::string>;

// A backend that only reports when the app renders.
class TracingBackend final : public Backend {
  public:
    explicit TracingBackend(Trace& trace) : trace(trace) {}
    std::string_view Name() const override { return "tracing"; }
    void Attach(App& app) override { app.GetDisplay().SetReported({}); }
    double BeginFrame(App&) override { return 1.0 / 60.0; }
    void Render(App&) override { trace.push_back("render"); }
    // The entry includes the number of GUI commands, which shows that drawing from OnGUI is
    // collected before the overlay is rendered. One rectangle gives "overlay:1".
    void RenderOverlay(App& app) override {
        trace.push_back("overlay:" + std::to_string(app.GetGui().Commands().size()));
    }
    void EndFrame(App&) override {}
    bool QuitRequested() const override { return false; }

  private:
    Trace& trace;
};

// Hooks into the component callbacks and also registers a routine, an animation and a tween, so
// one object can report most phases of the frame.
class Phases : public Component, public AnimationSystem::Animated {
  public:
    explicit Phases(Trace& trace) : trace(trace) {}
    Ref<SceneObject> doomed;

    // The yield comes before the push, so starting the routine adds nothing to the trace. Each
    // later resume adds one entry.
    Routine Each() {
        while (true) {
            co_yield nullptr;
            trace.push_back("routine");
        }
    }
    void Animate(double, double) override { trace.push_back("animate"); }

  protected:
    void Awake() override {
        StartRoutine(Each());
        GetApp().Animation().Register(*this, *this);
        Tweens::Virtual(0, 1, 10, [this](float) { trace.push_back("tween"); });
    }
    // Both requests are made early in the frame but take effect at its end: "destroy" and "scene"
    // come after the overlay. The doomed object therefore still exists when physics reports the
    // trigger.
    void Update() override {
        trace.push_back("update");
        SceneObject::Destroy(doomed.Get());
        Scenes::LoadScene("Next");
    }
    void LateUpdate() override { trace.push_back("late"); }
    void OnGUI() override {
        trace.push_back("gui");
        Gui::DrawRect({0, 0, 10, 10}, {0, 0, 0, 1});
    }
    void OnTriggerEnter(Collider&) override { trace.push_back("trigger"); }

  private:
    Trace& trace;
};

// Records the moment the object is really destroyed, as opposed to when Destroy was called.
class DestroyProbe : public Component {
  public:
    explicit DestroyProbe(Trace& trace) : trace(trace) {}

  protected:
    void OnDestroy() override { trace.push_back("destroy"); }

  private:
    Trace& trace;
};

TEST(FrameOrderTest, PhasesRunInTheDocumentedOrder) {
    Trace trace;
    AppConfig config;
    config.backend = std::make_unique<TracingBackend>(trace);
    App app(std::move(config));
    AppScope scope(app);
    app.GetScenes().Register("Next", [&] { trace.push_back("scene"); });

    SceneObject& host = SceneObject::Create("Host");
    // Host requests the scene load in its own Update and is marked to survive it.
    SceneObject::KeepAcrossLoads(&host);
    // Neither object is moved, so the two boxes overlap from the start and the first physics step
    // reports the trigger.
    host.AddComponent<BoxCollider>().SetTrigger(true);
    host.AddComponent<RigidBody>();
    Phases& phases = host.AddComponent<Phases>(trace);
    SceneObject& other = SceneObject::Create("Other");
    other.AddComponent<BoxCollider>();
    other.AddComponent<DestroyProbe>(trace);
    phases.doomed = other.GetRef();

    Connection down =
        app.GetGestures().fingerDown.Connect([&](const Finger&) { trace.push_back("input"); });
    // The touch and the callback only wait in their queues here. Neither is traced until Step
    // reaches its phase.
    app.GetInput().PushTouchDown(0, {1, 1});
    app.MainThread().Post([&] { trace.push_back("callback"); });
    app.Step();
    const Trace expected{"input",    "update", "routine", "tween",     "animate", "late", "trigger",
                         "callback", "render", "gui",     "overlay:1", "destroy", "scene"};
    EXPECT_EQ(trace, expected);
}

}  // namespace
}  // namespace gallop::engine
