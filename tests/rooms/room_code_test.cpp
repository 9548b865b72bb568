// A private room's code as drawn and as a player types it; a server's host and port as a
// player types them.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "rooms/room_code.h"
#include "rooms/server_address.h"

namespace gallop::rooms {
namespace {

// Checks how a room code is drawn, read from typing and split into groups, then which hosts and
// ports are accepted. Nothing here launches the app: each test calls static functions and compares
// values. The draws come from a generator with a fixed seed, so a failure comes back on the next
// run.
TEST(RoomCodeTest, DrawnCodesHaveTheLengthAndOnlyTheClearCharacters) {
    std::mt19937 random(7);
    std::set<std::string> codes;
    for (int i = 0; i < 500; ++i) {
        const std::string code = RoomCode::Generate(random);
        ASSERT_EQ(code.size(), RoomCode::LENGTH);
        EXPECT_EQ(code.find_first_not_of(RoomCode::ALPHABET), std::string::npos) << code;
        EXPECT_EQ(code.find_first_of("O0I1"), std::string::npos) << code;
        // The set drops repeats, so a size of 499 after 500 draws leaves room for one pair that is
        // equal.
        codes.insert(code);
    }
    // 32^6 codes: repeats among a few hundred would mean a broken draw.
    EXPECT_GE(codes.size(), 499u);
}

TEST(RoomCodeTest, ReadsWhatIsTypedAndSaysWhatIsWrong) {
    using Problem = RoomCode::Problem;
    // Spaces and dashes are skipped before counting, so "  - " is EMPTY. A bad character outranks
    // the length: "K7P3Q\xc3\xa9" is seven bytes long, yet it is not TOO_LONG.
    const struct {
        const char* typed;
        const char* code;
        Problem problem;
    } cases[] = {
        {"K7P3QX", "K7P3QX", Problem::NONE},    {"k7p 3qx", "K7P3QX", Problem::NONE},
        {" K7P-3QX ", "K7P3QX", Problem::NONE}, {"", "", Problem::EMPTY},
        {"  - ", "", Problem::EMPTY},           {"K7P3Q0", "", Problem::BAD_CHARACTER},
        {"K7P3QO", "", Problem::BAD_CHARACTER}, {"K7P3Q1", "", Problem::BAD_CHARACTER},
        {"K7P3Qi", "", Problem::BAD_CHARACTER}, {"K7P3Q\xc3\xa9", "", Problem::BAD_CHARACTER},
        {"K7P3Q", "", Problem::TOO_SHORT},      {"K7P3QXA", "", Problem::TOO_LONG},
    };
    for (const auto& c : cases) {
        const RoomCode::Typed read = RoomCode::Read(c.typed);
        EXPECT_EQ(read.problem, c.problem) << c.typed;
        EXPECT_EQ(read.code, c.code) << c.typed;
    }
    EXPECT_EQ(RoomCode::Grouped("K7P3QX"), "K7P 3QX");
    // Grouping must stay readable by Read, since players type the code as it is shown.
    EXPECT_EQ(RoomCode::Read(RoomCode::Grouped("K7P3QX")).code, "K7P3QX");
}

TEST(ServerAddressTest, HostsAreNamesOrAddressesOfEitherFamily) {
    for (const char* host : {"localhost", "game-host.local", "a.b-c.d", "example.com.",
                             "192.168.1.20", "::1", "fe80::1", "2001:db8::42", "::ffff:10.0.0.1"}) {
        EXPECT_TRUE(ServerAddress::IsValidHost(host)) << host;
    }
    for (const char* host :
         {"", "bad host", "-host", "host-", "a..b", "999.1.1.1", "1.2.3", "::g", "1::2::3",
          "host_name", "h\xc3\xa9.com",
          "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.com"}) {
        EXPECT_FALSE(ServerAddress::IsValidHost(host)) << host;
    }
    EXPECT_EQ(ServerAddress::ParsePort("1"), 1);
    EXPECT_EQ(ServerAddress::ParsePort("65535"), 65535);
    // 65536 is one past the highest port, and the space in "7 350" is refused, unlike one in a
    // room code.
    for (const char* port : {"", "0", "65536", "99999", "123456", "-1", "7 350", "x"}) {
        EXPECT_FALSE(ServerAddress::ParsePort(port)) << port;
    }
}

}  // namespace
}  // namespace gallop::rooms
