#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace gallop::net {

// One entry of a lobby room-list update.
struct RoomInfo {
    std::string Name;
    int PlayerCount = 0;
    int MaxPlayers = 0;
    bool IsOpen = true;
    bool IsVisible = true;
    // Only the keys the room lists in the lobby.
    nlohmann::json CustomProperties = nlohmann::json::object();
    // The room left the list (full, closed, hidden or gone).
    bool RemovedFromList = false;
};

}  // namespace gallop::net
