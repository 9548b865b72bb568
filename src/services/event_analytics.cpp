/*
 * Turns each game event into an event name plus text parameters and hands them to
 * BaseEventAnalytics::LogEvent. No state is kept here: the values come from the arguments or are
 * read from the game state and app data during the call. Offline events describe the players with
 * NumberDetail, online events with a plain decimal count.
 */
#include "services/event_analytics.h"

#include <fmt/format.h>

#include "match/app_data.h"
#include "match/game_state.h"
#include "services/base_event_analytics.h"

namespace gallop::services {
namespace {

std::string Decimal(int number) {
    return std::to_string(number);
}

// A std::string is not implicitly built from a string_view, so the parameter lists spell the
// conversion out here.
std::string Text(std::string_view text) {
    return std::string(text);
}

}  // namespace

void EventAnalytics::GameOfflineStart(int localPlayerNum, int botPlayerNum) {
    BaseEventAnalytics::LogEvent(EVENT_GAME_OFFLINE_START, PARAM_PLAYER_NUMBER_DETAIL,
                                 NumberDetail(localPlayerNum, botPlayerNum));
}

void EventAnalytics::GameOfflineLoad(int gameRound, int localPlayerNum, int botPlayerNum) {
    BaseEventAnalytics::LogEvent(
        EVENT_GAME_OFFLINE_LOAD,
        {{Text(PARAM_ROUND_NUMBER), Decimal(gameRound)},
         {Text(PARAM_PLAYER_NUMBER_DETAIL), NumberDetail(localPlayerNum, botPlayerNum)}});
}

void EventAnalytics::GameOnlineStart(int playerNum) {
    BaseEventAnalytics::LogEvent(EVENT_GAME_ONLINE_START, PARAM_PLAYER_NUMBER_DETAIL,
                                 Decimal(playerNum));
}

// The winner value follows isHumanWin alone and is not checked against teamWin, so the caller must
// pass a matching pair. With one human, three bots and a human win, the event carries winner "man"
// and player detail "HUMAN_1_BOT_3".
void EventAnalytics::GameOfflineFinish(int roundNumber, core::TeamEnum teamWin, bool isHumanWin,
                                       int localPlayerNum, int botPlayerNum) {
    BaseEventAnalytics::LogEvent(
        EVENT_GAME_OFFLINE_FINISH,
        {{Text(PARAM_ROUND_NUMBER), Decimal(roundNumber)},
         {Text(PARAM_TEAM_WIN), Text(core::ToString(teamWin))},
         {Text(PARAM_WINNER), Text(isHumanWin ? VALUE_WINNER_HUMAN : VALUE_WINNER_BOT)},
         {Text(PARAM_PLAYER_NUMBER_DETAIL), NumberDetail(localPlayerNum, botPlayerNum)}});
}

// The player number comes before the winning team here, while the offline finish event puts it
// last.
void EventAnalytics::GameOnlineFinish(int roundNumber, int playerNumber, core::TeamEnum teamWin) {
    BaseEventAnalytics::LogEvent(EVENT_GAME_ONLINE_FINISH,
                                 {{Text(PARAM_ROUND_NUMBER), Decimal(roundNumber)},
                                  {Text(PARAM_PLAYER_NUMBER_DETAIL), Decimal(playerNumber)},
                                  {Text(PARAM_TEAM_WIN), Text(core::ToString(teamWin))}});
}

// The player counts are taken from appData at the time of the call, so call this while it still
// describes the game being restarted.
void EventAnalytics::GameOfflineRestart(const match::GameState& gameState,
                                        const match::AppData& appData) {
    BaseEventAnalytics::LogEvent(
        EVENT_GAME_OFFLINE_RESTART,
        {{Text(PARAM_ROUND_NUMBER), Decimal(gameState.RoundNum)},
         {Text(PARAM_GAME_COUNT), Decimal(gameState.GameCount)},
         {Text(PARAM_PLAYER_NUMBER_DETAIL),
          NumberDetail(appData.CountLocalPlayer(), appData.CountBotPlayer())}});
}

// The meaning of num1 depends on isOffline: with num1 = 2 and num2 = 2 the offline event reports
// "HUMAN_2_BOT_2", the online one just "2". The game count is sent only offline.
void EventAnalytics::PlayerQuitGame(bool isOffline, const match::GameState& gameState, int num1,
                                    int num2) {
    if (isOffline) {
        BaseEventAnalytics::LogEvent(
            EVENT_PLAYER_QUIT_OFFLINE,
            {{Text(PARAM_ROUND_NUMBER), Decimal(gameState.RoundNum)},
             {Text(PARAM_GAME_COUNT), Decimal(gameState.GameCount)},
             {Text(PARAM_PLAYER_NUMBER_DETAIL), NumberDetail(num1, num2)}});
        return;
    }
    BaseEventAnalytics::LogEvent(EVENT_PLAYER_QUIT_ONLINE,
                                 {{Text(PARAM_ROUND_NUMBER), Decimal(gameState.RoundNum)},
                                  {Text(PARAM_PLAYER_NUMBER_DETAIL), Decimal(num1)}});
}

void EventAnalytics::PlayerJoinOnlineGame() {
    BaseEventAnalytics::LogEvent(EVENT_PLAYER_JOIN_ONLINE);
}

// Kind and index share one value, joined by "_": index 4 gives the chat type's name followed by
// "_4". The index is not range-checked.
void EventAnalytics::PlayerChatEvent(ChatTypeEnum chatType, int itemIndex) {
    BaseEventAnalytics::LogEvent(EVENT_PLAYER_CHAT, PARAM_CHAT_ITEM,
                                 fmt::format("{0}_{1}", match::ToString(chatType), itemIndex));
}

// The pattern is a named constant passed through fmt::runtime, so it is parsed when called and not
// checked at compile time.
std::string EventAnalytics::NumberDetail(int localPlayerNum, int botPlayerNum) {
    return fmt::format(fmt::runtime(VALUE_PLAYER_NUMBER_DETAIL), localPlayerNum, botPlayerNum);
}

// An empty list gives an empty string, and any number of teams is accepted.
std::string EventAnalytics::FinishOrder(std::span<const core::TeamEnum> teamOrdered) {
    std::string order;
    for (const core::TeamEnum team : teamOrdered) {
        // The separator goes in front of every name but the first, so none trails: "RED", then
        // "RED_", then "RED_YELLOW".
        if (!order.empty()) {
            order += '_';
        }
        order += core::ToString(team);
    }
    return order;
}

}  // namespace gallop::services
