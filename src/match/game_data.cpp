/*
 * Stores, restores and checks a match position held as board text plus turn, round and elapsed
 * seconds. Text from the preference store or from an asset goes through DecodeBoardState before it
 * is kept in a record: a stored text that fails leaves the record without a board, while a failing
 * asset throws. The decoder sees the board alone, so whether its pieces suit the players of a
 * match is a separate question for FitsSeats. The save functions share no state but the four
 * preference keys, and a record changes only through LoadSavedGame, SetData, Clear or direct
 * writes to its fields.
 */
#include "match/game_data.h"

#include <fmt/format.h>

#include <algorithm>
#include <bitset>
#include <limits>

#include "core/enum_utils.h"
#include "engine/app/app.h"
#include "engine/assets/asset_reader.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/resources.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/preferences.h"
#include "framework/log_utils.h"
#include "framework/player_prefs_utils.h"
#include "framework/string_utils.h"

namespace gallop::match {

using framework::LogUtils;
using framework::PlayerPrefsUtils;

void GameData::SaveGame(std::string_view boardState, int roundNum, int currentTurn,
                        std::int64_t gameSecondsLong) {
    // Clamping comes before the narrowing cast, which could otherwise turn a large count into an
    // unrelated number. With a 32-bit int, 3000000000 is stored as 2147483647, and -5 as 0.
    const auto seconds = static_cast<int>(
        std::clamp<std::int64_t>(gameSecondsLong, 0, std::numeric_limits<int>::max()));
    // The four keys are one record: commit them together.
    const engine::PreferenceStore::Batch batch(engine::Preferences::Store());
    PlayerPrefsUtils::SaveString(PREF_SAVE_BOARD_STATE, boardState);
    PlayerPrefsUtils::SaveInt(PREF_SAVE_CURRENT_TURN, currentTurn);
    PlayerPrefsUtils::SaveInt(PREF_SAVE_ROUND_NUM, roundNum);
    PlayerPrefsUtils::SaveInt(PREF_SAVE_CURRENT_TIME, seconds);
    PlayerPrefsUtils::Save();
}

void GameData::LoadSavedGame() {
    std::string board = PlayerPrefsUtils::LoadString(PREF_SAVE_BOARD_STATE, "");
    if (board.empty()) {
        BoardState.reset();
    } else if (!DecodeBoardState(board)) {
        LogUtils::Warning(LOG_TAG, "the saved board does not decode; no saved game is loaded");
        BoardState.reset();
    } else {
        // The decoded cells are discarded and the text itself is kept, so whoever needs the cells
        // decodes BoardState again.
        BoardState = std::move(board);
    }
    // These three are read even when the board was absent or rejected, so BoardState alone tells
    // whether a game was loaded.
    CurrentTurn = PlayerPrefsUtils::LoadInt(PREF_SAVE_CURRENT_TURN, 0);
    RoundNum = PlayerPrefsUtils::LoadInt(PREF_SAVE_ROUND_NUM, 1);
    DurationSecs = PlayerPrefsUtils::LoadInt(PREF_SAVE_CURRENT_TIME, 0);
}

// Applies the same test as LoadSavedGame, so true means that a load from the unchanged store will
// set BoardState. Each call decodes the whole text and may log why it fails.
bool GameData::HasSavedGameData() {
    const std::string board = PlayerPrefsUtils::LoadString(PREF_SAVE_BOARD_STATE, "");
    return !board.empty() && DecodeBoardState(board).has_value();
}

void GameData::DeleteSavedGame() {
    // The board text alone decides whether a save exists, so removing this key is what makes the
    // saved game disappear.
    PlayerPrefsUtils::DeleteSave(PREF_SAVE_BOARD_STATE);
    PlayerPrefsUtils::DeleteSave(PREF_SAVE_CURRENT_TURN);
    PlayerPrefsUtils::DeleteSave(PREF_SAVE_ROUND_NUM);
    PlayerPrefsUtils::Save();
}

// Stores the text without decoding it, unlike LoadSavedGame and Read, so BoardState can then hold
// a text that DecodeBoardState rejects.
void GameData::SetData(std::string boardPos, int currentTurn, int roundNum, int durationSeconds) {
    BoardState = std::move(boardPos);
    CurrentTurn = currentTurn;
    RoundNum = roundNum;
    DurationSecs = durationSeconds;
}

// These values match the member initialisers and the fallbacks in LoadSavedGame; change them
// together.
void GameData::Clear() {
    BoardState.reset();
    CurrentTurn = 0;
    RoundNum = 1;
    DurationSecs = 0;
}

// Stops at the first broken rule, so one bad text logs one reason. Missing pieces are not an error
// here: FitsSeats finds them once the teams are known.
std::optional<core::Board::PositionArray> GameData::DecodeBoardState(std::string_view text) {
    std::optional<std::vector<int>> cells;
    try {
        cells = framework::StringUtils::IntArrayFromString(text);
    } catch (const framework::FormatError& error) {
        LogUtils::Warning(LOG_TAG,
                          fmt::format("board text is not a list of integers: {0}", error.what()));
        return std::nullopt;
    }
    if (!cells || cells->size() != core::Board::TOTAL_POSITIONS) {
        LogUtils::Warning(LOG_TAG,
                          fmt::format("board text has {0} cells instead of {1}",
                                      cells ? cells->size() : 0, core::Board::TOTAL_POSITIONS));
        return std::nullopt;
    }
    core::Board::PositionArray board{};
    // Indexed directly by piece number 1 to 16; bit 0 stays unused.
    std::bitset<17> seen;
    for (std::size_t index = 0; index < cells->size(); ++index) {
        const int value = (*cells)[index];
        if (value == core::Board::PIECE_EMPTY_VALUE) {
            continue;
        }
        // Must precede the bitset lookup: a value of 17 or a negative one cast to an unsigned
        // index would make test() throw std::out_of_range instead of giving none.
        if (!core::IsValidPiece(value)) {
            LogUtils::Warning(LOG_TAG,
                              fmt::format("board cell {0} holds {1}, not a piece", index, value));
            return std::nullopt;
        }
        const auto piece = static_cast<std::size_t>(value);
        if (seen.test(piece)) {
            LogUtils::Warning(
                LOG_TAG, fmt::format("board cell {0} holds piece {1} a second time", index, value));
            return std::nullopt;
        }
        seen.set(piece);
        // Play puts a piece only on the track, on its own ladder or back on its own yard cell.
        const auto position = static_cast<int>(index);
        const auto pieceId = static_cast<core::PieceEnum>(value);
        // A yard cell must be the piece's own, while a ladder cell need only belong to its team.
        // The team area is consulted only for finish cells.
        const bool reachable =
            core::Board::IsMovementPosition(position) ||
            position == core::Board::HomePositionOfPiece(pieceId) ||
            (core::Board::IsFinishPosition(position) &&
             core::Board::TeamAreaOfPosition(position) == core::EnumUtils::TeamOfPiece(pieceId));
        if (!reachable) {
            LogUtils::Warning(LOG_TAG, fmt::format("board cell {0} holds {1}, which no move puts "
                                                   "there",
                                                   index, core::ToString(pieceId)));
            return std::nullopt;
        }
        board[index] = value;
    }
    // A saved game is one of a match that still runs.
    const core::Board decoded = [&] {
        core::Board model;
        model.SetBoardPositions(board);
        return model;
    }();
    // Needs the complete board, since a win depends on where a team's pieces stand together, not
    // on one cell.
    for (const core::TeamEnum team : decoded.PlayTeams()) {
        if (decoded.IsWin(team)) {
            LogUtils::Warning(LOG_TAG, fmt::format("board shows {0} as winner: the match is over",
                                                   core::ToString(team)));
            return std::nullopt;
        }
    }
    return board;
}

bool GameData::FitsSeats(const core::Board::PositionArray& board,
                         std::span<const core::TeamEnum> seatTeams) {
    // Goes through the pieces rather than the cells, so absent pieces are noticed too. It tests
    // presence only; a piece standing twice is for DecodeBoardState to catch.
    for (int value = 1; value <= 16; ++value) {
        const auto piece = static_cast<core::PieceEnum>(value);
        const core::TeamEnum team = core::EnumUtils::TeamOfPiece(piece);
        const bool plays = std::find(seatTeams.begin(), seatTeams.end(), team) != seatTeams.end();
        const bool onBoard = std::find(board.begin(), board.end(), value) != board.end();
        if (plays && !onBoard) {
            LogUtils::Warning(LOG_TAG, fmt::format("board has no {0}, of a team that plays",
                                                   core::ToString(piece)));
            return false;
        }
        if (!plays && onBoard) {
            LogUtils::Warning(LOG_TAG, fmt::format("board has {0}, of a team that does not play",
                                                   core::ToString(piece)));
            return false;
        }
    }
    return true;
}

GameData GameData::Read(const engine::AssetReader& reader) {
    GameData data;
    // Absent, null or "" all mean no layout.
    std::string board = reader.Get<std::string>("BoardState", "");
    if (!board.empty()) {
        if (!DecodeBoardState(board)) {
            // Names the field by its place in the asset: a path of "layout" gives
            // "layout.BoardState", an empty path just "BoardState".
            const std::string where = reader.Path().empty() ? "" : reader.Path() + ".";
            throw engine::AssetError(where + "BoardState: not a board of 96 cells");
        }
        data.BoardState = std::move(board);
    }
    // The fallbacks come from the fresh record, so an absent field keeps turn 0, round 1 or 0
    // seconds.
    data.CurrentTurn = reader.Get<int>("CurrentTurn", data.CurrentTurn);
    data.RoundNum = reader.Get<int>("RoundNum", data.RoundNum);
    data.DurationSecs = reader.Get<int>("DurationSecs", data.DurationSecs);
    return data;
}

std::shared_ptr<GameData> GameData::CreateFromAsset(const std::string& name) {
    if (const auto shipped = engine::Resources::Load<GameData>(name)) {
        return std::make_shared<GameData>(*shipped);
    }
    LogUtils::Warning(LOG_TAG, fmt::format("no {0} asset; starting from a cleared one", name));
    // Callers get a non-null record on this path too, in the state Clear leaves.
    return std::make_shared<GameData>();
}

}  // namespace gallop::match
