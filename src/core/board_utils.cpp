/*
 * Builds fixed board positions for debugging, entirely through calls on the Board it is given.
 * Each layout resets the board first, then puts ladder pieces straight onto their rung with
 * FinishPiece and brings track pieces in with ActivatePiece followed by a move, either by steps or
 * to a given cell. Pieces that a layout does not name get no call after the reset.
 */
#include "core/board_utils.h"

#include "core/finish_place_enum.h"

namespace gallop::core {
namespace {

// FinishPiece is called with the rung as a number, so FINISH_1 goes in as 0 and FINISH_6 as 5.
constexpr int Place(FinishPlaceEnum place) {
    return ToInt(place);
}

}  // namespace

void BoardUtils::SetPieceToPosition(Board& board, PieceEnum piece, int position) {
    board.ActivatePiece(piece);
    board.MovePieceToPosition(piece, position);
}

void BoardUtils::InitBoardForTestFinishGame(Board& board) {
    using enum PieceEnum;
    using enum FinishPlaceEnum;
    board.ResetBoard();
    board.FinishPiece(R1, Place(FINISH_6));
    board.FinishPiece(R2, Place(FINISH_5));
    board.FinishPiece(R3, Place(FINISH_4));
    board.ActivatePiece(R4);
    board.MovePieceByStep(R4, 55);

    board.FinishPiece(Y1, Place(FINISH_6));
    board.FinishPiece(Y2, Place(FINISH_4));
    board.FinishPiece(Y3, Place(FINISH_2));
    board.ActivatePiece(Y4);
    board.MovePieceByStep(Y4, 49);

    // Blue is the one team here with two pieces still off the ladder; both are activated and then
    // walked by a step count.
    board.FinishPiece(B1, Place(FINISH_4));
    board.FinishPiece(B2, Place(FINISH_1));
    board.ActivatePiece(B3);
    board.MovePieceByStep(B3, 51);
    board.ActivatePiece(B4);
    board.MovePieceByStep(B4, 36);

    board.FinishPiece(G1, Place(FINISH_5));
    board.FinishPiece(G2, Place(FINISH_4));
    board.FinishPiece(G3, Place(FINISH_3));
    board.FinishPiece(G4, Place(FINISH_2));
    // Both refused: G4 already stands on its ladder.
    board.ActivatePiece(G4);
    board.MovePieceByStep(G4, 54);
}

void BoardUtils::InitBoardForTestKickPiece(Board& board) {
    using enum PieceEnum;
    board.ResetBoard();
    board.ActivatePiece(R1);
    board.MovePieceByStep(R1, 12);
    board.ActivatePiece(G1);
    board.MovePieceToPosition(G1, 0);
    // G1 steps on from cell 0 before G2 is put there; without this step both pieces would be sent
    // to the same cell.
    board.MovePieceByStep(G1, 6);
    board.ActivatePiece(G2);
    board.MovePieceToPosition(G2, 0);
    // B1 and Y1 get no move of their own, so they stay where activation leaves them.
    board.ActivatePiece(B1);
    board.ActivatePiece(Y1);
}

void BoardUtils::InitBoardForAppIcon(Board& board) {
    using enum PieceEnum;
    using enum FinishPlaceEnum;
    board.ResetBoard();
    SetPieceToPosition(board, R1, 7);
    SetPieceToPosition(board, R2, 36);
    // Ladder pieces do not go through SetPieceToPosition, because their place is a rung from 0 to
    // 5 and not a track cell.
    board.FinishPiece(R3, Place(FINISH_3));
    board.FinishPiece(B1, Place(FINISH_5));
    SetPieceToPosition(board, B2, 18);
    SetPieceToPosition(board, G3, 20);
    SetPieceToPosition(board, G4, 45);
    SetPieceToPosition(board, Y2, 33);
    SetPieceToPosition(board, Y3, 13);
}

void BoardUtils::InitBoardTestHighlightMove(Board& board) {
    using enum PieceEnum;
    board.ResetBoard();
    SetPieceToPosition(board, R1, 8);
    SetPieceToPosition(board, R2, 28);
    SetPieceToPosition(board, R3, 48);
}

}  // namespace gallop::core
