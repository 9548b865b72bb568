#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace gallop::services {

// The crash-reporting back end. Once initialised, a fatal signal (SIGSEGV, SIGABRT, SIGBUS,
// SIGFPE, SIGILL) or std::terminate writes one report file into the reports directory, then
// the signal is raised again with its default action, so the process dies as it would have.
// A report holds the signal, the fault address (or, for a signal a process sent, the sender's
// pid), the terminate reason, the time, the app's version, product and platform, and a
// backtrace: nothing about the player. Format: docs/services.md.
//
// The handler runs on an alternate signal stack, so a stack overflow gets its report too: the
// thread that initialises gets the reporter's own; every other thread the app starts makes
// its own with engine::ThreadSignalStack.
//
// Signal dispositions belong to the process, not to one app: the handler and the buffers it
// writes from are process-wide, and the last app to initialise names the directory.
class CrashReporter {
  public:
    static constexpr std::string_view LOG_TAG = "CrashReporter";
    static constexpr const char* DIRECTORY_NAME = "crashes";
    // Room for the directory and the report's file name, prepared before any crash.
    static constexpr std::size_t MAX_PATH_BYTES = 3072;

    enum class DependencyStatus {
        AVAILABLE,
        UNAVAILABLE_DIRECTORY,     // the reports directory cannot be created
        UNAVAILABLE_NOT_WRITABLE,  // a file cannot be written in it
        UNAVAILABLE_PATH_TOO_LONG,
    };
    static std::string_view StatusName(DependencyStatus status);

    // What the reports say about the app.
    struct Identity {
        std::string appVersion;
        std::string productName;
        std::string platform;
    };

    static std::filesystem::path ReportsDirectoryOf(const std::filesystem::path& dataDirectory) {
        return dataDirectory / DIRECTORY_NAME;
    }

    // Creates the reports directory if needed and checks that a file can be written in it.
    static DependencyStatus CheckAndFixDependencies(const std::filesystem::path& directory);
    // The same check, run on the main thread during the current app's next frame; the
    // continuation gets the status there.
    static void CheckAndFixDependenciesAsync(std::filesystem::path directory,
                                             std::function<void(DependencyStatus)> continuation);

    // Installs the crash handler writing into `directory`; a second call only re-targets it.
    // False (logged) when the directory's path does not fit the prepared buffer.
    static bool InitializeDefaultApp(const std::filesystem::path& directory,
                                     const Identity& identity);
    static bool IsInitialized();
    // Puts back the handlers that were installed before.
    static void Shutdown();
};

}  // namespace gallop::services
