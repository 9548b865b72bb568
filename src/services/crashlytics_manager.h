#pragma once

#include <memory>
#include <stdexcept>
#include <string_view>

#include "services/crashlytics_settings.h"

namespace gallop::services {

// What ForceTestCrash raises; nothing can catch it.
class TestCrashError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The app-wide crash-reporting service: one per app, created on first use, holding the
// settings asset. It starts crash reporting by creating the initializer object.
class CrashlyticsManager {
  public:
    static constexpr std::string_view LOG_TAG = "CrashlyticsManager";
    static constexpr const char* CrashlyticsInitializerResDir = "Prefabs/CrashlyticsInitializer";
    static constexpr const char* TEST_CRASH_MESSAGE = "This is test exception, please ignore.";

    static CrashlyticsManager& Instance();
    // Creates the service if there is none yet; a second call does nothing.
    static void CreateInstance();

    static bool CrashlyticsEnabled() { return Instance().settings->CrashlyticsEnabled; }
    static bool InitOnMobileOnly() { return Instance().settings->InitOnMobileOnly; }

    // When enabled (and, if limited to mobile, on a mobile platform): creates the object that
    // starts crash reporting, kept across scene loads so a start-up call survives the first
    // scene change.
    static void InitCrashlyticsInitializer();
    // Raises TestCrashError with TEST_CRASH_MESSAGE and ends the process through
    // std::terminate wherever it is called (inside a guarded component callback too), so the
    // crash report comes with that message as its reason.
    [[noreturn]] static void ForceTestCrash();

  private:
    bool created = false;
    std::shared_ptr<const CrashlyticsSettings> settings;
};

}  // namespace gallop::services
