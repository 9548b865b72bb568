#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/board.h"

namespace gallop::engine {
inline namespace assets {
class AssetReader;
}
}  // namespace gallop::engine

namespace gallop::match {

// A saved game or a custom start layout: the board text (the 96 cells joined with ";"), the
// seat whose turn it is, the round and the elapsed seconds. The saved game lives in the
// preference store under four keys; only one is kept.
struct GameData {
    static constexpr std::string_view LOG_TAG = "GameData";
    // The asset the menu loads a saved game into; it ships cleared.
    static constexpr const char* ASSET_NAME = "SaveGameData";

    static constexpr std::string_view PREF_SAVE_BOARD_STATE = "saveGameBoardState";
    static constexpr std::string_view PREF_SAVE_CURRENT_TURN = "saveGameCurrentTurn";
    static constexpr std::string_view PREF_SAVE_ROUND_NUM = "saveRoundNum";
    static constexpr std::string_view PREF_SAVE_CURRENT_TIME = "saveGameCurrentTime";

    std::optional<std::string> BoardState;
    int CurrentTurn = 0;
    int RoundNum = 1;
    int DurationSecs = 0;

    // Writes the four keys and flushes the store. Seconds beyond the integer range are clamped.
    static void SaveGame(std::string_view boardState, int roundNum, int currentTurn,
                         std::int64_t gameSecondsLong);
    // Reads the four keys into this record: board text none, turn 0, round 1 and 0 seconds for
    // absent keys. A stored board text that does not decode is not taken (logged).
    void LoadSavedGame();
    // True when a stored board text exists and decodes to a board.
    static bool HasSavedGameData();
    // Deletes the board text, turn and round keys and flushes; the time key stays (the next
    // save rewrites it before it can be read).
    static void DeleteSavedGame();

    void SetData(std::string boardPos, int currentTurn, int roundNum, int durationSeconds);
    void Clear();

    // The board text as 96 cells: exactly 96 decimal integers joined by ";", each 0 or a piece
    // (1..16), no piece twice, each piece where play can put it (on the track, its own ladder
    // or its own yard cell) and no team already won. Anything else gives none and a log line.
    static std::optional<core::Board::PositionArray> DecodeBoardState(std::string_view text);
    // The board holds every piece of the teams of these seats (UNKNOWN for an empty seat) and
    // none of another team; else false and a log line.
    static bool FitsSeats(const core::Board::PositionArray& board,
                          std::span<const core::TeamEnum> seatTeams);

    // The asset reader (all fields optional, so a layout asset names only what it sets); the
    // match's manifest registers the shipped asset with it.
    static GameData Read(const engine::AssetReader& reader);
    // A fresh, writable copy of the named asset (the shared one stays as shipped); a cleared
    // record when the asset cannot be read.
    static std::shared_ptr<GameData> CreateFromAsset(const std::string& name = ASSET_NAME);
};

}  // namespace gallop::match
