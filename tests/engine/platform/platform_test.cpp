/*
 * Checks the static Platform and Screen calls and the URL opener. Tests that need an app build a
 * TestDriver first, then reach the app through the static calls or driver.GetApp(). Platform and
 * display overrides replace the reported values and are cleared in the test that set them. The
 * opener is tried in three stages: its allow rule alone, a recording launcher in place of a real
 * program, and real child processes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/app/display.h"
#include "engine/app/screen.h"
#include "engine/log_capture.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_info.h"
#include "engine/testing/test_driver.h"

namespace gallop::engine {
namespace {

TEST(PlatformTest, OverrideReachesEveryPlatformBranch) {
    TestDriver driver;
    EXPECT_EQ(Platform::Current(), PlatformInfo::Compiled());
    struct Case {
        RuntimePlatform platform;
        bool mobile;
        bool editor;
    };
    const Case cases[] = {
        {RuntimePlatform::ANDROID, true, false},
        {RuntimePlatform::IOS, true, false},
        {RuntimePlatform::MACOS_PLAYER, false, false},
        {RuntimePlatform::WINDOWS_PLAYER, false, false},
        {RuntimePlatform::LINUX_PLAYER, false, false},
        {RuntimePlatform::MACOS_EDITOR, false, true},
        {RuntimePlatform::WINDOWS_EDITOR, false, true},
        {RuntimePlatform::LINUX_EDITOR, false, true},
    };
    for (const Case& c : cases) {
        Platform::SetOverride(c.platform);
        EXPECT_EQ(Platform::Current(), c.platform);
        EXPECT_EQ(Platform::IsMobile(), c.mobile) << RuntimePlatformName(c.platform);
        EXPECT_EQ(Platform::IsEditor(), c.editor) << RuntimePlatformName(c.platform);
    }
    // The last case left LINUX_EDITOR in force, so the compiled-in value can only come back if
    // nullopt removes the override.
    Platform::SetOverride(std::nullopt);
    EXPECT_EQ(Platform::Current(), PlatformInfo::Compiled());
}

TEST(PlatformTest, VersionBuildFlagAndPlayingState) {
    AppConfig config;
    config.version = "1.4.2";
    config.developmentBuild = true;
    TestDriver driver(std::move(config));
    EXPECT_EQ(Platform::Version(), "1.4.2");
    EXPECT_TRUE(Platform::IsDevelopmentBuild());
    // Building the driver does not start play; the first Step does.
    EXPECT_FALSE(Platform::IsPlaying());
    driver.Step();
    EXPECT_TRUE(Platform::IsPlaying());
}

TEST(PlatformTest, ScreenMetricsComeFromTheBackendUnlessOverridden) {
    TestDriver driver;
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 1080, 1920}));
    Display::Metrics notch;
    notch.size = {1170, 2532};
    notch.dpi = 460.0f;
    notch.safeArea = Rect{0, 102, 1170, 2289};
    driver.GetApp().GetDisplay().SetOverride(notch);
    // Height goes from 1920 to 2532 and back once the override is cleared, so the backend's
    // metrics must survive underneath it.
    EXPECT_EQ(Screen::Height(), 2532);
    EXPECT_FLOAT_EQ(Screen::Dpi(), 460.0f);
    EXPECT_EQ(Screen::SafeArea().y, 102.0f);
    driver.GetApp().GetDisplay().ClearOverride();
    EXPECT_EQ(Screen::Height(), 1920);
}

TEST(UrlOpenerTest, OnlyHttpAndHttpsUrlsAreAllowed) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://play.example.com/store/apps/details?id=x&y=$(whoami)", true},
        {"HTTP://example.com", true},
        {"http://127.0.0.1:8080/a#b", true},
        {"https://", false},
        {"https:///path", false},
        {"http:/example.com", false},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://exa mple.com", false},
        {"https://example.com/\nrm -rf /", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UrlOpener::IsAllowed(c.url), c.allowed) << c.url;
    }
}

TEST(UrlOpenerTest, TheUrlReachesTheLauncherAsOneArgumentAndRefusalsAreLogged) {
    TestDriver driver;
    LogCapture errors(driver.GetApp(), LogLevel::ERROR);
    std::vector<std::string> seen;
    driver.GetApp().GetPlatform().Urls().SetLauncher(
        [&](const std::string& program, const std::vector<std::string>& arguments) {
            // Program and arguments go into one flat list, so a URL split at ';' or '|' would give
            // more than the two expected entries.
            seen.push_back(program);
            seen.insert(seen.end(), arguments.begin(), arguments.end());
            return true;
        });
    EXPECT_TRUE(Platform::OpenUrl("https://example.com/a;b|c'd"));
    EXPECT_EQ(seen, (std::vector<std::string>{"xdg-open", "https://example.com/a;b|c'd"}));
    EXPECT_FALSE(Platform::OpenUrl("mailto:someone@example.com"));
    // Still two entries: the mailto URL was refused before the launcher was called.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(errors.Contains("refused to open"));
}

TEST(UrlOpenerTest, SpawnStartsARealProgramWithoutAShellAndReportsAMissingOne) {
    TestDriver driver;
    LogCapture errors(driver.GetApp(), LogLevel::ERROR);
    // The standard "true" command ignores its arguments and exits with success, so a real spawn is
    // tested without opening a browser.
    UrlOpener present("true");
    EXPECT_TRUE(present.Open("https://example.com/?q=`id`"));
    // No program exists at this path, so Open must return false and log the failing call together
    // with the path.
    UrlOpener missing("/nonexistent/gallop-open");
    EXPECT_FALSE(missing.Open("https://example.com"));
    EXPECT_TRUE(errors.Contains("posix_spawnp(/nonexistent/gallop-open)"));
}

}  // namespace
}  // namespace gallop::engine
