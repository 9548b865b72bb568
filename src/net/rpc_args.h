#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace gallop::net {

// The arguments of a remote game call, read strictly: the referee and the game manager both
// drop a call whose arguments are not exactly what the method takes.
class RpcArgs {
  public:
    // Exactly `count` integers that fit an int, else none.
    static std::optional<std::vector<int>> Ints(const nlohmann::json& args, std::size_t count);
};

}  // namespace gallop::net
