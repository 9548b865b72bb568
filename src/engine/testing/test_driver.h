#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/input/key.h"

namespace gallop::engine::inline scene {
class Camera;
}
namespace gallop::engine::inline scene {
class SceneObject;
}

namespace gallop::engine::inline testing {

// A wait that ran out of frames.
class TestDriverTimeout : public std::runtime_error {
  public:
    explicit TestDriverTimeout(const std::string& message) : std::runtime_error(message) {}
};

// Boots an app headless and drives it the way a player would: frames at a fixed step, taps on
// screen or world points, drags, keys, and waits for conditions with a frame budget.
// By default the driver's app is current for the driver's life; a test with several devices
// passes makeCurrent = false and steps each driver in turn (Step makes its app current).
// Unless the config names a data directory, each driver keeps its preferences in a fresh
// temporary one, removed with the driver, so tests never touch the user's store and two
// devices never share one.
class TestDriver {
  public:
    static constexpr double DEFAULT_STEP = 1.0 / 60.0;
    static constexpr int DEFAULT_TOUCH_ID = 0;

    explicit TestDriver(AppConfig config = {}, double fixedStep = DEFAULT_STEP,
                        bool makeCurrent = true);
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;
    ~TestDriver();

    App& GetApp() { return *app; }
    const std::filesystem::path& DataDirectory() const { return app->DataDirectory(); }
    double FixedStep() const { return fixedStep; }

    void Step(int frames = 1);
    // Steps as many frames as cover the seconds of unscaled time.
    void FastForward(float seconds);

    // Loads a scene now (between frames).
    void LoadScene(const std::string& name);

    // "Root/Child/Grandchild"; null when absent.
    SceneObject* Find(std::string_view path);
    // Like Find, but throws std::runtime_error naming the path when absent.
    SceneObject& Require(std::string_view path);

    // Presses at the point, holds for holdFrames frames and releases; steps through it.
    void TapScreen(glm::vec2 point, int holdFrames = 1);
    // Taps where the world point appears through the camera (the main camera when null).
    // Returns false (and taps nothing) when there is no camera or the point is behind it.
    bool TapWorld(const glm::vec3& point, const Camera* camera = nullptr);
    // Moves a pressed finger from one point to another over the frames, then releases it.
    void Drag(glm::vec2 from, glm::vec2 to, int frames);
    void Wheel(float steps);
    void PressKey(Key key);
    void TypeText(const std::string& text);

    // Steps until the condition holds (checked before each frame); throws TestDriverTimeout
    // naming the condition when frameBudget frames pass without it. Returns frames stepped.
    int WaitFor(const std::function<bool()>& condition, int frameBudget,
                std::string_view description = "condition");
    // The same, returning false instead of throwing.
    bool TryWaitFor(const std::function<bool()>& condition, int frameBudget);

  private:
    double fixedStep;
    std::filesystem::path ownedDataDirectory;
    std::unique_ptr<App> app;
    std::optional<AppScope> scope;
};

}  // namespace gallop::engine::testing
