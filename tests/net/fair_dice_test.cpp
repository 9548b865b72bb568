/*
 * Pins down the dice drawing that lets a device check a match afterwards: a throw is a function of
 * a seed and an index, and the commitment is a hash of that seed. The tests climb from the hash
 * and the hex text to the derived throws, then to Verify, which takes commitment, seed text and
 * throws together. Fixed seeds serve where exact values or statistics are asserted, fresh ones
 * where only the relation between the parts matters.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "net/fair_dice.h"

namespace gallop::net {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Byte i holds the value i, so a swapped or dropped byte shows at once in the hex text, which runs
// 00, 01 and so on up to 1f.
FairDice::Seed CountingSeed() {
    FairDice::Seed seed{};
    for (std::size_t i = 0; i < seed.size(); ++i) {
        seed[i] = static_cast<std::uint8_t>(i);
    }
    return seed;
}

TEST(FairDiceTest, Sha256GivesTheStandardsExampleDigests) {
    struct Case {
        std::string message;
        std::string digest;
    };
    // The lengths reach different padding paths. 56 bytes plus the 0x80 mark and the 8-byte length
    // make 65, one more than a 64-byte block, so a second block is needed. A million bytes fill
    // exactly 15,625 blocks, and the padding gets a block of its own.
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1'000'000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FairDice::Hex(FairDice::Sha256(Bytes(c.message))), c.digest)
            << c.message.substr(0, 20);
    }
}

TEST(FairDiceTest, HexRoundTripsAndRefusesWhatIsNotASeed) {
    const FairDice::Seed seed = CountingSeed();
    const std::string text = FairDice::Hex(seed);
    EXPECT_EQ(text, "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    EXPECT_EQ(FairDice::ParseHex(text), seed);
    std::string upper = text;
    for (char& c : upper) {
        // toupper is undefined for negative values, which a plain char may hold, hence the cast to
        // unsigned char.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(FairDice::ParseHex(upper), seed);
    // In turn: 31 bytes, 33 bytes, the right length with letters that are not hex digits, and no
    // text.
    for (const std::string& bad :
         {text.substr(0, 62), text + "00", "zz" + text.substr(2), std::string()}) {
        EXPECT_FALSE(FairDice::ParseHex(bad)) << bad;
    }
}

TEST(FairDiceTest, ThrowsFollowTheDocumentedDerivation) {
    // Worked out independently from the documented function (SHA-256 of seed, BE64 index,
    // BE32 attempt; the first 8 bytes big-endian, mod 44 into the normal table).
    const FairDice::Seed seed = CountingSeed();
    EXPECT_EQ(FairDice::Commitment(seed),
              "630dcd2966c4336691125448bbb25b4ff412a49c732db2c8abc1b8581bd710dd");
    const core::DiceData expected[] = {{6, 5}, {2, 5}, {6, 1}, {6, 3}, {6, 3}, {4, 5},
                                       {1, 6}, {2, 6}, {3, 3}, {4, 4}, {6, 5}, {5, 1}};
    for (std::uint64_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(FairDice::Throw(seed, i), expected[i]) << "throw " << i;
        EXPECT_EQ(FairDice::Throw(seed, i), FairDice::Throw(seed, i));
    }
    // An index above 32 bits must count in full: cut to its low 32 bits this one would be 7, whose
    // throw in the table above is {2, 6}.
    EXPECT_EQ(FairDice::Throw(seed, (std::uint64_t{1} << 40) + 7), core::DiceData(5, 1));
}

TEST(FairDiceTest, NewSeedsDiffer) {
    EXPECT_NE(FairDice::NewSeed(), FairDice::NewSeed());
}

TEST(FairDiceTest, VerifyAcceptsTheRecordAndFindsEachKindOfFault) {
    const FairDice::Seed seed = FairDice::NewSeed();
    const std::string commitment = FairDice::Commitment(seed);
    const std::string seedHex = FairDice::Hex(seed);
    std::vector<core::DiceData> throws;
    for (std::uint64_t i = 0; i < 50; ++i) {
        throws.push_back(FairDice::Throw(seed, i));
    }
    const FairDice::Verification good = FairDice::Verify(commitment, seedHex, throws);
    EXPECT_TRUE(good.ok) << good.reason;
    EXPECT_TRUE(good.reason.empty());

    std::vector<core::DiceData> altered = throws;
    // The seed is new on each run, so throw 17 may already be a double one; the choice makes sure
    // the replacement differs.
    altered[17] = altered[17] == core::DiceData(1, 1) ? core::DiceData(2, 2) : core::DiceData(1, 1);
    const FairDice::Verification bad = FairDice::Verify(commitment, seedHex, altered);
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.failedThrow, 17u);
    EXPECT_NE(bad.reason.find("throw 17"), std::string::npos) << bad.reason;

    FairDice::Seed other = seed;
    // One flipped bit still gives a well-formed seed text, so the refusal has to come from the
    // commitment and not from the parsing. No throw is named then.
    other[0] ^= 1;
    const FairDice::Verification wrongSeed =
        FairDice::Verify(commitment, FairDice::Hex(other), throws);
    EXPECT_FALSE(wrongSeed.ok);
    EXPECT_FALSE(wrongSeed.failedThrow);
    EXPECT_NE(wrongSeed.reason.find("commitment"), std::string::npos) << wrongSeed.reason;

    EXPECT_FALSE(FairDice::Verify(commitment, "not hex", throws).ok);
    EXPECT_FALSE(FairDice::Verify("", seedHex, throws).ok);
}

// The referee draws every online throw with Throw: over many throws each pair must come up as
// often as the normal table holds it, two in 44 for a double or a one-and-six, one in 44 for
// any other pair.
TEST(FairDiceTest, ThrowsFollowTheNormalTablesFrequencies) {
    constexpr int THROWS = 100'000;
    // Chi-square with 35 degrees of freedom (36 ordered pairs) at p = 0.001.
    constexpr double CRITICAL = 66.62;
    std::array<std::array<int, 7>, 7> counts{};
    // A fixed seed gives the same statistic on each run; with a fresh one a fair drawing would
    // still fail about once in a thousand runs.
    FairDice::Seed seed{};
    seed[0] = 0x5e;
    seed[31] = 0xed;
    for (std::uint64_t i = 0; i < THROWS; ++i) {
        const core::DiceData pair = FairDice::Throw(seed, i);
        // ASSERT leaves the test before a die outside 1 to 6 could index past the 7 by 7 counts,
        // whose row and column 0 stay unused.
        ASSERT_TRUE(pair.IsValid()) << pair.ToString();
        ++counts[static_cast<std::size_t>(pair.Dice1)][static_cast<std::size_t>(pair.Dice2)];
    }
    double chiSquare = 0.0;
    for (int a = 1; a <= 6; ++a) {
        for (int b = 1; b <= 6; ++b) {
            const bool twice = a == b || (a == 1 && b == 6) || (a == 6 && b == 1);
            // Eight ordered pairs weigh two and the other 28 weigh one, 44 in all, so 100,000
            // throws should give about 4545.5 or 2272.7 of a pair.
            const double expected = THROWS * (twice ? 2.0 : 1.0) / 44.0;
            const double observed =
                counts[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
            chiSquare += (observed - expected) * (observed - expected) / expected;
        }
    }
    EXPECT_LT(chiSquare, CRITICAL);
}

}  // namespace
}  // namespace gallop::net
