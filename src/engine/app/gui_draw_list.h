#pragma once

#include <string>
#include <vector>

#include "engine/app/gui_command.h"

namespace gallop::engine::inline app {

// The overlay drawn by OnGUI: cleared before each OnGUI pass, filled by the components'
// calls, and drawn by the backend over the UI. Headless, it is simply kept for inspection
// until the next frame.
class GuiDrawList {
  public:
    void Clear() { commands.clear(); }

    void SetDepth(int value) { depth = value; }
    int Depth() const { return depth; }
    void DrawRect(const Rect& rect, const Color& color);
    void DrawTexture(const Rect& rect, std::string texture, const Color& tint = {1, 1, 1, 1});
    void Label(const Rect& rect, std::string text, const Color& color = {1, 1, 1, 1});

    const std::vector<GuiCommand>& Commands() const { return commands; }
    // Commands in drawing order: higher depth first, then call order.
    std::vector<GuiCommand> SortedForDrawing() const;

  private:
    std::vector<GuiCommand> commands;
    int depth = 0;
};

}  // namespace gallop::engine::app
