/*
 * Checks the logging front end: how a tag and a message become one line, and how far the enable
 * switch reaches. The first two tests read what was written through a LogCapture, the third
 * through a sink set on an app's console, and the last from stderr with no app running. The switch
 * is set through static calls and not through an object of the test, so each test that turns it
 * off turns it on again before it ends.
 */
#include "framework/log_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/console.h"
#include "engine/base/log.h"
#include "engine/testing/test_driver.h"
#include "support/log_capture.h"

namespace gallop::framework {
namespace {

TEST(LogUtilsTest, LineIsTagColonMessage) {
    testing::LogCapture capture;
    LogUtils::Log("GameState", "hello");
    LogUtils::Warning("Tag", "careful");
    LogUtils::Log("bare");
    LogUtils::Warning("");
    // An ASSERT, since the checks below index the vector and would read past its end if fewer
    // lines had arrived.
    ASSERT_EQ(capture.lines.size(), 4u);
    EXPECT_EQ(capture.lines[0], "GameState: hello");
    EXPECT_EQ(capture.lines[1], "Tag: careful");
    EXPECT_EQ(capture.levels[1], LogUtils::Level::WARNING);
    EXPECT_EQ(capture.lines[2], "bare");
    // An empty message still makes a line of its own, and without a tag no colon is put in front.
    EXPECT_EQ(capture.lines[3], "");
}

TEST(LogUtilsTest, DisabledLoggingWritesNothing) {
    testing::LogCapture capture;
    LogUtils::EnableLog(false);
    LogUtils::Log("T", "dropped");
    EXPECT_FALSE(LogUtils::IsEnabled());
    LogUtils::EnableLog(true);
    LogUtils::Log("T", "kept");
    EXPECT_EQ(capture.lines, (std::vector<std::string>{"T: kept"}));
}

// The switch is the whole console's: the engine's lines and the game's go quiet together.
TEST(LogUtilsTest, DisablingSwitchesTheAppsWholeConsoleOff) {
    engine::TestDriver driver;
    std::vector<std::string> console;
    driver.GetApp().GetConsole().SetSink(
        [&](engine::LogLevel, std::string_view line) { console.emplace_back(line); });
    LogUtils::EnableLog(false);
    engine::Log::Info("Engine", "info");
    engine::Log::Warning("Engine", "warning");
    engine::Log::Error("Engine", "error");
    engine::Log::ErrorOnce("key", "Engine", "once");
    LogUtils::Log("Game", "line");
    // The streamed front() is evaluated only when the expectation fails, which is when the vector
    // has an element to show.
    EXPECT_TRUE(console.empty()) << console.front();
    LogUtils::EnableLog(true);
    engine::Log::Info("Engine", "info");
    engine::Log::ErrorOnce("key", "Engine", "once");
    LogUtils::Log("Game", "line");
    EXPECT_EQ(console, (std::vector<std::string>{"Engine: info", "Engine: once", "Game: line"}))
        << "a once-only line dropped while off is still reported once";
}

TEST(LogUtilsTest, DisablingAlsoSilencesLinesWrittenWithoutAnApp) {
    ::testing::internal::CaptureStderr();
    LogUtils::EnableLog(false);
    engine::Log::Error("Engine", "no app");
    LogUtils::Error("Game", "no app");
    LogUtils::EnableLog(true);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace gallop::framework
