#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/base/rect.h"

namespace gallop::engine::inline app {

// The screen the app draws to, as the backend reports it. Tests override it to reach phone
// shapes (a notch's safe area, a tablet's DPI) on any machine.
class Display {
  public:
    struct Metrics {
        glm::ivec2 size{1080, 1920};
        float dpi = 440.0f;
        // Empty means the whole screen is safe.
        std::optional<Rect> safeArea;
    };

    void SetReported(const Metrics& metrics) { reported = metrics; }
    void SetOverride(const Metrics& metrics) { overridden = metrics; }
    void ClearOverride() { overridden.reset(); }

    glm::ivec2 Size() const { return Current().size; }
    int Width() const { return Current().size.x; }
    int Height() const { return Current().size.y; }
    float Aspect() const;
    float Dpi() const { return Current().dpi; }
    Rect SafeArea() const;

  private:
    const Metrics& Current() const { return overridden ? *overridden : reported; }

    Metrics reported;
    std::optional<Metrics> overridden;
};

}  // namespace gallop::engine::app
