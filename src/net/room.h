#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/player.h"

namespace gallop::net {

// The room this client is in, as the service last described it.
struct Room {
    std::string Name;
    int MaxPlayers = 0;
    bool IsOpen = true;
    bool IsVisible = true;
    nlohmann::json CustomProperties = nlohmann::json::object();
    std::vector<std::string> LobbyProperties;
    int MasterClientId = 0;
    std::string Level;
    // This client came back into the room with a rejoin token (a refereed match's seat).
    bool Rejoined = false;
    // Ascending actor numbers, that is join order; the same order on every client.
    std::vector<Player> Players;

    int PlayerCount() const { return static_cast<int>(Players.size()); }
    const Player* GetPlayer(int actorNumber) const {
        for (const Player& player : Players) {
            if (player.ActorNumber == actorNumber) {
                return &player;
            }
        }
        return nullptr;
    }
};

}  // namespace gallop::net
