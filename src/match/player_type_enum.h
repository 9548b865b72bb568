#pragma once

#include <string_view>

namespace gallop::match {

enum class PlayerTypeEnum : int {
    NOT_JOINED = 0,
    LOCAL_PLAYER = 1,   // a human on this device
    ONLINE_PLAYER = 2,  // a human on another device
    BOT = 3,
};

constexpr std::string_view ToString(PlayerTypeEnum type) {
    switch (type) {
        case PlayerTypeEnum::NOT_JOINED:
            return "NOT_JOINED";
        case PlayerTypeEnum::LOCAL_PLAYER:
            return "LOCAL_PLAYER";
        case PlayerTypeEnum::ONLINE_PLAYER:
            return "ONLINE_PLAYER";
        case PlayerTypeEnum::BOT:
            return "BOT";
    }
    return "UNKNOWN";
}

}  // namespace gallop::match
