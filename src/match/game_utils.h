#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "match/player_data.h"

namespace gallop::match {

class GameUtils {
  public:
    // Resolves a localisation term to the text of the current language.
    using Translator = std::function<std::string(std::string_view term)>;

    static constexpr std::string_view TERM_TYPE_BOT = "label_type_bot";
    static constexpr std::string_view TERM_TYPE_HUMAN = "label_type_human";

    // A ready, non-master bot seat with team = index + 1 and no online wins.
    static PlayerData GenerateBotPlayerData(int playerIndex, std::string name, int avatar);

    // The localised "bot" or "human" label of an offline seat, in the current language.
    static std::string GetOfflinePlayerType(bool isBot);
    // The same through the caller's translator.
    static std::string GetOfflinePlayerType(bool isBot, const Translator& translate);
};

}  // namespace gallop::match
