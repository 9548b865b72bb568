/*
 * Runs an app on a null backend and feeds it synthetic input in fixed frames. Input methods push
 * events into the app's input state and then step, because the app sees them only as frames run.
 * Code that touches the app outside a step, such as scene loading, projection and wait conditions,
 * first makes that app current with an AppScope, so several drivers can live side by side.
 */
#include "engine/testing/test_driver.h"

#include <unistd.h>

#include <cmath>
#include <cstdint>

#include "engine/app/null_backend.h"
#include "engine/base/log.h"
#include "engine/input/input_state.h"
#include "engine/scene/camera.h"
#include "engine/scene/object_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace gallop::engine::inline testing {

TestDriver::TestDriver(AppConfig config, double fixedStep, bool makeCurrent)
    : fixedStep(fixedStep) {
    // Replaces any backend the caller put in the config. It gets the same step that FastForward
    // divides by, so frame counts and app time agree.
    config.backend = std::make_unique<NullBackend>(fixedStep);
    if (config.dataDirectory.empty()) {
        // Unique among the live drivers of this process; left-overs of a crashed run go.
        ownedDataDirectory = std::filesystem::temp_directory_path() /
                             ("gallop-test-" + std::to_string(::getpid()) + "-" +
                              std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        // The error_code overload keeps a failed removal from throwing; here the directory usually
        // does not exist yet.
        std::error_code ignored;
        std::filesystem::remove_all(ownedDataDirectory, ignored);
        config.dataDirectory = ownedDataDirectory;
    }
    app = std::make_unique<App>(std::move(config));
    if (makeCurrent) {
        scope.emplace(*app);
    }
}

TestDriver::~TestDriver() {
    // The app is destroyed while it is still current, then the scope ends.
    app.reset();
    scope.reset();
    // Runs after the app is gone, so nothing in it still uses the directory. An empty path means
    // the caller chose the directory, which is then left alone.
    if (!ownedDataDirectory.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(ownedDataDirectory, ignored);
    }
}

void TestDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        app->Step();
    }
}

void TestDriver::FastForward(float seconds) {
    // Rounds up to whole frames: at 1/60, 0.5 s gives 30 frames and 0.51 s (30.6) gives 31. The
    // 1e-9 stops a quotient a hair above a whole number from costing one more frame.
    const auto frames =
        static_cast<int>(std::ceil(static_cast<double>(seconds) / fixedStep - 1e-9));
    Step(frames);
}

void TestDriver::LoadScene(const std::string& name) {
    const AppScope current(*app);
    if (!app->GetScenes().LoadScene(name)) {
        throw std::runtime_error("scene '" + name + "' is not registered");
    }
}

SceneObject* TestDriver::Find(std::string_view path) {
    return app->Objects().Find(path);
}

SceneObject& TestDriver::Require(std::string_view path) {
    SceneObject* found = Find(path);
    if (found == nullptr) {
        throw std::runtime_error("no object at '" + std::string(path) + "'");
    }
    return *found;
}

void TestDriver::TapScreen(glm::vec2 point, int holdFrames) {
    InputState& input = app->GetInput();
    input.PushTouchDown(DEFAULT_TOUCH_ID, point);
    // At least one frame runs between press and release, even for a holdFrames of 0 or less, so
    // the two never fall into the same frame.
    Step(std::max(holdFrames, 1));
    input.PushTouchUp(DEFAULT_TOUCH_ID, point);
    Step(1);
}

bool TestDriver::TapWorld(const glm::vec3& point, const Camera* camera) {
    glm::vec3 screen{0.0f};
    {
        const AppScope current(*app);
        if (camera == nullptr) {
            camera = Camera::Main();
        }
        if (camera == nullptr) {
            Log::Error("TestDriver", "TapWorld: no camera");
            return false;
        }
        screen = camera->WorldToScreenPoint(point);
    }
    if (screen.z <= 0.0f) {
        return false;
    }
    TapScreen({screen.x, screen.y});
    return true;
}

void TestDriver::Drag(glm::vec2 from, glm::vec2 to, int frames) {
    InputState& input = app->GetInput();
    frames = std::max(frames, 1);
    input.PushTouchDown(DEFAULT_TOUCH_ID, from);
    Step(1);
    for (int i = 1; i <= frames; ++i) {
        // t ends at exactly 1: four frames move to 0.25, 0.5, 0.75 and 1, so the finger reaches
        // `to` before it is released there. The whole drag takes frames + 2 steps.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        input.PushTouchMove(DEFAULT_TOUCH_ID, from + (to - from) * t);
        Step(1);
    }
    input.PushTouchUp(DEFAULT_TOUCH_ID, to);
    Step(1);
}

void TestDriver::Wheel(float steps) {
    app->GetInput().PushWheel(steps);
    Step(1);
}

void TestDriver::PressKey(Key key) {
    app->GetInput().PushKey(key, true);
    Step(1);
    app->GetInput().PushKey(key, false);
    Step(1);
}

void TestDriver::TypeText(const std::string& text) {
    app->GetInput().PushText(text);
    Step(1);
}

int TestDriver::WaitFor(const std::function<bool()>& condition, int frameBudget,
                        std::string_view description) {
    // The condition is checked frameBudget + 1 times, the last time after the final step. A budget
    // of 0 checks once and steps nothing.
    for (int frames = 0; frames <= frameBudget; ++frames) {
        {
            const AppScope current(*app);
            if (condition()) {
                return frames;
            }
        }
        if (frames < frameBudget) {
            Step(1);
        }
    }
    throw TestDriverTimeout("waited " + std::to_string(frameBudget) + " frames for " +
                            std::string(description) + ", in vain");
}

// Only the timeout becomes false; an exception thrown by the condition itself still reaches the
// caller.
bool TestDriver::TryWaitFor(const std::function<bool()>& condition, int frameBudget) {
    try {
        WaitFor(condition, frameBudget);
        return true;
    } catch (const TestDriverTimeout&) {
        return false;
    }
}

}  // namespace gallop::engine::testing
