#pragma once

#include <string_view>

namespace gallop::match {

enum class GameModeEnum : int {
    SINGLE_OFFLINE = 0,  // one human on this device against bots
    MULTI_OFFLINE = 1,   // several humans sharing this device, with or without bots
    MULTI_ONLINE = 2,
};

constexpr std::string_view ToString(GameModeEnum mode) {
    switch (mode) {
        case GameModeEnum::SINGLE_OFFLINE:
            return "SINGLE_OFFLINE";
        case GameModeEnum::MULTI_OFFLINE:
            return "MULTI_OFFLINE";
        case GameModeEnum::MULTI_ONLINE:
            return "MULTI_ONLINE";
    }
    return "UNKNOWN";
}

}  // namespace gallop::match
