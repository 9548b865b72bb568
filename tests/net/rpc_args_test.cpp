#include "net/rpc_args.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace gallop::net {
namespace {

using json = nlohmann::json;

TEST(RpcArgsTest, IntsTakesExactlyTheCountOfIntsThatFitAnInt) {
    const std::optional<std::vector<int>> none;
    const struct {
        std::string args;
        std::size_t count;
        std::optional<std::vector<int>> expected;
    } cases[] = {
        {"[]", 0, std::vector<int>{}},
        {"[2, 7]", 2, std::vector<int>{2, 7}},
        {"[2147483647, -2147483648]", 2, std::vector<int>{2147483647, -2147483647 - 1}},
        // Another count, or not an array.
        {"[2, 7]", 1, none},
        {"[2]", 2, none},
        {R"({"a": 2})", 1, none},
        {"null", 0, none},
        // Past the 32-bit range, on either side; the largest unsigned value would wrap to -1
        // when read as a signed 64-bit value.
        {"[2147483648]", 1, none},
        {"[-2147483649]", 1, none},
        {"[18446744073709551615]", 1, none},
        // Not an integer.
        {"[2.0]", 1, none},
        {R"(["2"])", 1, none},
        {"[true]", 1, none},
        {"[null]", 1, none},
        {"[[2]]", 1, none},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RpcArgs::Ints(json::parse(c.args), c.count), c.expected)
            << c.args << " for " << c.count;
    }
}

}  // namespace
}  // namespace gallop::net
