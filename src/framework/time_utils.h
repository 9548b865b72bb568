#pragma once

namespace gallop::framework {

// Freezes and resumes game time. While frozen, every wait in scaled seconds stands still;
// frame waits, touch waits and real-time waits go on.
class TimeUtils {
  public:
    static void FreezeTime();
    static void UnfreezeTime();
};

}  // namespace gallop::framework
