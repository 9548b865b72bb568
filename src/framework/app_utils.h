#pragma once

#include "framework/target_framerate_enum.h"

namespace gallop::framework {

class AppUtils {
  public:
    // FPS_60 and FPS_30 set the engine's target frame rate; NOT_FIXED keeps the current one.
    static void SetAppFramerate(TargetFramerateEnum targetFramerate);
};

}  // namespace gallop::framework
