#pragma once

#include "engine/base/rect.h"

namespace gallop::engine::inline app {

// Static facade over the current app's display.
class Screen {
  public:
    static int Width();
    static int Height();
    static float Dpi();
    static Rect SafeArea();
};

}  // namespace gallop::engine::app
