#pragma once

#include <glm/vec2.hpp>

#include "engine/app/backend.h"
#include "engine/app/frame_pacer.h"

namespace gallop::engine::inline app {

// Headless backend: no window, GPU or sound device. Every frame lasts exactly the fixed step,
// so runs are reproducible. With pacing on (a server-like run) the loop also sleeps to the
// app's target frame rate.
class NullBackend final : public Backend {
  public:
    static constexpr double DEFAULT_STEP = 1.0 / 60.0;

    explicit NullBackend(double fixedStep = DEFAULT_STEP, glm::ivec2 screenSize = {1080, 1920},
                         float dpi = 440.0f, bool paced = false);

    std::string_view Name() const override { return "null"; }
    void Attach(App& app) override;
    double BeginFrame(App& app) override;
    void Render(App& app) override;
    void EndFrame(App& app) override;
    bool QuitRequested() const override { return quitRequested; }

    double FixedStep() const { return fixedStep; }
    void SetFixedStep(double seconds);
    void RequestQuit() { quitRequested = true; }

  private:
    double fixedStep;
    glm::ivec2 screenSize;
    float dpi;
    bool paced;
    bool quitRequested = false;
    FramePacer pacer;
};

}  // namespace gallop::engine::app
