#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/board.h"
#include "core/dice_data.h"
#include "core/move_list.h"
#include "net/fair_dice.h"
#include "net/protocol.h"

namespace gallop::server {

// The rules of one online match, held by the server for its room: the board, the seats, the
// turn, the dice. Players send requests; only what the rules give reaches anyone, as the
// referee's own calls. It plays a dropped player's seat as the game's bot would, at the game's
// pace, until the player rejoins or its grace period ends. It knows actors, not connections:
// the room service sends what it returns (docs/protocol.md, "Refereed matches").
class MatchReferee {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::steady_clock::duration;

    static constexpr int SEAT_COUNT = 4;
    // A match is ended ("closed") when it reaches this many throws: it bounds what a rejoin's
    // state carries. Real matches take a few hundred.
    static constexpr std::uint64_t MAX_THROWS = 10000;

    struct Seat {
        int seat = 0;
        int actor = 0;
    };
    enum class Phase { THROW, MOVE, TURN_END, ENDED };
    // A game call the referee sends to every player.
    struct Call {
        std::string_view method;
        nlohmann::json args;
    };
    struct TurnChange {
        int seat = 0;
        int round = 0;
    };
    struct Refusal {
        net::ErrorCode code;
        std::string message;
    };
    // What one request or one due step produced, in the order it is to be sent.
    struct Outcome {
        std::optional<Refusal> refusal;
        std::vector<Call> calls;
        // Set when the match has just ended: "finished" or "closed".
        std::optional<std::string_view> endReason;
        // A dropped player whose grace period ran out: it now leaves the room, after `calls`.
        int expiredActor = 0;
    };

    // Why these seats cannot start a match (seats 0..3, all different, at least one), or
    // nothing when they can.
    static std::optional<std::string> CheckSeats(std::span<const Seat> seats);
    // One of the four calls the referee judges.
    static bool IsGameCall(std::string_view method);

    // Seats must pass CheckSeats (std::invalid_argument otherwise).
    MatchReferee(std::span<const Seat> seats, const net::FairDice::Seed& seed, Duration grace,
                 TimePoint now);

    // A game call from `actor`; `args` is the call's argument array.
    Outcome Play(int actor, std::string_view method, const nlohmann::json& args, TimePoint now);
    // The player left for good (left, kicked, its grace over): its team leaves the board, and
    // a turn it held passes to the next seat.
    Outcome Leave(int actor, TimePoint now);
    // The player's connection dropped: the referee plays the seat until SetActive.
    void SetInactive(int actor, TimePoint now);
    void SetActive(int actor);
    // Ends the match; the referee refuses every call afterwards.
    void End();

    // When the next bot call or grace expiry is due, if any.
    std::optional<TimePoint> NextDue() const;
    // Runs one step that is due by `now` (nothing when none is).
    Outcome RunDue(TimePoint now);

    bool HasSeat(int actor) const { return SeatOf(actor) >= 0; }
    bool IsInactive(int actor) const;
    bool IsEnded() const { return phase == Phase::ENDED; }
    // The seat's actor for a rejoin token still good, else 0.
    int ActorOfToken(std::string_view token) const;
    // A fresh token for the player; the one it had is spent.
    std::string RenewToken(int actor);

    // The messages of docs/protocol.md, for one recipient where they carry its token.
    nlohmann::json StartMessage(int actor) const;
    nlohmann::json StateMessage(int actor, TimePoint now) const;
    nlohmann::json EndMessage(std::string_view reason) const;

    int Turn() const { return turn; }
    int Round() const { return round; }
    int RollNum() const { return rollNum; }
    int FirstSeat() const { return firstSeat; }
    Phase CurrentPhase() const { return phase; }
    core::DiceData Dice() const { return dice; }
    // The moves the rules give for the throw on the board as it stands, while a move is due.
    const core::MoveList& Moves() const { return moves; }
    // What the turn rules give when the turn passes: the next occupied seat after the current
    // one, and the round, one up when that seat is the first.
    TurnChange NextTurn() const;
    const core::Board& Board() const { return board; }
    std::uint64_t ThrowCount() const { return throwCount; }
    const std::string& Commitment() const { return commitment; }
    std::string SeedHex() const { return net::FairDice::Hex(seed); }
    // The view id of the referee's own calls: the one the players' game calls use.
    std::int64_t View() const { return view; }
    void SetView(std::int64_t id) { view = id; }

  private:
    struct SeatState {
        int actor = 0;
        bool inactive = false;
        TimePoint graceEnd;
        std::string token;
    };
    int SeatOf(int actor) const;
    bool Occupied(int seat) const { return seats[static_cast<std::size_t>(seat)].actor != 0; }
    static core::TeamEnum TeamOf(int seat) { return static_cast<core::TeamEnum>(seat + 1); }
    int LowestSeat() const;
    void EnterPhase(Phase next, Duration botDelay, TimePoint now);
    std::optional<TimePoint> BotDue() const;

    Outcome Throw(TimePoint now);
    Outcome Move(const core::PieceMovementDto& move, TimePoint now);
    Outcome ContinueTurn(TimePoint now);
    Outcome NewTurn(TurnChange change, TimePoint now);
    Outcome BotStep(TimePoint now);
    bool AcceptsMove(const core::PieceMovementDto& move) const;

    std::array<SeatState, SEAT_COUNT> seats;
    core::Board board;
    net::FairDice::Seed seed;
    std::string commitment;
    Duration grace;
    TimePoint started;
    int firstSeat = 0;
    int turn = 0;
    int round = 1;
    int rollNum = 0;
    Phase phase = Phase::THROW;
    // When the phase began and how long the game's bot would wait in it.
    TimePoint phaseSince;
    Duration botDelay{};
    core::DiceData dice;
    // The moves the rules gave for the throw, and those they give now (a leaver's pieces may
    // have gone from the board since).
    core::MoveList throwMoves;
    core::MoveList moves;
    std::uint64_t throwCount = 0;
    std::int64_t view = net::Protocol::GAME_VIEW_ID;
};

}  // namespace gallop::server
