#pragma once

#include <string_view>

#include "engine/routine/routine.h"

namespace gallop::framework {

class AppCommonBehavior;

// The app-wide common service: one per app, created by the first caller. It owns the
// persistent common object (kept across scene loads) that counts the launch, holds the
// fresh-start flag and runs routines that must survive scene changes.
class AppCommonManager {
  public:
    static constexpr std::string_view LOG_TAG = "AppCommonManager";

    static AppCommonManager& Instance();
    // Create the service if there is none yet; a second call does nothing.
    static void CreateInstance();
    static void Initialize() { CreateInstance(); }

    // This run's launch counter: 1 on the first launch ever.
    static int AppLaunchCount();
    static bool FirstTimeAppLaunch() { return AppLaunchCount() == 1; }
    // True from launch until FreshStartOff.
    static bool FreshStart();
    static void FreshStartOff();
    // Runs the routine on the persistent object, so it goes on across scene loads. Without
    // the common object (its template missing) the routine is dropped with an error line.
    static void RunRoutine(engine::Routine routine);

    // The component on the persistent object; null when its template was missing.
    AppCommonBehavior* appCommonBehavior = nullptr;

  private:
    bool created = false;
};

}  // namespace gallop::framework
