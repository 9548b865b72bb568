/*
 * Checks crash reporting from the settings that decide whether it starts to the report a dying
 * process leaves behind. The fixture's tests stay in one process: they boot a device, create the
 * initializer and step a frame so that the dependency check can finish. Real crashes happen in
 * forked children, which start an app, signal through a pipe that the handlers are in place, and
 * then crash while the parent waits and reads the report. Signal handlers belong to the whole
 * process, so the fixture shuts the reporter down after every test. The last test covers the
 * alternate signal stack of a thread.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/platform/platform.h"
#include "engine/platform/thread_signal_stack.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/temp_dir.h"
#include "engine/testing/test_driver.h"
#include "net/web_socket_transport.h"
#include "service_device_test.h"
#include "services/crash_reporter.h"
#include "services/crashlytics_init.h"
#include "services/crashlytics_manager.h"
#include "services/crashlytics_settings.h"
#include "services/services_manifest.h"
#include "support/log_capture.h"

namespace gallop::services {
namespace {

using engine::RuntimePlatform;
using framework::testing::LogCapture;
using ::testing::HasSubstr;
using Status = CrashReporter::DependencyStatus;

// A marker for personal data: the child saves it in its preferences, and the parent checks that it
// does not turn up in the report.
constexpr const char* PLAYER_NAME = "Zoe Private-Rider";

std::string SettingsJson(bool enabled, bool mobileOnly) {
    return nlohmann::json{{"CrashlyticsEnabled", enabled}, {"InitOnMobileOnly", mobileOnly}}.dump();
}

// Boot comes first in a test, because it supplies the settings and the `device` that the rest
// works on. The default settings enable reporting on every platform.
struct CrashReportingTest : ServiceDeviceTest {
    void Boot(const std::string& settings = SettingsJson(true, false)) {
        BootDevice("CrashlyticsSettings.json", settings);
    }
    std::filesystem::path Reports() const {
        return CrashReporter::ReportsDirectoryOf(dir.Path() / "data");
    }
    // Null both when the object was never created and when it lacks the component, so a null check
    // alone answers whether the initializer exists.
    CrashlyticsInit* Initializer() {
        engine::SceneObject* object = device->Find("CrashlyticsInitializer");
        return object != nullptr ? object->GetComponent<CrashlyticsInit>() : nullptr;
    }
    // Runs after tests that installed nothing as well, so Shutdown has to cope with a reporter
    // that was never started.
    void TearDown() override { CrashReporter::Shutdown(); }
};

TEST_F(CrashReportingTest, SettingsAndPlatformDecideWhetherTheInitializerIsCreated) {
    struct Case {
        const char* what;
        bool enabled, mobileOnly;
        RuntimePlatform platform;
        bool created;
    };
    const Case cases[] = {
        {"enabled", true, false, RuntimePlatform::LINUX_PLAYER, true},
        {"disabled", false, false, RuntimePlatform::ANDROID, false},
        {"mobile only on desktop", true, true, RuntimePlatform::WINDOWS_PLAYER, false},
        {"mobile only on iOS", true, true, RuntimePlatform::IOS, true},
    };
    // The platform is overridden after the boot and before the initializer call, which weighs it
    // against the settings. For "mobile only on desktop", reporting is enabled but the platform is
    // Windows, so nothing is created and just the CreateInstance line is logged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot(SettingsJson(c.enabled, c.mobileOnly));
        engine::Platform::SetOverride(c.platform);
        // Starts after the boot, so that the line count covers the initializer call alone.
        LogCapture capture;
        CrashlyticsManager::InitCrashlyticsInitializer();
        EXPECT_EQ(Initializer() != nullptr, c.created);
        EXPECT_EQ(capture.lines.front(), "CrashlyticsManager: CreateInstance");
        EXPECT_EQ(capture.lines.size(), c.created ? 2u : 1u);
        if (c.created) {
            EXPECT_EQ(capture.lines[1], "CrashlyticsManager: Init CrashlyticsInitializer");
        }
        // Ends this device, and the initializer with it, before the next case boots another.
        device.reset();
    }
}

TEST_F(CrashReportingTest, TheShippedSettingsAreTheDefaults) {
    Boot();
    // Points the assets at the shipped folder, so that the load reads the real settings file and
    // not the one Boot supplied.
    device->GetApp().Assets().SetRoot(GALLOP_ASSETS_DIR);
    const auto shipped =
        engine::Resources::Load<CrashlyticsSettings>(CrashlyticsSettings::ASSET_NAME);
    ASSERT_NE(shipped, nullptr);
    EXPECT_TRUE(shipped->CrashlyticsEnabled);
    EXPECT_FALSE(shipped->InitOnMobileOnly);
}

TEST_F(CrashReportingTest, TheCheckCompletesLaterOnTheMainThreadThenTheHandlerIsInstalled) {
    Boot();
    // An ordinary object for comparison: the scene change destroys it, which shows that the
    // initializer's survival is special to the initializer.
    engine::SceneObject::Create("Splash");
    CrashlyticsManager::InitCrashlyticsInitializer();
    device->GetApp().GetScenes().Register("Menu", [] {});
    device->LoadScene("Menu");
    ASSERT_NE(Initializer(), nullptr) << "kept across the first scene change";
    EXPECT_EQ(device->Find("Splash"), nullptr);

    // An empty status means that the check has not reported yet, which differs from a check that
    // failed.
    EXPECT_FALSE(Initializer()->Status().has_value());
    EXPECT_FALSE(CrashReporter::IsInitialized());
    // The continuation runs during a frame, and installing the handlers is part of it; one step is
    // enough for both.
    device->Step();
    EXPECT_EQ(Initializer()->Status(), Status::AVAILABLE);
    EXPECT_TRUE(CrashReporter::IsInitialized());
    EXPECT_TRUE(std::filesystem::is_directory(Reports()));
    EXPECT_TRUE(std::filesystem::is_empty(Reports())) << "the write check cleans up";
}

// Callers may rely on the call returning before their continuation runs, even when the check could
// be answered at once. The optional tells "not called yet" apart from every status value.
TEST_F(CrashReportingTest, TheContinuationNeverRunsInsideTheCall) {
    Boot();
    std::optional<Status> result;
    CrashReporter::CheckAndFixDependenciesAsync(Reports(), [&result](Status s) { result = s; });
    EXPECT_FALSE(result.has_value());
    device->Step();
    EXPECT_EQ(result, Status::AVAILABLE);
}

TEST_F(CrashReportingTest, UnresolvedDependenciesAreLoggedAndInstallNothing) {
    Boot();
    // A plain file under the directory's name makes it impossible to create the directory, which
    // gives a real failure without touching permissions.
    dir.Write("data/crashes", "a file where the reports directory should be");
    CrashlyticsManager::InitCrashlyticsInitializer();
    // Capturing begins after the initializer call, so the lines come from the step in which the
    // check reports.
    LogCapture capture;
    device->Step();
    EXPECT_EQ(Initializer()->Status(), Status::UNAVAILABLE_DIRECTORY);
    EXPECT_FALSE(CrashReporter::IsInitialized());
    EXPECT_THAT(capture.lines,
                ::testing::Contains("CrashlyticsInit: Could not resolve all crash reporting "
                                    "dependencies: UNAVAILABLE_DIRECTORY"));
    EXPECT_EQ(capture.levels.back(), framework::LogUtils::Level::ERROR);

    // The name alone is as long as the limit, so with the directory in front the whole path is
    // certain to exceed it.
    const std::filesystem::path longPath =
        dir.Path() / std::string(CrashReporter::MAX_PATH_BYTES, 'x');
    EXPECT_EQ(CrashReporter::CheckAndFixDependencies(longPath), Status::UNAVAILABLE_PATH_TOO_LONG);
}

TEST_F(CrashReportingTest, ShutdownPutsBackThePreviousHandlers) {
    // A null new action makes sigaction a pure query, so reading the handler does not change it.
    struct sigaction before {};
    ::sigaction(SIGSEGV, nullptr, &before);
    const std::terminate_handler terminateBefore = std::get_terminate();
    Boot();
    ASSERT_TRUE(CrashReporter::InitializeDefaultApp(Reports(), {"1", "gallop", "Linux"}));
    // The second start must not save the reporter's own handler as the previous one; Shutdown
    // would then put that back, and the comparison with `before` would fail.
    EXPECT_TRUE(CrashReporter::InitializeDefaultApp(Reports(), {"1", "gallop", "Linux"}))
        << "a second start only re-targets";
    struct sigaction during {};
    ::sigaction(SIGSEGV, nullptr, &during);
    EXPECT_NE(during.sa_sigaction, before.sa_sigaction);
    CrashReporter::Shutdown();
    struct sigaction after {};
    ::sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
    EXPECT_EQ(std::get_terminate(), terminateBefore);
    EXPECT_FALSE(CrashReporter::IsInitialized());
}

// Every value needs a branch in CrashChild that brings the crash about and a row in the test's
// table that says what the report must contain.
enum class Crash {
    FAULT,
    ABORT,
    BUS,
    FPE,
    ILL,
    TERMINATE,
    TEST_CRASH_IN_UPDATE,
    SENT_BY_ANOTHER_PROCESS,
    NETWORK_THREAD_STACK_OVERFLOW,
};

[[noreturn]] void ThrowRuntimeError() {
    throw std::runtime_error("nobody caught this");
}

// An exception cannot leave a noexcept function, so the runtime calls std::terminate here, with
// the exception still available for the report's reason line.
void ThrowThroughNoexcept() noexcept {
    ThrowRuntimeError();
}

// Calls the test crash where the engine guards every callback.
class CrashesOnUpdate : public engine::Component {
  protected:
    // The crash has to get past the engine's guard. If the guard swallowed it, the child would
    // live on to exit code 4 and the parent's signal check would fail.
    void Update() override { CrashlyticsManager::ForceTestCrash(); }
};

// Deep enough for any stack; each frame is kept (no tail call) by using it after the call.
int Recurse(int depth) {
    // Takes at least 4 KiB per call, so a stack of 8 MiB is used up after about 2000 calls. Being
    // volatile, the writes cannot be optimised away.
    volatile char frame[4096];
    frame[0] = static_cast<char>(depth);
    if (depth < 0) {
        return 0;
    }
    return Recurse(depth + 1) + frame[0];
}

// The forked child: an app launched with crash reporting started, then the crash. Exits
// with a code when it survives anything it should not have. `ready` gets a byte once the
// handler is installed.
[[noreturn]] void CrashChild(const std::filesystem::path& root, Crash crash, void* guardPage,
                             int ready) {
    framework::LogUtils::EnableLog(false);
    {
        // The app runs in a scope of its own, so a child that survives the crash tears it down
        // before leaving with code 4.
        engine::AppConfig config;
        config.assetsRoot = GALLOP_ASSETS_DIR;
        config.dataDirectory = root / "data";
        config.version = "2.3.1";
        engine::TestDriver driver(std::move(config));
        ServicesManifest::Register(driver.GetApp());
        engine::Preferences::SetString("PlayerName", PLAYER_NAME);
        // The name is on disk and in memory before the crash, so its absence from the report means
        // something.
        engine::Preferences::Save();
        CrashlyticsManager::InitCrashlyticsInitializer();
        driver.Step(2);
        // Code 3 tells the parent that the reporter never started, as opposed to 4, a crash that
        // did not kill. Leaving through _exit skips the exit handlers the child inherited from the
        // test process.
        if (!CrashReporter::IsInitialized()) {
            ::_exit(3);
        }
        // Sent only once the handlers are in place, because the parent may answer it with a signal
        // straight away.
        const char byte = 'r';
        (void)!::write(ready, &byte, 1);
        switch (crash) {
            // The page allows no access, so the write faults, and the reported address must be the
            // start of the page.
            case Crash::FAULT:
                *static_cast<volatile char*>(guardPage) = 1;
                break;
            case Crash::ABORT:
                std::abort();
            case Crash::TERMINATE:
                ThrowThroughNoexcept();
                break;
            case Crash::TEST_CRASH_IN_UPDATE:
                engine::SceneObject::Create("crasher").AddComponent<CrashesOnUpdate>();
                // Gives the new component frames in which its Update can run.
                driver.Step(3);
                break;
            // Just waits to be hit. If no signal comes within ten seconds, the child goes on to
            // exit code 4 instead of hanging the test.
            case Crash::SENT_BY_ANOTHER_PROCESS:
                ::sleep(10);
                break;
            case Crash::NETWORK_THREAD_STACK_OVERFLOW: {
                net::WebSocketTransport::Handlers handlers;
                // The overflow happens in the close callback, on the transport's own thread. A
                // handler cannot run on a stack that is used up, so a report appears only if that
                // thread has an alternate signal stack.
                handlers.onClose = [](const net::WebSocketTransport::CloseInfo&) { Recurse(0); };
                net::WebSocketTransport transport(std::move(handlers), {});
                transport.Connect("127.0.0.1", 1);  // nothing listens: closes at once
                ::sleep(10);
                break;
            }
            // Raised signals come from the process itself and not from a bad access, so the report
            // names a sender and no fault address.
            case Crash::BUS:
                ::raise(SIGBUS);
                break;
            case Crash::FPE:
                ::raise(SIGFPE);
                break;
            case Crash::ILL:
                ::raise(SIGILL);
                break;
        }
    }
    ::_exit(4);
}

// A file that cannot be opened gives an empty string, which then fails the check of the report's
// first line.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The value of a "name: value" line, or "" when there is none.
std::string Field(const std::string& report, const std::string& name) {
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        // Matches at the start of the line only, so "pid" does not pick up "sent_by_pid". For
        // "signal: 11 SIGSEGV" the name has 6 characters and the separator 2, so the value starts
        // at 8: "11 SIGSEGV".
        if (line.rfind(name + ": ", 0) == 0) {
            return line.substr(name.size() + 2);
        }
    }
    return "";
}

// Each case has two halves: the report must be complete, and the process must still end by the
// original signal, so that its parent or the system sees a crash and not a normal exit.
TEST(CrashReportTest, ACrashingProcessLeavesAReportAndStillDies) {
    struct Case {
        const char* what;
        Crash crash;
        int signal;
        const char* signalLine;
        const char* reason;
        bool sent;  // raised by a process, not by a fault: no fault address
    };
    // The signal numbers in the expected lines are those of Linux, where SIGBUS is 7. The reason
    // is filled only where std::terminate was involved; a plain abort leaves it empty.
    const Case cases[] = {
        {"a bad memory access", Crash::FAULT, SIGSEGV, "11 SIGSEGV", "", false},
        {"abort", Crash::ABORT, SIGABRT, "6 SIGABRT", "", true},
        {"a bus error", Crash::BUS, SIGBUS, "7 SIGBUS", "", true},
        {"an arithmetic fault", Crash::FPE, SIGFPE, "8 SIGFPE", "", true},
        {"an illegal instruction", Crash::ILL, SIGILL, "4 SIGILL", "", true},
        {"an exception escaping to std::terminate", Crash::TERMINATE, SIGABRT, "6 SIGABRT",
         "std::terminate: nobody caught this", true},
        {"the test crash inside a guarded component callback", Crash::TEST_CRASH_IN_UPDATE, SIGABRT,
         "6 SIGABRT", "std::terminate: This is test exception, please ignore.", true},
        {"a signal sent by another process", Crash::SENT_BY_ANOTHER_PROCESS, SIGSEGV, "11 SIGSEGV",
         "", true},
        {"a stack overflow on the network thread", Crash::NETWORK_THREAD_STACK_OVERFLOW, SIGSEGV,
         "11 SIGSEGV", "", false},
    };
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // Mapped before the fork, so the child has the page at the same address and the parent can
    // compare the reported one with its own pointer.
    void* guardPage = ::mmap(nullptr, static_cast<std::size_t>(pageSize), PROT_NONE,
                             MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(guardPage, MAP_FAILED);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh directory for each case, so that exactly one report can be expected in it.
        engine::TempDir root;
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const std::time_t before = std::time(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Does not return, so the child cannot carry on with the parent's checks or the next
            // case.
            CrashChild(root.Path(), c.crash, guardPage, ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        // Blocks until the byte arrives or the pipe ends. The parent has closed its own write end
        // by now; otherwise a child that died early would leave it waiting forever.
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        // Waiting for the byte matters here: a signal sent before the handlers were installed
        // would kill the child without a report.
        if (started && c.crash == Crash::SENT_BY_ANOTHER_PROCESS) {
            ::kill(child, SIGSEGV);
        }
        int status = 0;
        // Also reaps the child. A child that left through _exit fails the next check, and its
        // code, 3 or 4, says how far it got.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), c.signal) << "killed by the signal it raised";

        const auto reports = CrashReporter::ReportsDirectoryOf(root.Path() / "data");
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(reports)) {
            files.push_back(entry.path());
        }
        ASSERT_EQ(files.size(), 1u);
        // Rebuilds the name from its parts. "crash-" has 6 characters, so for
        // "crash-1700000000-4242.txt" the parsed text is "1700000000-4242"; stoll stops at the
        // hyphen, and the process id is added from the fork's result.
        EXPECT_EQ(files[0].filename().string(),
                  "crash-" + std::to_string(std::stoll(files[0].stem().string().substr(6))) + "-" +
                      std::to_string(child) + ".txt");
        const std::string report = ReadFile(files[0]);
        EXPECT_EQ(report.rfind("crash report\n", 0), 0u) << report;
        EXPECT_EQ(Field(report, "signal"), c.signalLine);
        EXPECT_EQ(Field(report, "reason"), c.reason);
        EXPECT_EQ(Field(report, "app_version"), "2.3.1");
        EXPECT_EQ(Field(report, "product"), "gallop");
        EXPECT_EQ(Field(report, "pid"), std::to_string(child));
        if (c.crash == Crash::FAULT) {
            EXPECT_EQ(Field(report, "address"),
                      fmt::format("{:#x}", reinterpret_cast<std::uintptr_t>(guardPage)));
        }
        // Faults must carry an address and sent signals must not. For the stack overflow the exact
        // address cannot be predicted, so its presence is all that is checked.
        EXPECT_EQ(Field(report, "address").empty(), c.sent) << report;
        // The kill comes from this process; abort and raise make the child its own sender.
        const std::string sender = c.crash == Crash::SENT_BY_ANOTHER_PROCESS
                                       ? std::to_string(::getpid())
                                       : std::to_string(child);
        EXPECT_EQ(Field(report, "sent_by_pid"), c.sent ? sender : "") << report;
        std::tm utc{};
        std::istringstream time(Field(report, "time"));
        time >> std::get_time(&utc, "%Y-%m-%dT%H:%M:%SZ");
        ASSERT_FALSE(time.fail()) << Field(report, "time");
        // Reads the fields as UTC, whatever the local time zone. Both bounds are whole seconds,
        // like the report's time, so a crash within the same second still passes.
        const std::time_t reported = ::timegm(&utc);
        EXPECT_GE(reported, before);
        EXPECT_LE(reported, std::time(nullptr));

        const auto frames = report.find("backtrace:\n");
        ASSERT_NE(frames, std::string::npos);
        // A backtrace without frames would be exactly these 15 characters; anything longer has
        // content between the two markers.
        EXPECT_GT(report.size() - frames, std::string("backtrace:\nend\n").size())
            << "at least one frame";
        // The closing marker shows that the handler finished writing before the process died.
        EXPECT_TRUE(report.ends_with("\nend\n"));
        EXPECT_THAT(report, ::testing::Not(HasSubstr(PLAYER_NAME)));
        // The reporter was given a directory below this path, yet the report must not reveal where
        // the app keeps its data.
        EXPECT_THAT(report, ::testing::Not(HasSubstr(root.Path().string())));
    }
    ::munmap(guardPage, static_cast<std::size_t>(pageSize));
}

// An alternate signal stack belongs to one thread, so a new thread gives a starting state that
// other tests have not touched and leaves the main thread's alone.
TEST(ThreadSignalStackTest, AThreadHasItsOwnStackWhileTheHelperLivesAndKeepsOneItHad) {
    std::thread([] {
        stack_t before{};
        ASSERT_EQ(::sigaltstack(nullptr, &before), 0);
        const bool hadOne = (before.ss_flags & SS_DISABLE) == 0;  // a sanitizer's, say
        {
            const engine::ThreadSignalStack outer;
            // The helper installs a stack only where there is none, so Installed is the opposite
            // of what the thread had before.
            EXPECT_EQ(outer.Installed(), !hadOne);
            stack_t during{};
            ::sigaltstack(nullptr, &during);
            // With the disable flag clear, the thread has an alternate stack, whoever provided it.
            EXPECT_EQ(during.ss_flags & SS_DISABLE, 0);
            EXPECT_GE(during.ss_size,
                      hadOne ? before.ss_size : engine::ThreadSignalStack::MIN_BYTES);
            {
                const engine::ThreadSignalStack inner;
                EXPECT_FALSE(inner.Installed()) << "the thread keeps the stack it has";
            }
            stack_t kept{};
            ::sigaltstack(nullptr, &kept);
            // The inner helper has just been destroyed. As it installed nothing, it must remove
            // nothing: the same stack is still there and still enabled.
            EXPECT_EQ(kept.ss_sp, during.ss_sp);
            EXPECT_EQ(kept.ss_flags & SS_DISABLE, 0);
        }
        stack_t after{};
        ::sigaltstack(nullptr, &after);
        // Only the disable flag is compared: once the outer helper is gone, the thread has a stack
        // exactly if it had one at the start.
        EXPECT_EQ(after.ss_flags & SS_DISABLE, before.ss_flags & SS_DISABLE);
    }).join();
}

}  // namespace
}  // namespace gallop::services
