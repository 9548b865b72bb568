/*
 * Builds the player record of a bot seat and picks the label of an offline seat. The one-argument
 * label lookup hands the engine's localisation to the two-argument one, so the term is chosen in
 * one place.
 */
#include "match/game_utils.h"

#include "engine/localisation/localization.h"

namespace gallop::match {

PlayerData GameUtils::GenerateBotPlayerData(int playerIndex, std::string name, int avatar) {
    PlayerData data;
    // Team values start at 1: index 0 gives the team with value 1.
    data.team = static_cast<core::TeamEnum>(playerIndex + 1);
    data.type = PlayerTypeEnum::BOT;
    data.name = std::move(name);
    data.avatar = avatar;
    data.onlineWin = 0;
    data.masterClient = false;
    data.ready = true;
    return data;
}

std::string GameUtils::GetOfflinePlayerType(bool isBot) {
    return GetOfflinePlayerType(
        isBot, [](std::string_view term) { return engine::Localization::Get(term); });
}

std::string GameUtils::GetOfflinePlayerType(bool isBot, const Translator& translate) {
    return translate(isBot ? TERM_TYPE_BOT : TERM_TYPE_HUMAN);
}

}  // namespace gallop::match
