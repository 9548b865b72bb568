/*
 * Declares the event names, parameter keys and fixed values, and the static functions that combine
 * them into logged events. Callers pass typed game values, and the text form is decided in one
 * place. The class holds no data, so no object or set-up call of its own is needed.
 */
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/team_enum.h"
#include "match/chat_type_enum.h"

namespace gallop::match {
// Forward declarations are enough because both types appear only as references here; the source
// file includes their full definitions.
class AppData;
class GameState;
}  // namespace gallop::match

namespace gallop::services {

using match::ChatTypeEnum;

// The game's analytics vocabulary: one function per event, with its parameters in a fixed
// order. Numbers are written in plain decimal, teams and chat kinds by enumerator name.
class EventAnalytics {
  public:
    // These strings are what gets logged, so changing one starts a new event name for whoever
    // reads the recorded data.
    static constexpr std::string_view EVENT_GAME_OFFLINE_START = "game_offline_start";
    static constexpr std::string_view EVENT_GAME_OFFLINE_LOAD = "game_offline_load";
    static constexpr std::string_view EVENT_GAME_ONLINE_START = "game_online_start";
    static constexpr std::string_view EVENT_GAME_OFFLINE_FINISH = "game_offline_finish";
    static constexpr std::string_view EVENT_GAME_ONLINE_FINISH = "game_online_finish";
    static constexpr std::string_view EVENT_GAME_OFFLINE_RESTART = "game_offline_restart";
    static constexpr std::string_view EVENT_PLAYER_QUIT_OFFLINE = "player_quit_offline";
    static constexpr std::string_view EVENT_PLAYER_QUIT_ONLINE = "player_quit_online";
    static constexpr std::string_view EVENT_PLAYER_JOIN_ONLINE = "player_join_online";
    static constexpr std::string_view EVENT_PLAYER_CHAT = "player_chat";
    static constexpr std::string_view EVENT_PLAYER_USE_REWARD_AD = "player_use_reward_ad";

    // One key can carry two forms: offline events write it as "HUMAN_1_BOT_3", online events as a
    // bare number such as "4". A reader of the data has to look at the event name first.
    static constexpr std::string_view PARAM_PLAYER_NUMBER_DETAIL = "player_number_detail";
    static constexpr std::string_view PARAM_ROUND_NUMBER = "round_number";
    static constexpr std::string_view PARAM_GAME_COUNT = "game_count";
    static constexpr std::string_view PARAM_TEAM_WIN = "team_win";
    static constexpr std::string_view PARAM_WINNER = "winner";
    static constexpr std::string_view PARAM_CHAT_ITEM = "chat_item";

    // {0} takes the local player count and {1} the bot count. A placeholder without a matching
    // argument, such as {2}, would throw fmt::format_error when an event is logged, not fail the
    // build.
    static constexpr std::string_view VALUE_PLAYER_NUMBER_DETAIL = "HUMAN_{0}_BOT_{1}";
    static constexpr std::string_view VALUE_FINISH_ORDER = "{0}_{1}_{2}_{3}";
    static constexpr std::string_view VALUE_WINNER_HUMAN = "man";
    static constexpr std::string_view VALUE_WINNER_BOT = "bot";

    static void GameOfflineStart(int localPlayerNum, int botPlayerNum);
    static void GameOfflineLoad(int gameRound, int localPlayerNum, int botPlayerNum);
    static void GameOnlineStart(int playerNum);
    // Round, local and bot counts are all plain ints, so the compiler does not notice swapped
    // arguments.
    static void GameOfflineFinish(int roundNumber, core::TeamEnum teamWin, bool isHumanWin,
                                  int localPlayerNum, int botPlayerNum);
    // Takes the round first and the player count second, both ints; the team comes last, unlike in
    // GameOfflineFinish.
    static void GameOnlineFinish(int roundNumber, int playerNumber, core::TeamEnum teamWin);
    static void GameOfflineRestart(const match::GameState& gameState,
                                   const match::AppData& appData);
    // Offline: num1 humans and num2 bots; online: num1 joined teams (num2 unused).
    static void PlayerQuitGame(bool isOffline, const match::GameState& gameState, int num1,
                               int num2);
    static void PlayerJoinOnlineGame();
    static void PlayerChatEvent(ChatTypeEnum chatType, int itemIndex);

    // "HUMAN_1_BOT_3".
    static std::string NumberDetail(int localPlayerNum, int botPlayerNum);
    // The teams' names in list order joined by "_" ("RED_YELLOW_BLUE_GREEN").
    static std::string FinishOrder(std::span<const core::TeamEnum> teamOrdered);
};

}  // namespace gallop::services
