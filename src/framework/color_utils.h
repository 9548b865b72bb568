#pragma once

#include <string_view>

#include "engine/base/color.h"

namespace gallop::framework {

class ColorUtils {
  public:
    // An HTML colour: #RGB, #RRGGBB, #RGBA, #RRGGBBAA or a colour name, with or without the
    // leading "#". Anything else gives transparent black (0, 0, 0, 0); it never fails.
    static engine::Color ColorFromString(std::string_view colorString);
};

}  // namespace gallop::framework
