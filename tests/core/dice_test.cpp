/*
 * Covers the dice pair, the weighted tables that rolls are drawn from, and the random helpers
 * underneath. Rolls come from drawing an index into a table, so the odds lie in how often a pair
 * is listed. Many tests run two generators from the same seed side by side, which makes the number
 * and order of draws part of what is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <vector>

#include "core/dice_data.h"
#include "core/dice_roll_utils.h"
#include "core/random_utils.h"

namespace gallop::core {
namespace {

TEST(DiceDataTest, Predicates) {
    EXPECT_TRUE(DiceData(1, 6).IsOneSix());
    EXPECT_TRUE(DiceData(6, 1).IsOneSix());
    EXPECT_FALSE(DiceData(1, 5).IsOneSix());
    EXPECT_TRUE(DiceData(4, 4).IsDouble());
    EXPECT_FALSE(DiceData(0, 0).IsValid());
    EXPECT_FALSE(DiceData(7, 1).IsValid());
    EXPECT_TRUE(DiceData(6, 1).IsValid());
    EXPECT_EQ(DiceData(3, 5).ToString(), "[3,5]");
    EXPECT_EQ(DiceData::Double(3), DiceData(3, 3));
    DiceData dice(2, 3);
    // Disabling sets both dice to 0, the same pair that IsValid rejects above.
    dice.Disable();
    EXPECT_EQ(dice, DiceData(0, 0));
    EXPECT_TRUE(DiceData(1, 6).IsRollAgain());
    EXPECT_TRUE(DiceData(2, 2).IsRollAgain());
    EXPECT_FALSE(DiceData(2, 3).IsRollAgain());
}

int Occurrences(std::span<const DiceData> table, DiceData pair) {
    return static_cast<int>(std::count(table.begin(), table.end(), pair));
}

// The normal table starts with the 36 ordered pairs, row by row, followed by extra copies of the
// pairs that grant another roll. There are eight of those, six doubles plus 1-6 and 6-1, so
// listing them twice gives 16 and three times gives 24. The luckier table begins with the whole
// normal one.
TEST(DiceRollUtilsTest, RawTablesHoldTheWeightedPairs) {
    const auto& normal = DiceRollUtils::RawDiceDataNormal();
    const auto& luck = DiceRollUtils::RawDiceDataMoreLuck();
    EXPECT_EQ(Occurrences(normal, {4, 4}), 2);
    EXPECT_EQ(Occurrences(normal, {4, 5}), 1);
    EXPECT_EQ(Occurrences(normal, {6, 1}), 2);
    EXPECT_EQ(Occurrences(luck, {6, 1}), 3);
    EXPECT_EQ(Occurrences(luck, {2, 5}), 1);
    const auto leaves = [](std::span<const DiceData> table) {
        return std::count_if(table.begin(), table.end(),
                             [](DiceData d) { return d.IsRollAgain(); });
    };
    EXPECT_EQ(leaves(normal), 16);
    EXPECT_EQ(leaves(luck), 24);
    EXPECT_EQ(normal[0], DiceData(1, 1));
    EXPECT_EQ(normal[1], DiceData(1, 2));
    EXPECT_EQ(normal[35], DiceData(6, 6));
    EXPECT_EQ(normal[36], DiceData(1, 1));
    EXPECT_EQ(normal[43], DiceData(6, 1));
    EXPECT_TRUE(std::equal(normal.begin(), normal.end(), luck.begin()));
}

TEST(DiceRollUtilsTest, ShuffleKeepsTheTablesContents) {
    RandomSource random(3);
    DiceRollUtils dice(random);
    RandomSource shuffle(11);
    dice.InitRandomRollData(shuffle);
    // Sorting both sides compares the contents without their order, so a lost or doubled pair
    // shows up while the shuffle itself does not.
    const auto sorted = [](std::span<const DiceData> table) {
        std::vector<std::pair<int, int>> pairs;
        for (const auto& d : table) {
            pairs.emplace_back(d.Dice1, d.Dice2);
        }
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    };
    EXPECT_EQ(sorted(dice.RollDataNormal()), sorted(DiceRollUtils::RawDiceDataNormal()));
    EXPECT_EQ(sorted(dice.RollDataMoreLuck()), sorted(DiceRollUtils::RawDiceDataMoreLuck()));
    EXPECT_FALSE(std::equal(dice.RollDataNormal().begin(), dice.RollDataNormal().end(),
                            DiceRollUtils::RawDiceDataNormal().begin()));
}

TEST(DiceRollUtilsTest, OnlyLevelOneUsesTheMoreLuckTable) {
    for (const std::uint8_t level : std::array<std::uint8_t, 5>{0, 1, 2, 4, 255}) {
        RandomSource random(99);
        DiceRollUtils dice(random);
        RandomSource shuffle(5);
        dice.InitRandomRollData(shuffle);
        // The mirror predicts each index with the same seed as the roller. This works only while
        // construction and shuffling draw nothing from the roller's own generator and each roll
        // draws exactly once.
        RandomSource mirror(99);
        const auto table = level == 1 ? dice.RollDataMoreLuck() : dice.RollDataNormal();
        for (int i = 0; i < 50; ++i) {
            const DiceData expected =
                table[static_cast<std::size_t>(mirror.Range(0, static_cast<int>(table.size())))];
            EXPECT_EQ(dice.RollRandom(level), expected) << "level " << int{level};
        }
    }
}

TEST(DiceRollUtilsTest, ExpectedTotals) {
    RandomSource random(1);
    DiceRollUtils dice(random);
    struct Case {
        int expect;
        std::set<std::pair<int, int>> possible;
    };
    // Not every split of a total is possible: 7 never comes as 1-6 or 2-5, and 8 never as 2-6 or
    // 3-5. A total of 1 cannot be rolled and gives 1-1, and 0 asks for any double.
    const Case cases[] = {
        {1, {{1, 1}}},
        {2, {{1, 1}}},
        {5, {{1, 4}, {2, 3}, {3, 2}, {4, 1}}},
        {7, {{3, 4}, {4, 3}, {5, 2}, {6, 1}}},
        {8, {{4, 4}, {5, 3}, {6, 2}}},
        {12, {{6, 6}}},
        {0, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}},
    };
    for (const auto& c : cases) {
        std::set<std::pair<int, int>> seen;
        for (int i = 0; i < 400; ++i) {
            const DiceData d = dice.RollExpectNumberAsTotal(c.expect);
            seen.emplace(d.Dice1, d.Dice2);
        }
        EXPECT_EQ(seen, c.possible) << "expect " << c.expect;
    }
}

// Equal seeds must give equal rolls on both sides, so the fallback may not use up an extra draw
// before it reaches the table.
TEST(DiceRollUtilsTest, UnusedSlotsAndLongDistancesDrawFromTheMoreLuckTable) {
    for (const int expect : {-1, 13, 20}) {
        RandomSource a(42);
        RandomSource b(42);
        DiceRollUtils viaExpect(a);
        DiceRollUtils viaLuck(b);
        for (int i = 0; i < 30; ++i) {
            EXPECT_EQ(viaExpect.RollExpectNumberAsTotal(expect), viaLuck.RollRandom(1));
        }
    }
}

TEST(DiceRollUtilsTest, EverySlotOfTheExpectedNumbersCounts) {
    RandomSource random(2024);
    DiceRollUtils dice(random);
    // One of the four slots is picked with equal chance, so a repeated 0 doubles the weight of
    // doubles. An empty list has no slot to pick and throws.
    const std::array<int, 4> expected = {3, 0, 0, -1};
    int totalThree = 0;
    int doubles = 0;
    constexpr int N = 40000;
    for (int i = 0; i < N; ++i) {
        const DiceData d = dice.RollRandomOneInExpectNumbers(expected);
        if (d.Total() == 3 && !d.IsDouble()) {
            ++totalThree;
        } else if (d.IsDouble()) {
            ++doubles;
        }
    }
    // Three: a quarter from its slot plus the more-luck table's 2 of 52 from the -1 slot.
    EXPECT_NEAR(totalThree / double(N), 0.25 + 0.25 * 2.0 / 52.0, 0.015);
    // Doubles: half from the zeros plus the more-luck table's 18 of 52.
    EXPECT_NEAR(doubles / double(N), 0.5 + 0.25 * 18.0 / 52.0, 0.015);
    EXPECT_THROW(dice.RollRandomOneInExpectNumbers(std::span<const int>{}), std::invalid_argument);
}

TEST(DiceRollUtilsTest, LuckyLevelBonusIsZeroOrOne) {
    RandomSource random(8);
    DiceRollUtils dice(random);
    std::map<int, int> counts;
    for (int i = 0; i < 2000; ++i) {
        ++counts[dice.HumanLuckyLevelBonus()];
    }
    // The size is checked before counts[1] is read, because indexing a map adds a missing key.
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_NEAR(counts[1] / 2000.0, 0.5, 0.05);
}

// Records the bounds it is asked for and answers from a script.
struct ScriptedRandom {
    std::vector<int> answers;
    std::vector<int> bounds;
    std::size_t next = 0;
    int Next(int bound) {
        bounds.push_back(bound);
        // Answers repeat in a cycle and are reduced to the bound, so the script must not be empty
        // and the bound must be above 0.
        return answers[next++ % answers.size()] % bound;
    }
};

// A bound of 1 is never asked for, as the last cell left has no choice. Another draw order would
// change every seeded shuffle.
TEST(RandomUtilsTest, ListShuffleDrawsFromTheLargestBoundDown) {
    ScriptedRandom random{{0}, {}, 0};
    std::vector<int> list = {1, 2, 3, 4};
    RandomUtils::Shuffle(random, list);
    EXPECT_EQ(random.bounds, (std::vector<int>{4, 3, 2}));
    // k = 0 each time: swap(0,3), swap(0,2), swap(0,1).
    EXPECT_EQ(list, (std::vector<int>{2, 3, 4, 1}));
}

// The grid is shuffled as one run of six cells, so values cross rows: the 1 from the first cell
// ends in the last cell of the second row.
TEST(RandomUtilsTest, GridShuffleWalksCellsInRowMajorOrder) {
    ScriptedRandom random{{0}, {}, 0};
    std::array<std::array<int, 3>, 2> grid = {{{1, 2, 3}, {4, 5, 6}}};
    RandomUtils::Shuffle(random, grid);
    EXPECT_EQ(random.bounds, (std::vector<int>{6, 5, 4, 3, 2}));
    const std::array<std::array<int, 3>, 2> expected = {{{2, 3, 4}, {5, 6, 1}}};
    EXPECT_EQ(grid, expected);
}

TEST(RandomUtilsTest, SameGeneratorStateSameOrder) {
    std::vector<int> a(20);
    std::iota(a.begin(), a.end(), 0);
    std::vector<int> b = a;
    RandomSource ra(77);
    RandomSource rb(77);
    RandomUtils::Shuffle(ra, a);
    RandomUtils::Shuffle(rb, b);
    EXPECT_EQ(a, b);
}

// The upper bound is excluded, so -2 to 3 has five values. An empty range returns its lower bound.
TEST(RandomSourceTest, RangeStaysInBoundsAndCoversThem) {
    RandomSource random(5);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int value = random.Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(random.Range(4, 4), 4);
}

}  // namespace
}  // namespace gallop::core
