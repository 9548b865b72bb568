#pragma once

namespace gallop::framework {

enum class TargetFramerateEnum : int {
    NOT_FIXED = 0,  // leave whatever target is set
    FPS_30 = 1,
    FPS_60 = 2,
};

}  // namespace gallop::framework
