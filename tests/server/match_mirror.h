/*
 * Follows a match as a small state machine. Start seats the players from the opening message,
 * Apply feeds in each referee call and moves the phase on, and Next works out from phase, dice and
 * moves the call the player on turn may send. Next changes nothing: its request takes effect only
 * when the referee's answer comes back through Apply. Start has to run first, and the calls must
 * be applied in the order they were sent, since each builds on the board and turn left by the one
 * before.
 */
#pragma once

// A refereed match as a player's device follows it: the rules board and the turn, rebuilt
// only from what the referee sends. Written from the turn rules and the rules board on their
// own, it tells the tests what the next legal call is and what the referee's state must be.
#include <array>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/board.h"
#include "core/dice_data.h"
#include "core/enum_utils.h"
#include "core/move_list.h"

namespace gallop::server::testing {

class MatchMirror {
  public:
    using json = nlohmann::json;
    // A throw leads to MOVE, or straight to TURN_END when no piece can move. A move leads to
    // TURN_END or, when it wins, to ENDED, and from TURN_END a continued or new turn goes back to
    // THROW.
    enum class Phase { THROW, MOVE, TURN_END, ENDED };
    struct Request {
        std::string method;
        json args;
    };

    void Start(const json& matchStart) {
        // Actor 0 stands for an empty seat throughout, and the seats absent from the message keep
        // it, along with the UNKNOWN team.
        actors.fill(0);
        std::array<core::TeamEnum, 4> teams{};
        teams.fill(core::TeamEnum::UNKNOWN);
        for (const json& seat : matchStart.at("seats")) {
            const int index = seat.at("seat").get<int>();
            actors.at(static_cast<std::size_t>(index)) = seat.at("actor").get<int>();
            teams.at(static_cast<std::size_t>(index)) = static_cast<core::TeamEnum>(index + 1);
        }
        board = core::Board(teams);
        commitment = matchStart.at("commitment").get<std::string>();
        // Looks through the actors, so it has to come after they are filled in. With players in
        // seats 1 and 3 the first seat is 1.
        firstSeat = Lowest();
        turn = firstSeat;
        round = 1;
        rollNum = 0;
        // Dice and moves may still hold an earlier match's values. Next does not read them in this
        // phase, and the first throw overwrites both.
        phase = Phase::THROW;
        throws.clear();
    }

    // Plays until the condition holds, `playLegal` making the next legal call and this mirror
    // following the referee's answer; false when the match ended first.
    bool PlayUntil(const std::function<bool()>& reached,
                   const std::function<void()>& playLegal) const {
        // The limit keeps a match that makes no progress from hanging the test, and running out of
        // steps gives false too. The condition is tested before the end of the match, so one that
        // becomes true with the winning move still counts.
        for (int step = 0; step < 5000; ++step) {
            if (reached()) {
                return true;
            }
            if (phase == Phase::ENDED) {
                return false;
            }
            playLegal();
        }
        return false;
    }

    // A referee call (an "rpc" from sender 0).
    void Apply(const json& rpc) {
        if (rpc.at("sender") != 0) {
            throw std::logic_error("a game call not from the referee: " + rpc.dump());
        }
        const std::string method = rpc.at("method").get<std::string>();
        const json& args = rpc.at("args");
        if (method == "RpcRollDice") {
            dice = {args.at(0).get<int>(), args.at(1).get<int>()};
            throws.push_back(dice);
            // The moves are generated once, from the board as it stands at the throw, and kept for
            // Next to pick from.
            moves = board.GenerateAvailableMoves(Team(turn), dice.Dice1, dice.Dice2);
            phase = moves.empty() ? Phase::TURN_END : Phase::MOVE;
        } else if (method == "RpcPlayerSelectGoPiece") {
            const core::PieceMovementDto move(
                static_cast<core::PieceEnum>(args.at(0).get<int>()),
                static_cast<core::PieceMovementEnum>(args.at(1).get<int>()), args.at(2).get<int>(),
                args.at(3).get<int>());
            // MakeMove both checks the move and carries it out, so a refusal means that mirror and
            // referee disagree about the board.
            if (!board.MakeMove(move)) {
                throw std::logic_error("the referee sent a move the board refuses: " + rpc.dump());
            }
            // Only a move that finishes a piece or raises its finish order can win, so the board
            // is asked about a win after those alone.
            const bool finishing = move.IsFinishMove() || move.IsIncreaseFinishOrderMove();
            phase = finishing && board.IsWin(move.Team()) ? Phase::ENDED : Phase::TURN_END;
        } else if (method == "RpcPlayerContinueTurn") {
            ++rollNum;
            phase = Phase::THROW;
        } else if (method == "RpcNewTurn") {
            // Seat and round are taken as sent, without a comparison to NextTurn. A test that
            // wants the turn order checked has to compare them itself before applying the call.
            turn = args.at(0).get<int>();
            round = args.at(1).get<int>();
            rollNum = 0;
            phase = Phase::THROW;
        } else {
            throw std::logic_error("not a game call: " + rpc.dump());
        }
    }

    // A seat's player left for good: its pieces leave the board. Call after the referee's
    // new turn for it, if any.
    void Leave(int actor) {
        const int seat = SeatOf(actor);
        if (seat < 0) {
            return;
        }
        for (const core::PieceEnum piece : core::EnumUtils::TeamPieces(Team(seat))) {
            // Pieces without a valid position have nothing to be removed from, so they are passed
            // over.
            if (core::Board::IsValid(board.PositionOfPiece(piece))) {
                board.RemovePieceFromBoard(piece);
            }
        }
        // The seat is emptied before the first seat is looked for again. If seat 0 leaves and 1
        // and 3 stay, rounds are counted from seat 1 from now on.
        actors.at(static_cast<std::size_t>(seat)) = 0;
        firstSeat = Lowest();
        // Pieces taken away can change what the player on turn may do, so moves generated before
        // are out of date. If none is left, the turn can only end.
        if (phase == Phase::MOVE) {
            moves = board.GenerateAvailableMoves(Team(turn), dice.Dice1, dice.Dice2);
            if (moves.empty()) {
                phase = Phase::TURN_END;
            }
        }
    }

    // The turn rules as written: the next occupied seat, round + 1 at the first seat.
    std::pair<int, int> NextTurn() const {
        // Step 4 comes back to the seat on turn, so a player left alone follows himself. With
        // seats 0 and 2 taken, seat 2 on turn and round 3, seat 3 is skipped and seat 0 is the
        // first seat, giving seat 0 and round 4. From seat 0 the next is seat 2, still in the same
        // round.
        for (int step = 1; step <= 4; ++step) {
            const int seat = (turn + step) % 4;
            if (actors.at(static_cast<std::size_t>(seat)) != 0) {
                return {seat, seat == firstSeat ? round + 1 : round};
            }
        }
        // Reached only when no seat is occupied. After the last player has left, the first seat is
        // -1, so the round stays as it is.
        return {turn, turn == firstSeat ? round + 1 : round};
    }

    // What the player on turn may send now.
    Request Next() const {
        switch (phase) {
            case Phase::THROW:
                return {"RpcRollDice", json::array()};
            case Phase::MOVE: {
                // There is at least one move here, because both Apply and Leave go to TURN_END
                // when the list is empty. The arguments keep the order in which Apply reads them:
                // piece, movement type, from, to.
                const core::PieceMovementDto& move = moves.front();
                return {"RpcPlayerSelectGoPiece",
                        json::array({core::ToInt(move.piece), core::ToInt(move.movementType),
                                     move.fromPosition, move.toPosition})};
            }
            case Phase::TURN_END: {
                // Only the dice decide this, so a throw that allows another goes on even when no
                // piece could move.
                if (dice.IsRollAgain()) {
                    return {"RpcPlayerContinueTurn", json::array()};
                }
                const auto [seat, nextRound] = NextTurn();
                return {"RpcNewTurn", json::array({seat, nextRound})};
            }
            case Phase::ENDED:
                break;
        }
        throw std::logic_error("the match is over");
    }

    int ActorOnTurn() const { return actors.at(static_cast<std::size_t>(turn)); }
    // Looking up actor 0 would find the first empty seat, so pass a real actor. An unknown one
    // gives -1.
    int SeatOf(int actor) const {
        for (int seat = 0; seat < 4; ++seat) {
            if (actors.at(static_cast<std::size_t>(seat)) == actor) {
                return seat;
            }
        }
        return -1;
    }
    // Another seated actor than the one on turn.
    int ActorOffTurn() const {
        // Picks the lowest such seat, and gives 0 when nobody else is seated.
        for (int seat = 0; seat < 4; ++seat) {
            if (seat != turn && actors.at(static_cast<std::size_t>(seat)) != 0) {
                return actors.at(static_cast<std::size_t>(seat));
            }
        }
        return 0;
    }

    // "board" of "matchState".
    json BoardJson() const {
        // There are always four lists in seat order, including those of empty seats, so a position
        // in the outer array is a seat number.
        json teams = json::array();
        for (int seat = 0; seat < 4; ++seat) {
            json team = json::array();
            for (const core::PieceEnum piece : core::EnumUtils::TeamPieces(Team(seat))) {
                team.push_back(board.PositionOfPiece(piece));
            }
            teams.push_back(std::move(team));
        }
        return teams;
    }
    // Covers the whole match since Start, not just the current turn.
    json ThrowsJson() const {
        json list = json::array();
        for (const core::DiceData& pair : throws) {
            list.push_back(json::array({pair.Dice1, pair.Dice2}));
        }
        return list;
    }
    std::string PhaseName() const {
        switch (phase) {
            case Phase::THROW:
                return "throw";
            case Phase::MOVE:
                return "move";
            case Phase::TURN_END:
                return "turnEnd";
            case Phase::ENDED:
                break;
        }
        return "ended";
    }

    // Teams are numbered one above seats, so seat 0 is team 1. Start uses the same shift when it
    // fills the board.
    static core::TeamEnum Team(int seat) { return static_cast<core::TeamEnum>(seat + 1); }

    core::Board board;
    std::array<int, 4> actors{};
    std::string commitment;
    int firstSeat = 0;
    int turn = 0;
    int round = 1;
    // Counts the extra throws within a turn: 0 for the first, one more with each continued turn,
    // and back to 0 when a new turn begins.
    int rollNum = 0;
    Phase phase = Phase::THROW;
    core::DiceData dice;
    core::MoveList moves;
    std::vector<core::DiceData> throws;

  private:
    // Gives -1 when all seats are empty, a value that no seat on turn can equal.
    int Lowest() const {
        for (int seat = 0; seat < 4; ++seat) {
            if (actors.at(static_cast<std::size_t>(seat)) != 0) {
                return seat;
            }
        }
        return -1;
    }
};

}  // namespace gallop::server::testing
