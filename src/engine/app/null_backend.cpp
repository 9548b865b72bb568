/*
 * Stands in for a platform layer by reporting a fixed screen and a constant frame length, whatever
 * the real time taken.
 */
#include "engine/app/null_backend.h"

#include <stdexcept>

#include "engine/app/app.h"
#include "engine/app/clock.h"
#include "engine/app/display.h"

namespace gallop::engine::inline app {

NullBackend::NullBackend(double fixedStep, glm::ivec2 screenSize, float dpi, bool paced)
    : fixedStep(fixedStep), screenSize(screenSize), dpi(dpi), paced(paced) {
    // Repeats the assignment for the sake of its check, so a bad step throws during construction.
    SetFixedStep(fixedStep);
}

void NullBackend::SetFixedStep(double seconds) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(seconds > 0.0)) {
        throw std::invalid_argument("NullBackend: the fixed step must be positive");
    }
    fixedStep = seconds;
}

void NullBackend::Attach(App& app) {
    // The safe area stays empty, which makes the whole screen safe.
    Display::Metrics metrics;
    metrics.size = screenSize;
    metrics.dpi = dpi;
    app.GetDisplay().SetReported(metrics);
}

double NullBackend::BeginFrame(App&) {
    return fixedStep;
}

void NullBackend::Render(App&) {}

void NullBackend::EndFrame(App& app) {
    if (paced) {
        pacer.WaitForNextFrame(app.GetClock().TargetFrameRate());
    }
}

}  // namespace gallop::engine::app
