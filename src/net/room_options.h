#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gallop::net {

// How a created room starts. MaxPlayers 0 takes the server's largest room.
struct RoomOptions {
    int MaxPlayers = 0;
    bool IsOpen = true;
    bool IsVisible = true;
    nlohmann::json CustomRoomProperties = nlohmann::json::object();
    std::vector<std::string> CustomRoomPropertiesForLobby;
};

}  // namespace gallop::net
