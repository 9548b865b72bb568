#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/board.h"
#include "core/dice_data.h"
#include "core/move_list.h"
#include "core/piece_movement_dto.h"
#include "core/team_enum.h"
#include "match/player_type_enum.h"

namespace gallop::match {

// One occupied seat of the running match.
class GamePlayer {
  public:
    // Receives what the player does; the game manager.
    class IPlayerActionListener {
      public:
        virtual ~IPlayerActionListener() = default;
        virtual void OnPlayerRollDice(int diceResult1, int diceResult2) = 0;
        virtual void OnPlayerMakeMove(const core::PieceMovementDto& pieceMovement) = 0;
    };

  private:
    struct Listener;

  public:
    // The listener's hold on the player: set while it lives, and ending only its own setting,
    // never a later one. The players stay in the match state after the game scene goes, so
    // they must not keep pointing at its game manager. Safe to outlive the player.
    class ListenerRegistration {
      public:
        ListenerRegistration() = default;
        ListenerRegistration(ListenerRegistration&& other) noexcept;
        ListenerRegistration& operator=(ListenerRegistration&& other) noexcept;
        ListenerRegistration(const ListenerRegistration&) = delete;
        ListenerRegistration& operator=(const ListenerRegistration&) = delete;
        ~ListenerRegistration() { Unregister(); }

        void Unregister();
        bool IsRegistered() const;

      private:
        friend class GamePlayer;
        ListenerRegistration(std::weak_ptr<Listener> listener, std::uint64_t id)
            : listener(std::move(listener)), id(id) {}

        std::weak_ptr<Listener> listener;
        std::uint64_t id = 0;
    };

    GamePlayer(int playerIndex, core::TeamEnum team, PlayerTypeEnum type);
    // A copy would share the listener's registration.
    GamePlayer(const GamePlayer&) = delete;
    GamePlayer& operator=(const GamePlayer&) = delete;

    int playerIndex;
    core::TeamEnum team;
    PlayerTypeEnum type;
    std::uint8_t IdleCount = 0;  // this local human's consecutive throws without a move
    int KickingCount = 0;        // opponents this player kicked in the current game
    int KickedCount = 0;         // times this player's pieces were kicked

    [[nodiscard]] ListenerRegistration RegisterListener(IPlayerActionListener& listener);
    // The listener, or null while none is registered.
    IPlayerActionListener* playerActionListener() const;
    // Both do nothing without a listener.
    void RollDice(const core::DiceData& expectResult);
    void MakeMove(const core::PieceMovementDto& pieceMovement);

    bool IsLocalPlayer() const { return type == PlayerTypeEnum::LOCAL_PLAYER; }
    core::PieceMovementDto FindBestMove(core::Board& board,
                                        const core::MoveList& availableMoves) const;
    void ResetRuntimeValues();

    // "0: RED, LOCAL_PLAYER"
    std::string ToString() const;

  private:
    struct Listener {
        IPlayerActionListener* target = nullptr;
        std::uint64_t registration = 0;
        std::uint64_t nextRegistration = 1;
    };

    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

}  // namespace gallop::match
