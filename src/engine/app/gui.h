#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/base/rect.h"

namespace gallop::engine::inline app {

// Static facade over the current app's overlay draw list, for use inside OnGUI.
class Gui {
  public:
    // Lower depth draws on top; stays set until changed (reset to 0 each frame).
    static void SetDepth(int depth);
    static void DrawRect(const Rect& rect, const Color& color);
    static void DrawTexture(const Rect& rect, const std::string& texture,
                            const Color& tint = {1, 1, 1, 1});
    static void Label(const Rect& rect, const std::string& text, const Color& color = {1, 1, 1, 1});
};

}  // namespace gallop::engine::app
