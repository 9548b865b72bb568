#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace gallop::net {

// One player of the current room.
struct Player {
    int ActorNumber = 0;
    std::string NickName;
    nlohmann::json CustomProperties = nlohmann::json::object();
    bool IsLocal = false;
    bool IsMasterClient = false;
    // Its connection dropped during a refereed match: the seat waits for it to rejoin.
    bool IsInactive = false;
};

}  // namespace gallop::net
