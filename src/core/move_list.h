#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>

#include "core/piece_movement_dto.h"

namespace gallop::core {

// The legal moves of one throw. Each of a team's four pieces occurs at most once, so the list
// never holds more than four moves and lives on the stack: generating moves allocates nothing.
class MoveList {
  public:
    static constexpr std::size_t CAPACITY = 4;

    MoveList() = default;
    MoveList(std::initializer_list<PieceMovementDto> moves) {
        for (const auto& move : moves) {
            push_back(move);
        }
    }

    void push_back(const PieceMovementDto& move) {
        if (count == CAPACITY) {
            throw std::length_error("MoveList: more than four moves for one throw");
        }
        moves[count++] = move;
    }
    void clear() { count = 0; }

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }

    const PieceMovementDto& operator[](std::size_t index) const { return at(index); }
    const PieceMovementDto& at(std::size_t index) const {
        if (index >= count) {
            throw std::out_of_range("MoveList: index outside the list");
        }
        return moves[index];
    }
    const PieceMovementDto& front() const { return at(0); }

    const PieceMovementDto* begin() const { return moves.data(); }
    const PieceMovementDto* end() const { return moves.data() + count; }

    friend bool operator==(const MoveList& a, const MoveList& b) {
        if (a.count != b.count) {
            return false;
        }
        for (std::size_t i = 0; i < a.count; ++i) {
            if (!(a.moves[i] == b.moves[i])) {
                return false;
            }
        }
        return true;
    }

  private:
    std::array<PieceMovementDto, CAPACITY> moves{};
    std::size_t count = 0;
};

}  // namespace gallop::core
