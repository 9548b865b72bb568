#pragma once

#include <string_view>

namespace gallop::match {

// The kind of a quick-chat item. Values go over the network: never renumber.
enum class ChatTypeEnum : int {
    LOBBY_TEXT = 0,  // a phrase in an online room
    GAME_TEXT = 1,   // a phrase in a match
    GAME_EMOJI = 2,  // an emoji in a match
};

constexpr std::string_view ToString(ChatTypeEnum type) {
    switch (type) {
        case ChatTypeEnum::LOBBY_TEXT:
            return "LOBBY_TEXT";
        case ChatTypeEnum::GAME_TEXT:
            return "GAME_TEXT";
        case ChatTypeEnum::GAME_EMOJI:
            return "GAME_EMOJI";
    }
    return "UNKNOWN";
}

}  // namespace gallop::match
