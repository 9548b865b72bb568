/*
 * Translates the frame rate enum into the engine's numeric target.
 */
#include "framework/app_utils.h"

#include "engine/app/time.h"

namespace gallop::framework {

void AppUtils::SetAppFramerate(TargetFramerateEnum targetFramerate) {
    switch (targetFramerate) {
        case TargetFramerateEnum::FPS_60:
            engine::Time::SetTargetFrameRate(60);
            break;
        case TargetFramerateEnum::FPS_30:
            engine::Time::SetTargetFrameRate(30);
            break;
        // There is no default case, so a value outside the enum changes nothing either.
        case TargetFramerateEnum::NOT_FIXED:
            break;
    }
}

}  // namespace gallop::framework
