#pragma once

#include "core/board.h"

namespace gallop::core {

// Fixed layouts for the debug boards; each starts from ResetBoard.
class BoardUtils {
  public:
    static void InitBoardForTestFinishGame(Board& board);
    static void InitBoardForTestKickPiece(Board& board);
    static void InitBoardForAppIcon(Board& board);
    static void InitBoardTestHighlightMove(Board& board);

    // Activates the piece, then moves it to the track position.
    static void SetPieceToPosition(Board& board, PieceEnum piece, int position);
};

}  // namespace gallop::core
