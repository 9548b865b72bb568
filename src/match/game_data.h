#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gallop::match {

// A saved game or a custom start layout: the board text (the 96 cells joined with ";"), the
// seat whose turn it is, the round and the elapsed seconds.
struct GameData {
    static constexpr std::string_view PREF_SAVE_BOARD_STATE = "saveGameBoardState";
    static constexpr std::string_view PREF_SAVE_CURRENT_TURN = "saveGameCurrentTurn";
    static constexpr std::string_view PREF_SAVE_ROUND_NUM = "saveRoundNum";
    static constexpr std::string_view PREF_SAVE_CURRENT_TIME = "saveGameCurrentTime";

    std::optional<std::string> BoardState;
    int CurrentTurn = 0;
    int RoundNum = 1;
    int DurationSecs = 0;

    void SetData(std::string boardPos, int currentTurn, int roundNum, int durationSeconds) {
        BoardState = std::move(boardPos);
        CurrentTurn = currentTurn;
        RoundNum = roundNum;
        DurationSecs = durationSeconds;
    }
    void Clear() { *this = GameData{}; }
};

}  // namespace gallop::match
