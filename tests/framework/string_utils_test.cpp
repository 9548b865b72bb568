#include "framework/string_utils.h"

#include <gtest/gtest.h>

#include <limits>

namespace gallop::framework {
namespace {

TEST(StringUtilsTest, TimeFormats) {
    const std::pair<double, const char*> minutes[] = {
        {3725, "02:05"},
        {0, "00:00"},
        {59.9, "00:59"},
        {60, "01:00"},
        {3599, "59:59"},
        {-5, "00:00"},
        {std::numeric_limits<double>::quiet_NaN(), "00:00"},
    };
    for (const auto& [seconds, text] : minutes) {
        EXPECT_EQ(StringUtils::FormatMinutesSecond(seconds), text) << seconds;
    }
    EXPECT_EQ(StringUtils::FormatSeconds(75), "15");
    EXPECT_EQ(StringUtils::FormatSeconds(5), "05");
}

TEST(StringUtilsTest, NumbersAndPercentages) {
    EXPECT_EQ(StringUtils::FormatNumber(3.14159, 2), "3.14");
    EXPECT_EQ(StringUtils::FormatNumber(2, 0), "2");
    EXPECT_EQ(StringUtils::FormatPercentage(0.756f, ""), "75%");
    EXPECT_EQ(StringUtils::FormatPercentage(1.0f, ""), "100%");
    EXPECT_EQ(StringUtils::FormatPercentage(0.5f, "Loading "), "Loading 50%");
}

TEST(StringUtilsTest, RichText) {
    EXPECT_EQ(StringUtils::FormatTextBold("hi"), "<b>hi</b>");
    EXPECT_EQ(StringUtils::FormatTextWithColor("x", {1.0f, 0.5f, 0.0f, 0.2f}),
              "<color=#FF8000>x</color>");
}

TEST(StringUtilsTest, IntArrayTextForm) {
    const std::vector<int> values = {1, 0, 3, -2};
    EXPECT_EQ(StringUtils::StringFromIntArray(values), "1;0;3;-2");
    EXPECT_EQ(StringUtils::StringFromIntArray(std::vector<int>{}), "");
    EXPECT_EQ(StringUtils::IntArrayFromString("3;1"), (std::vector<int>{3, 1}));
    EXPECT_EQ(StringUtils::IntArrayFromString("1;0;3;-2"), values);
    EXPECT_FALSE(StringUtils::IntArrayFromString("").has_value());
    for (const char* bad : {"3;;1", ";", "1;", "a", "1;x", "1.5", " 1", "99999999999", "1 ;2"}) {
        EXPECT_THROW(StringUtils::IntArrayFromString(bad), FormatError) << bad;
    }
}

}  // namespace
}  // namespace gallop::framework
