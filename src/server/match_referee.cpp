/*
 * Runs one match of a four-seat board game as a state machine: a seat throws, moves, then
 * continues or passes the turn. Requests enter through Play, which checks seat, phase and rules
 * before handing over to Throw, Move, ContinueTurn or NewTurn. BotStep uses the same four methods
 * when RunDue plays for a dropped player, so both paths change the turn and phase alike. Each
 * returns an Outcome with the calls to send, a refusal or the end of the match. Time comes in as
 * an argument: the caller asks NextDue when to wake, then calls RunDue.
 */
#include "server/match_referee.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "core/board_evaluation.h"
#include "core/enum_utils.h"
#include "core/piece_movement_enum.h"
#include "net/rpc_args.h"
#include "server/match_timing.h"

namespace gallop::server {

using net::ErrorCode;
using net::FairDice;
using net::Protocol;
using nlohmann::json;

namespace {

constexpr std::size_t TOKEN_BYTES = 16;

// Draws a fresh seed for each token, apart from the match's dice seed, so a token gives no hint of
// the throws. Its first 16 bytes become 32 hex digits.
std::string NewToken() {
    const FairDice::Seed bytes = FairDice::NewSeed();
    return FairDice::Hex(std::span(bytes).first(TOKEN_BYTES));
}

MatchReferee::Outcome Refuse(ErrorCode code, std::string message) {
    MatchReferee::Outcome outcome;
    outcome.refusal = MatchReferee::Refusal{code, std::move(message)};
    return outcome;
}

json DicePair(core::DiceData dice) {
    return json::array({dice.Dice1, dice.Dice2});
}

// The square after `position` on a piece's walk, as the board presents it.
int NextWalkPosition(core::TeamEnum team, int position) {
    using core::Board;
    if (Board::IsHomePosition(position)) {
        return Board::TeamActivatePosition(team);
    }
    if (Board::IsMovementPosition(position)) {
        // The track is a ring, so the last square wraps to 0. Coming round to the team's own
        // activation square means the lap is done, and the walk turns off to finish square 0
        // instead; other teams walk on across it.
        const int next = (position + 1) % Board::TOTAL_MOVEMENT_POSITIONS;
        return next == Board::TeamActivatePosition(team) ? Board::FinishPositionOfTeam(team, 0)
                                                         : next;
    }
    const int order = Board::FinishOrderOfFinishPosition(position);
    return order + 1 < Board::TEAM_FINISH_POSITION_COUNT
               ? Board::FinishPositionOfTeam(team, order + 1)
               : position;
}

// How long the other devices take to show a move: its walk square by square and a kicked
// piece's flight home (a walk that cannot reach its end is placed at once by the board).
MatchReferee::Duration ShowMoveTime(const core::PieceMoveResultDto& result) {
    const core::TeamEnum team = result.move.Team();
    // Counts squares by walking from start to end. Three squares give 3 * 200 ms = 600 ms, and a
    // kick adds 450 ms for 1050 ms in all. The bound stops the loop when the end is never met.
    int steps = 0;
    for (int at = result.move.fromPosition;
         at != result.move.toPosition && steps <= core::Board::TOTAL_POSITIONS; ++steps) {
        at = NextWalkPosition(team, at);
    }
    MatchReferee::Duration time = MatchTiming::PIECE_STEP * steps;
    if (result.HasKick()) {
        time += MatchTiming::KICKED_HOME;
    }
    return time;
}

}  // namespace

// The constructor relies on these rules: seat numbers index arrays of four, actor 0 marks an empty
// seat, and a second player on one seat would overwrite the first. Reports the first rule broken.
std::optional<std::string> MatchReferee::CheckSeats(std::span<const Seat> seats) {
    // A room's start asks for two players, but one of them may leave during the countdown:
    // the match then goes on with the one who stayed, as it does after any leave.
    if (seats.empty()) {
        return "a match needs a seated player";
    }
    if (seats.size() > SEAT_COUNT) {
        return fmt::format("a match has at most {} players", SEAT_COUNT);
    }
    std::array<bool, SEAT_COUNT> taken{};
    for (const Seat& seat : seats) {
        if (seat.seat < 0 || seat.seat >= SEAT_COUNT) {
            return fmt::format("player {} has no seat 0..3", seat.actor);
        }
        if (seat.actor <= 0) {
            return fmt::format("seat {} has no player", seat.seat);
        }
        if (taken[static_cast<std::size_t>(seat.seat)]) {
            return fmt::format("seat {} is taken twice", seat.seat);
        }
        taken[static_cast<std::size_t>(seat.seat)] = true;
    }
    return std::nullopt;
}

// Play reads any method other than its first three names as a new turn, so calls are to be
// filtered with this test before they reach it.
bool MatchReferee::IsGameCall(std::string_view method) {
    return method == Protocol::RPC_ROLL_DICE || method == Protocol::RPC_SELECT_GO_PIECE ||
           method == Protocol::RPC_CONTINUE_TURN || method == Protocol::RPC_NEW_TURN;
}

// Fills the seats and builds the board with UNKNOWN for teams nobody plays. The lowest occupied
// seat opens: with players in 1 and 3, firstSeat and turn are both 1. The first throw phase gives
// the bot a wait of 500 + 100 = 600 ms.
MatchReferee::MatchReferee(std::span<const Seat> startSeats, const FairDice::Seed& seed,
                           Duration grace, TimePoint now)
    : seed(seed), commitment(FairDice::Commitment(seed)), grace(grace), started(now) {
    if (const auto why = CheckSeats(startSeats)) {
        throw std::invalid_argument("MatchReferee: " + *why);
    }
    std::array<core::TeamEnum, SEAT_COUNT> teams{};
    teams.fill(core::TeamEnum::UNKNOWN);
    for (const Seat& seat : startSeats) {
        const auto index = static_cast<std::size_t>(seat.seat);
        seats[index].actor = seat.actor;
        seats[index].token = NewToken();
        teams[index] = TeamOf(seat.seat);
    }
    board = core::Board(teams);
    firstSeat = LowestSeat();
    turn = firstSeat;
    EnterPhase(Phase::THROW, MatchTiming::LOOP_START + MatchTiming::OTHER_TURN, now);
}

// ---- seats

int MatchReferee::SeatOf(int actor) const {
    // Empty seats store actor 0, so without this guard a lookup for 0 would find the first empty
    // seat.
    if (actor <= 0) {
        return -1;
    }
    for (int seat = 0; seat < SEAT_COUNT; ++seat) {
        if (seats[static_cast<std::size_t>(seat)].actor == actor) {
            return seat;
        }
    }
    return -1;
}

bool MatchReferee::IsInactive(int actor) const {
    const int seat = SeatOf(actor);
    return seat >= 0 && seats[static_cast<std::size_t>(seat)].inactive;
}

int MatchReferee::LowestSeat() const {
    for (int seat = 0; seat < SEAT_COUNT; ++seat) {
        if (Occupied(seat)) {
            return seat;
        }
    }
    return -1;
}

// Searches the seats after the current one in ring order. With players in 0 and 2 and the turn at
// 2, step 1 finds seat 3 empty and step 2 takes seat 0; that is firstSeat, so the round goes up.
// Step 4 is the current seat itself, so a lone player gets the turn back in a new round.
MatchReferee::TurnChange MatchReferee::NextTurn() const {
    int next = turn;
    for (int step = 1; step <= SEAT_COUNT; ++step) {
        const int seat = (turn + step) % SEAT_COUNT;
        if (Occupied(seat)) {
            next = seat;
            break;
        }
    }
    return {next, next == firstSeat ? round + 1 : round};
}

int MatchReferee::ActorOfToken(std::string_view token) const {
    if (token.empty() || IsEnded()) {
        return 0;
    }
    for (const SeatState& seat : seats) {
        if (seat.actor != 0 && seat.token == token) {
            return seat.actor;
        }
    }
    return 0;
}

std::string MatchReferee::RenewToken(int actor) {
    const int seat = SeatOf(actor);
    if (seat < 0) {
        return {};
    }
    SeatState& state = seats[static_cast<std::size_t>(seat)];
    state.token = NewToken();
    return state.token;
}

// Starts the grace period, or starts it afresh if the player was already inactive. The bot's wait
// still counts from the beginning of the phase: a player who drops 5 s into a move phase with a
// 1650 ms delay has a bot move due at once.
void MatchReferee::SetInactive(int actor, TimePoint now) {
    const int seat = SeatOf(actor);
    if (seat < 0) {
        return;
    }
    SeatState& state = seats[static_cast<std::size_t>(seat)];
    state.inactive = true;
    state.graceEnd = now + grace;
}

void MatchReferee::SetActive(int actor) {
    const int seat = SeatOf(actor);
    if (seat >= 0) {
        seats[static_cast<std::size_t>(seat)].inactive = false;
    }
}

void MatchReferee::End() {
    phase = Phase::ENDED;
}

// ---- requests

MatchReferee::Outcome MatchReferee::Play(int actor, std::string_view method, const json& args,
                                         TimePoint now) {
    // Tests run from the general to the particular: match over, no seat, not on turn, then the
    // arguments, the phase and last the rules. State changes are left to the private method called
    // once they have passed.
    if (IsEnded()) {
        return Refuse(ErrorCode::ILLEGAL_PLAY, "the match is over");
    }
    const int seat = SeatOf(actor);
    if (seat < 0) {
        return Refuse(ErrorCode::NOT_YOUR_TURN, "you hold no seat in this match");
    }
    if (seat != turn) {
        return Refuse(ErrorCode::NOT_YOUR_TURN,
                      fmt::format("seat {} is on turn, not {}", turn, seat));
    }
    const auto wrongMoment = [this](std::string_view call) {
        switch (phase) {
            case Phase::THROW:
                return Refuse(ErrorCode::ILLEGAL_PLAY,
                              fmt::format("{}: the seat is to throw", call));
            case Phase::MOVE:
                return Refuse(ErrorCode::ILLEGAL_PLAY,
                              fmt::format("{}: a move is due for {}", call, dice.ToString()));
            default:
                return Refuse(
                    ErrorCode::ILLEGAL_PLAY,
                    fmt::format("{}: the throw is played; a continue or new turn is due", call));
        }
    };
    if (method == Protocol::RPC_ROLL_DICE) {
        if (!args.empty()) {
            return Refuse(ErrorCode::ILLEGAL_PLAY,
                          "the server throws the dice: RpcRollDice takes no arguments");
        }
        if (phase != Phase::THROW) {
            return wrongMoment("a second throw");
        }
        return Throw(now);
    }
    if (method == Protocol::RPC_SELECT_GO_PIECE) {
        const auto values = net::RpcArgs::Ints(args, 4);
        if (!values) {
            return Refuse(ErrorCode::ILLEGAL_PLAY,
                          "RpcPlayerSelectGoPiece takes [piece, type, from, to] integers");
        }
        if (phase != Phase::MOVE) {
            return wrongMoment("a move");
        }
        const int piece = (*values)[0];
        const int type = (*values)[1];
        // Both numbers must name real enum values before the casts below. The positions need no
        // range test, since AcceptsMove wants the whole move to equal one from the generated
        // lists.
        if (!core::IsValidPiece(piece) || !core::IsValidMovementType(type)) {
            return Refuse(ErrorCode::ILLEGAL_PLAY, "no such piece or kind of move");
        }
        const core::PieceMovementDto move(static_cast<core::PieceEnum>(piece),
                                          static_cast<core::PieceMovementEnum>(type), (*values)[2],
                                          (*values)[3]);
        if (!AcceptsMove(move)) {
            return Refuse(ErrorCode::ILLEGAL_PLAY, fmt::format("the rules refuse {} for {}",
                                                               move.ToString(), dice.ToString()));
        }
        return Move(move, now);
    }
    if (method == Protocol::RPC_CONTINUE_TURN) {
        if (!args.empty()) {
            return Refuse(ErrorCode::ILLEGAL_PLAY, "RpcPlayerContinueTurn takes no arguments");
        }
        if (phase != Phase::TURN_END) {
            return wrongMoment("a continue");
        }
        // The dice split the end of a turn in two: a pair that earns another throw allows a
        // continue and refuses a new turn, and other pairs do the reverse, even when the throw
        // gave no move.
        if (!dice.IsRollAgain()) {
            return Refuse(ErrorCode::ILLEGAL_PLAY,
                          fmt::format("no extra throw for {}", dice.ToString()));
        }
        return ContinueTurn(now);
    }
    // RpcNewTurn
    const auto values = net::RpcArgs::Ints(args, 2);
    if (!values) {
        return Refuse(ErrorCode::ILLEGAL_PLAY, "RpcNewTurn takes [seat, round] integers");
    }
    if (phase != Phase::TURN_END) {
        return wrongMoment("a new turn");
    }
    if (dice.IsRollAgain()) {
        return Refuse(ErrorCode::ILLEGAL_PLAY,
                      fmt::format("{} earns another throw: a continue is due", dice.ToString()));
    }
    // The player must name the seat and round computed here. With seats 0 and 2 occupied,
    // firstSeat 0 and seat 2 on turn in round 3, [0, 4] passes and [0, 3] is refused.
    const TurnChange next = NextTurn();
    if ((*values)[0] != next.seat || (*values)[1] != next.round) {
        return Refuse(ErrorCode::ILLEGAL_PLAY,
                      fmt::format("the turn passes to seat {} in round {}, not seat {} in round {}",
                                  next.seat, next.round, (*values)[0], (*values)[1]));
    }
    return NewTurn(next, now);
}

// `moves` and `throwMoves` are equal after a throw and may part when Leave regenerates `moves`.
// The older list alone does not prove that a move still fits, hence the second question to the
// board.
bool MatchReferee::AcceptsMove(const core::PieceMovementDto& move) const {
    if (std::find(moves.begin(), moves.end(), move) != moves.end()) {
        return true;
    }
    // A move the throw gave before a leaver's pieces left the board: its player may have chosen
    // it then, and the board still takes it.
    return std::find(throwMoves.begin(), throwMoves.end(), move) != throwMoves.end() &&
           board.AcceptsMove(TeamOf(turn), dice.Dice1, dice.Dice2, move);
}

// ---- the rules

void MatchReferee::EnterPhase(Phase next, Duration delay, TimePoint now) {
    phase = next;
    phaseSince = now;
    botDelay = delay;
}

MatchReferee::Outcome MatchReferee::Throw(TimePoint now) {
    Outcome outcome;
    if (throwCount >= MAX_THROWS) {
        End();
        outcome.endReason = Protocol::MATCH_CLOSED;
        return outcome;
    }
    // The index counts from 0 over the whole match and must rise by exactly one per throw, because
    // StateMessage computes the past throws again from the same seed and indices.
    dice = FairDice::Throw(seed, throwCount++);
    throwMoves = board.GenerateAvailableMoves(TeamOf(turn), dice.Dice1, dice.Dice2);
    moves = throwMoves;
    outcome.calls.push_back({Protocol::RPC_ROLL_DICE, DicePair(dice)});
    // A throw without a move skips MOVE, so nobody is asked to choose from an empty list. The bot
    // then waits 1450 + 500 = 1950 ms before it ends the turn, against 1450 + 200 = 1650 ms before
    // a move.
    if (moves.empty()) {
        EnterPhase(Phase::TURN_END, MatchTiming::DICE_ROLL + MatchTiming::MOVE_MADE, now);
    } else {
        EnterPhase(Phase::MOVE, MatchTiming::DICE_ROLL + MatchTiming::BOT_THINK, now);
    }
    return outcome;
}

MatchReferee::Outcome MatchReferee::Move(const core::PieceMovementDto& move, TimePoint now) {
    const std::optional<core::PieceMoveResultDto> result = board.MakeMove(move);
    if (!result) {
        return Refuse(ErrorCode::ILLEGAL_PLAY,
                      fmt::format("the board refuses {}", move.ToString()));
    }
    Outcome outcome;
    outcome.calls.push_back({Protocol::RPC_SELECT_GO_PIECE,
                             json::array({core::ToInt(move.piece), core::ToInt(move.movementType),
                                          move.fromPosition, move.toPosition})});
    // The game's rule: a finishing move that completes the team's ladder ends the match.
    if ((move.IsFinishMove() || move.IsIncreaseFinishOrderMove()) && board.IsWin(move.Team())) {
        End();
        outcome.endReason = Protocol::MATCH_FINISHED;
        return outcome;
    }
    // The next bot call waits until the walk has been shown: four squares without a kick give 4 *
    // 200 + 500 = 1300 ms.
    EnterPhase(Phase::TURN_END, ShowMoveTime(*result) + MatchTiming::MOVE_MADE, now);
    return outcome;
}

MatchReferee::Outcome MatchReferee::ContinueTurn(TimePoint now) {
    ++rollNum;
    EnterPhase(Phase::THROW, MatchTiming::OTHER_TURN, now);
    Outcome outcome;
    outcome.calls.push_back({Protocol::RPC_CONTINUE_TURN, json::array()});
    return outcome;
}

// Takes the seat and round ready made instead of calling NextTurn, because Leave has to compute
// them while the leaver still holds its seat.
MatchReferee::Outcome MatchReferee::NewTurn(TurnChange change, TimePoint now) {
    turn = change.seat;
    round = change.round;
    rollNum = 0;
    EnterPhase(Phase::THROW, MatchTiming::OTHER_TURN, now);
    Outcome outcome;
    outcome.calls.push_back({Protocol::RPC_NEW_TURN, json::array({change.seat, change.round})});
    return outcome;
}

// After removing the pieces and the seat it repairs what depended on them: firstSeat, the turn if
// the leaver held it, and the offered moves if another player is choosing. Once the match has
// ended it produces no calls.
MatchReferee::Outcome MatchReferee::Leave(int actor, TimePoint now) {
    const int seat = SeatOf(actor);
    if (seat < 0) {
        return {};
    }
    const bool heldTurn = seat == turn && !IsEnded();
    // Computed before the seat empties, as every device does: the turn goes to the seat after
    // the leaver's, and the round by the first seat as it was.
    const TurnChange next = NextTurn();
    for (const core::PieceEnum piece : core::EnumUtils::TeamPieces(TeamOf(seat))) {
        if (core::Board::IsValid(board.PositionOfPiece(piece))) {
            board.RemovePieceFromBoard(piece);
        }
    }
    seats[static_cast<std::size_t>(seat)] = SeatState{};
    if (IsEnded()) {
        return {};
    }
    firstSeat = LowestSeat();
    if (firstSeat < 0) {
        End();
        Outcome outcome;
        outcome.endReason = Protocol::MATCH_CLOSED;
        return outcome;
    }
    if (heldTurn) {
        return NewTurn(next, now);
    }
    // The moves offered follow the board: one found before may kick a piece that is gone.
    if (phase == Phase::MOVE) {
        moves = board.GenerateAvailableMoves(TeamOf(turn), dice.Dice1, dice.Dice2);
        // With no move left, staying in MOVE would block the turn, as nothing but a move is
        // accepted there. The dice are kept, so an extra throw they earned still counts.
        if (moves.empty()) {
            EnterPhase(Phase::TURN_END, MatchTiming::MOVE_MADE, now);
        }
    }
    return {};
}

// ---- the bot and the clock

std::optional<MatchReferee::TimePoint> MatchReferee::BotDue() const {
    if (IsEnded() || !Occupied(turn) || !seats[static_cast<std::size_t>(turn)].inactive) {
        return std::nullopt;
    }
    return phaseSince + botDelay;
}

std::optional<MatchReferee::TimePoint> MatchReferee::NextDue() const {
    std::optional<TimePoint> due = BotDue();
    for (const SeatState& seat : seats) {
        if (seat.actor != 0 && seat.inactive && (!due || seat.graceEnd < *due)) {
            due = seat.graceEnd;
        }
    }
    return due;
}

MatchReferee::Outcome MatchReferee::RunDue(TimePoint now) {
    const SeatState* expired = nullptr;
    for (const SeatState& seat : seats) {
        if (seat.actor != 0 && seat.inactive && seat.graceEnd <= now &&
            (expired == nullptr || seat.graceEnd < expired->graceEnd)) {
            expired = &seat;
        }
    }
    const std::optional<TimePoint> bot = BotDue();
    // Due steps run in the order of their times even when the caller wakes late. With a bot call
    // due at 9.5 s, a grace end at 10 s and `now` at 12 s, the bot plays first and the expiry is
    // left for a later call. On a tie the expiry wins.
    if (expired != nullptr && (!bot || expired->graceEnd <= *bot)) {
        // Copied first, because Leave resets the seat that `expired` points to.
        const int actor = expired->actor;
        Outcome outcome = Leave(actor, now);
        outcome.expiredActor = actor;
        return outcome;
    }
    if (bot && *bot <= now) {
        return BotStep(now);
    }
    return {};
}

// Makes one call for the seat on turn. The MOVE case can count on a list with at least one move,
// since Throw and Leave go to TURN_END when there is none.
MatchReferee::Outcome MatchReferee::BotStep(TimePoint now) {
    switch (phase) {
        case Phase::THROW:
            return Throw(now);
        case Phase::MOVE:
            // BestMove undoes every trial move, so the board is as it was.
            return Move(core::BoardEvaluation::BestMove(board, moves), now);
        case Phase::TURN_END:
            return dice.IsRollAgain() ? ContinueTurn(now) : NewTurn(NextTurn(), now);
        case Phase::ENDED:
            break;
    }
    return {};
}

// ---- messages

json MatchReferee::StartMessage(int actor) const {
    // Lists occupied seats only. The message carries the recipient's own token, so it has to be
    // built anew for each player; an actor without a seat gets an empty one.
    json seatList = json::array();
    for (int seat = 0; seat < SEAT_COUNT; ++seat) {
        if (Occupied(seat)) {
            seatList.push_back(
                {{"seat", seat}, {"actor", seats[static_cast<std::size_t>(seat)].actor}});
        }
    }
    const int seat = SeatOf(actor);
    return json{{"op", Protocol::OP_MATCH_START},
                {"commitment", commitment},
                {"seats", std::move(seatList)},
                {"firstSeat", firstSeat},
                {"graceSeconds", std::chrono::duration_cast<std::chrono::seconds>(grace).count()},
                {"rejoinToken", seat >= 0 ? seats[static_cast<std::size_t>(seat)].token : ""}};
}

json MatchReferee::StateMessage(int actor, TimePoint now) const {
    json seatList = json::array();
    json positions = json::array();
    for (int seat = 0; seat < SEAT_COUNT; ++seat) {
        const SeatState& state = seats[static_cast<std::size_t>(seat)];
        if (state.actor != 0) {
            json entry = {{"seat", seat}, {"actor", state.actor}};
            if (state.inactive) {
                entry["inactive"] = true;
            }
            seatList.push_back(std::move(entry));
        }
        json team = json::array();
        for (const core::PieceEnum piece : core::EnumUtils::TeamPieces(TeamOf(seat))) {
            team.push_back(board.PositionOfPiece(piece));
        }
        positions.push_back(std::move(team));
    }
    json throws = json::array();
    // Past throws are not stored; seed and index give the same pairs again, from 0 to throwCount -
    // 1.
    for (std::uint64_t i = 0; i < throwCount; ++i) {
        throws.push_back(DicePair(FairDice::Throw(seed, i)));
    }
    std::string_view phaseName = Protocol::PHASE_THROW;
    if (phase == Phase::MOVE) {
        phaseName = Protocol::PHASE_MOVE;
    } else if (phase == Phase::TURN_END) {
        phaseName = Protocol::PHASE_TURN_END;
    }
    const int seat = SeatOf(actor);
    json state = {{"op", Protocol::OP_MATCH_STATE},
                  {"commitment", commitment},
                  {"seats", std::move(seatList)},
                  {"firstSeat", firstSeat},
                  {"turn", turn},
                  {"round", round},
                  {"rollNum", rollNum},
                  {"matchSeconds", std::chrono::duration<double>(now - started).count()},
                  {"phase", phaseName},
                  {"board", std::move(positions)},
                  {"throws", std::move(throws)},
                  {"graceSeconds", std::chrono::duration_cast<std::chrono::seconds>(grace).count()},
                  {"rejoinToken", seat >= 0 ? seats[static_cast<std::size_t>(seat)].token : ""}};
    // In the throw phase `dice` still holds the pair of an earlier throw, or none yet, so it is
    // sent just in the two phases that follow a throw.
    if (phase == Phase::MOVE || phase == Phase::TURN_END) {
        state["dice"] = DicePair(dice);
    }
    return state;
}

json MatchReferee::EndMessage(std::string_view reason) const {
    // The start and state messages carry the commitment alone; the seed goes out here, when the
    // match is over. Sent earlier, it would let a player compute the throws still to come.
    return json{{"op", Protocol::OP_MATCH_END},
                {"seed", SeedHex()},
                {"throws", throwCount},
                {"reason", reason}};
}

}  // namespace gallop::server
