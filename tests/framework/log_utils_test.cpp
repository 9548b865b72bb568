#include "framework/log_utils.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"

namespace gallop::framework {
namespace {

TEST(LogUtilsTest, LineIsTagColonMessage) {
    testing::LogCapture capture;
    LogUtils::Log("GameState", "hello");
    LogUtils::Warning("Tag", "careful");
    LogUtils::Log("bare");
    LogUtils::Warning("");
    ASSERT_EQ(capture.lines.size(), 4u);
    EXPECT_EQ(capture.lines[0], "GameState: hello");
    EXPECT_EQ(capture.lines[1], "Tag: careful");
    EXPECT_EQ(capture.levels[1], LogUtils::Level::WARNING);
    EXPECT_EQ(capture.lines[2], "bare");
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

}  // namespace
}  // namespace gallop::framework
