/*
 * Passes a seat's throws and moves on to whoever listens, and hands out the registration objects
 * that decide how long the listening lasts. Player and registration share one small block: the
 * player holds it, while the registration only watches it through a weak pointer. Registering
 * draws a fresh id, and the id stored in the block tells which registration is current.
 */
#include "match/game_player.h"

#include <fmt/format.h>

#include <utility>

#include "core/board_evaluation.h"

namespace gallop::match {

GamePlayer::ListenerRegistration::ListenerRegistration(ListenerRegistration&& other) noexcept
    : listener(std::move(other.listener)), id(std::exchange(other.id, 0)) {}

GamePlayer::ListenerRegistration& GamePlayer::ListenerRegistration::operator=(
    ListenerRegistration&& other) noexcept {
    if (this != &other) {
        // Ends the registration held so far before its id is overwritten; otherwise the player
        // would keep the old target with nothing left to clear it.
        Unregister();
        listener = std::move(other.listener);
        id = std::exchange(other.id, 0);
    }
    return *this;
}

void GamePlayer::ListenerRegistration::Unregister() {
    // If A registers with id 1 and then B with id 2, the block holds 2, so ending A matches
    // nothing and B stays set.
    if (const auto locked = listener.lock(); locked && locked->registration == id) {
        locked->target = nullptr;
        locked->registration = 0;
    }
    listener.reset();
    id = 0;
}

bool GamePlayer::ListenerRegistration::IsRegistered() const {
    const auto locked = listener.lock();
    return locked && id != 0 && locked->registration == id;
}

GamePlayer::GamePlayer(int playerIndex, core::TeamEnum team, PlayerTypeEnum type)
    : playerIndex(playerIndex), team(team), type(type) {}

GamePlayer::ListenerRegistration GamePlayer::RegisterListener(IPlayerActionListener& target) {
    // Ids start at 1, so 0 can stand for no registration.
    const std::uint64_t id = listener->nextRegistration++;
    listener->target = &target;
    listener->registration = id;
    return ListenerRegistration(listener, id);
}

GamePlayer::IPlayerActionListener* GamePlayer::playerActionListener() const {
    return listener->target;
}

void GamePlayer::RollDice(const core::DiceData& expectResult) {
    if (IPlayerActionListener* target = listener->target) {
        target->OnPlayerRollDice(expectResult.Dice1, expectResult.Dice2);
    }
}

void GamePlayer::MakeMove(const core::PieceMovementDto& pieceMovement) {
    if (IPlayerActionListener* target = listener->target) {
        target->OnPlayerMakeMove(pieceMovement);
    }
}

core::PieceMovementDto GamePlayer::FindBestMove(core::Board& board,
                                                const core::MoveList& availableMoves) const {
    return core::BoardEvaluation::BestMove(board, availableMoves);
}

void GamePlayer::ResetRuntimeValues() {
    IdleCount = 0;
    KickingCount = 0;
    KickedCount = 0;
}

std::string GamePlayer::ToString() const {
    return fmt::format("{0}: {1}, {2}", playerIndex, core::ToString(team), match::ToString(type));
}

}  // namespace gallop::match
