#pragma once

#include <string>

#include "core/team_enum.h"
#include "match/player_type_enum.h"

namespace gallop::match {

// One seat as the menus and rooms know it.
struct PlayerData {
    core::TeamEnum team = core::TeamEnum::UNKNOWN;
    PlayerTypeEnum type = PlayerTypeEnum::NOT_JOINED;
    std::string name;
    int avatar = 0;
    int onlineWin = 0;  // shown on the versus screen
    bool masterClient = false;
    bool ready = false;

    // Frees the seat; the team and the online win count stay.
    void Empty() {
        type = PlayerTypeEnum::NOT_JOINED;
        masterClient = false;
        ready = false;
        avatar = 0;
        name.clear();
    }
    bool LocalPlayer() const { return type == PlayerTypeEnum::LOCAL_PLAYER; }
    bool IsJoined() const { return type != PlayerTypeEnum::NOT_JOINED; }

    friend bool operator==(const PlayerData&, const PlayerData&) = default;
};

}  // namespace gallop::match
