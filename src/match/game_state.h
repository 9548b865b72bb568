#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/team_enum.h"
#include "match/game_data.h"
#include "match/game_player.h"
#include "match/player_data.h"

namespace gallop::match {

class IGameEvents;
class IGameUIEvents;

// The running match: one player per occupied seat, whose turn it is, the round and roll
// counters and the elapsed time. Also the one place where a turn passes, so the game loop and
// the simulator count turns and rounds alike.
class GameState {
  public:
    static constexpr std::string_view LOG_TAG = "GameState";

    // The seat and round a turn passes to.
    struct TurnChange {
        int seat = 0;
        int round = 1;
        friend bool operator==(const TurnChange&, const TurnChange&) = default;
    };

  private:
    struct Invokers;

  public:
    // One side's binding as its invoker: the field points at the side while the binding
    // lives, and a binding ends only its own setting, never a later one (binding again hands
    // the field over). Safe to outlive the state.
    class InvokerRegistration {
      public:
        InvokerRegistration() = default;
        InvokerRegistration(InvokerRegistration&& other) noexcept;
        InvokerRegistration& operator=(InvokerRegistration&& other) noexcept;
        InvokerRegistration(const InvokerRegistration&) = delete;
        InvokerRegistration& operator=(const InvokerRegistration&) = delete;
        ~InvokerRegistration() { Unbind(); }

        // Clears the field if it is still this binding's.
        void Unbind();
        bool IsBound() const;

      private:
        friend class GameState;
        enum class Side { GAME_UI, GAME_MANAGER };
        InvokerRegistration(std::weak_ptr<Invokers> invokers, Side side, std::uint64_t id)
            : invokers(std::move(invokers)), side(side), id(id) {}

        std::weak_ptr<Invokers> invokers;
        Side side = Side::GAME_UI;
        std::uint64_t id = 0;
    };

    GameState() = default;
    // The match is one object that both sides point at; a copy would share their bindings.
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // The two sides of the match that call each other, each set while its binding lives.
    [[nodiscard]] InvokerRegistration BindGameUI(IGameEvents& gameUI);
    [[nodiscard]] InvokerRegistration BindGameManager(IGameUIEvents& gameManager);
    // The in-game UI, or null while none is bound.
    IGameEvents* GameUIManagerInvoker() const;
    // The game loop, or null while none is bound.
    IGameUIEvents* GameManagerInvoker() const;

    int FirstTurnPlayerIndex = 0;
    int GameCount = 1;
    int CurrentPlayerTurn = 0;
    int RoundNum = 1;
    int RollNum = 0;  // extra throws already granted in the current turn
    // Turns started so far, never reset: a wait that began in one turn can tell that another
    // has started since, even when that one is in the same phase.
    std::uint64_t TurnCount = 0;
    float DurationSeconds = 0.0f;
    std::shared_ptr<GamePlayer> FirstLocalPlayer;
    std::vector<std::shared_ptr<GamePlayer>> Players;  // none for an empty seat or a leaver

    void InitGamePlayers(std::span<const PlayerData> playersData);
    void InitGameData();
    void InitGameData(const GameData& customGameData);
    void InitGameData(int currentPlayerTurn, int gameRoundNum, float durationSecs);
    void ResetGameData();

    // May be none.
    std::shared_ptr<GamePlayer> CurrentPlayer() const;
    // Throws std::out_of_range for a team without a seat.
    std::shared_ptr<GamePlayer> Player(core::TeamEnum team) const;

    int FindFirstJoinedPlayerIndex() const;
    int FindNextPlayerIndex() const;
    void RemovePlayerFromGame(int playerIndex);
    bool IsLocalPlayerTurn() const;
    bool IsLocalPlayer(core::TeamEnum team) const;

    // The teams of the seats in seat order, UNKNOWN for an empty seat: what the board is built
    // from.
    std::vector<core::TeamEnum> SeatTeams() const;

    // Turn bookkeeping. The next turn goes to the next occupied seat; the round goes up exactly
    // when that seat is the first-turn seat.
    TurnChange NextTurn() const;
    // A new turn: the seat and round it was sent with, no extra throw yet; TurnCount goes up.
    void StartTurn(int seat, int round);
    // An extra throw within the turn (after a double or a one-and-six).
    void ContinueTurn() { ++RollNum; }

    void printInfo() const;

  private:
    struct Invokers {
        IGameEvents* gameUI = nullptr;
        IGameUIEvents* gameManager = nullptr;
        std::uint64_t gameUIBinding = 0;
        std::uint64_t gameManagerBinding = 0;
        std::uint64_t nextBinding = 1;
    };

    std::shared_ptr<Invokers> invokers = std::make_shared<Invokers>();
};

}  // namespace gallop::match
