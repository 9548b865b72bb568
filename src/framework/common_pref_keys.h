#pragma once

#include <string_view>

namespace gallop::framework {

// Preference keys of the app framework itself; the game's keys live with the game.
struct CommonPrefKeys {
    static constexpr std::string_view AppOpenCount = "appOpenCount";
    static constexpr std::string_view SoundEnabled = "sound_enabled";
};

}  // namespace gallop::framework
