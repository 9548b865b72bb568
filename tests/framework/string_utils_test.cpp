/*
 * Checks the text helpers for times, decimal numbers, percentages, rich text tags and integer
 * lists. Each test is a table or a row of direct calls with the exact text expected, since these
 * strings are shown or stored as they are. The integer list is checked in both directions, because
 * the preferences keep arrays in that form.
 */
#include "framework/string_utils.h"

#include <gtest/gtest.h>

#include <limits>

namespace gallop::framework {
namespace {

TEST(StringUtilsTest, TimeFormats) {
    // Hours are dropped, not carried into the minutes: 3725 s is 1 h 2 min 5 s and gives "02:05".
    // Fractions are cut off, so 59.9 stays "00:59", and negative or NaN input gives "00:00".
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
    // Only the part within the minute is shown: 75 - 60 = 15.
    EXPECT_EQ(StringUtils::FormatSeconds(75), "15");
    EXPECT_EQ(StringUtils::FormatSeconds(5), "05");
}

// Halves round away from zero, judged on the shortest decimal text of the double: 1.005 is
// stored a little below 1.005 but reads "1.005", so it rounds up as written.
TEST(StringUtilsTest, FormatNumberRoundsHalvesAwayFromZero) {
    // Besides the halves, the rows fix three edges: a result that rounds to zero loses its minus
    // sign (-0.001 gives "0.00"), large values are written out without an exponent, and a
    // precision of -1 acts as 0.
    const struct {
        double value;
        int precision;
        const char* text;
    } cases[] = {
        {2.5, 0, "3"},
        {0.5, 0, "1"},
        {-2.5, 0, "-3"},
        {3.5, 0, "4"},
        {0.125, 2, "0.13"},
        {-0.125, 2, "-0.13"},
        {1.005, 2, "1.01"},
        {2.675, 2, "2.68"},
        {0.135, 2, "0.14"},
        {9.995, 2, "10.00"},
        {99.5, 0, "100"},
        {0.0005, 3, "0.001"},
        {0.49, 0, "0"},
        {0.00049, 3, "0.000"},
        {1e-7, 3, "0.000"},
        {-0.001, 2, "0.00"},
        {-0.0, 1, "0.0"},
        {0.0, 2, "0.00"},
        {3.14159, 2, "3.14"},
        {2.0, 0, "2"},
        {1.5, 3, "1.500"},
        {123456789.125, 2, "123456789.13"},
        {1e21, 1, "1000000000000000000000.0"},
        {7.0, -1, "7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::FormatNumber(c.value, c.precision), c.text)
            << c.value << " with " << c.precision << " decimals";
    }
}

TEST(StringUtilsTest, NumbersAndPercentages) {
    // The percentage is cut, not rounded: 0.756 is 75.6 percent and shows as 75%.
    EXPECT_EQ(StringUtils::FormatPercentage(0.756f, ""), "75%");
    EXPECT_EQ(StringUtils::FormatPercentage(1.0f, ""), "100%");
    EXPECT_EQ(StringUtils::FormatPercentage(0.5f, "Loading "), "Loading 50%");
}

TEST(StringUtilsTest, RichText) {
    EXPECT_EQ(StringUtils::FormatTextBold("hi"), "<b>hi</b>");
    // Each channel is scaled to 0..255 and written as two hex digits: 0.5 becomes 127.5 and rounds
    // to 128, which is 80. The alpha of 0.2 leaves no trace in the tag.
    EXPECT_EQ(StringUtils::FormatTextWithColor("x", {1.0f, 0.5f, 0.0f, 0.2f}),
              "<color=#FF8000>x</color>");
}

TEST(StringUtilsTest, IntArrayTextForm) {
    const std::vector<int> values = {1, 0, 3, -2};
    EXPECT_EQ(StringUtils::StringFromIntArray(values), "1;0;3;-2");
    EXPECT_EQ(StringUtils::StringFromIntArray(std::vector<int>{}), "");
    EXPECT_EQ(StringUtils::IntArrayFromString("3;1"), (std::vector<int>{3, 1}));
    EXPECT_EQ(StringUtils::IntArrayFromString("1;0;3;-2"), values);
    // Empty text gives no value instead of an empty vector, so an empty array does not survive the
    // round trip as one.
    EXPECT_FALSE(StringUtils::IntArrayFromString("").has_value());
    // The parser is strict: empty items, a separator at the end, spaces, fractions and numbers too
    // large for an int all throw, and no part of the list is returned.
    for (const char* bad : {"3;;1", ";", "1;", "a", "1;x", "1.5", " 1", "99999999999", "1 ;2"}) {
        EXPECT_THROW(StringUtils::IntArrayFromString(bad), FormatError) << bad;
    }
}

}  // namespace
}  // namespace gallop::framework
