#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/base/rect.h"

namespace gallop::engine::inline app {

// One drawing request of the immediate-mode overlay, in screen pixels from the bottom-left.
struct GuiCommand {
    enum class Kind { RECT, TEXTURE, LABEL };

    Kind kind = Kind::RECT;
    Rect rect;
    Color color;
    std::string texture;  // TEXTURE: the texture's resource name
    std::string text;     // LABEL
    int depth = 0;        // lower depth draws later (on top)
};

}  // namespace gallop::engine::app
