/*
 * Turns a JSON array into a vector of ints, all or nothing: the first element that fails ends the
 * call with no value, so a caller never gets a partial list.
 */
#include "net/rpc_args.h"

#include <cstdint>
#include <limits>

namespace gallop::net {

std::optional<std::vector<int>> RpcArgs::Ints(const nlohmann::json& args, std::size_t count) {
    if (!args.is_array() || args.size() != count) {
        return std::nullopt;
    }
    std::vector<int> values;
    values.reserve(count);
    for (const nlohmann::json& value : args) {
        // An unsigned value above the signed range would wrap when read as signed.
        if (!value.is_number_integer() ||
            (value.is_number_unsigned() &&
             value.get<std::uint64_t>() >
                 static_cast<std::uint64_t>(std::numeric_limits<int>::max()))) {
            return std::nullopt;
        }
        // A value such as -3000000000 survives this 64-bit read and fails the range test below
        // instead of being truncated.
        const auto wide = value.get<std::int64_t>();
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        values.push_back(static_cast<int>(wide));
    }
    return values;
}

}  // namespace gallop::net
