/*
 * Switches the time scale between 0 and 1; an earlier scale is not restored.
 */
#include "framework/time_utils.h"

#include "engine/app/time.h"

namespace gallop::framework {

void TimeUtils::FreezeTime() {
    engine::Time::SetTimeScale(0.0f);
}

void TimeUtils::UnfreezeTime() {
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace gallop::framework
