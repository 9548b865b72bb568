/*
 * Gives the menu's panels their fixed numbers and turns each into a name.
 */
#pragma once

#include <string_view>

namespace gallop::menu {

// The menu scene's panels; the values index its panel list.
enum class MenuEnum : int {
    Home = 0,
    OfflineModes = 1,
    Lobby = 2,
    RoomOffline = 3,
    RoomOnline = 4,
};

constexpr std::string_view ToString(MenuEnum menu) {
    switch (menu) {
        case MenuEnum::Home:
            return "Home";
        case MenuEnum::OfflineModes:
            return "OfflineModes";
        case MenuEnum::Lobby:
            return "Lobby";
        case MenuEnum::RoomOffline:
            return "RoomOffline";
        case MenuEnum::RoomOnline:
            return "RoomOnline";
    }
    // Reached only by a value outside 0 to 4, cast from an int. With no default label, compilers
    // can warn about an enumerator that has no case.
    return "UNKNOWN";
}

}  // namespace gallop::menu
