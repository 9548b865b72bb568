#pragma once

#include <random>
#include <string>
#include <string_view>

namespace gallop::rooms {

// The code of a private room: its name in the room service, short and made of letters and
// digits that are hard to confuse when read aloud or copied by hand (no O/0, no I/1).
class RoomCode {
  public:
    static constexpr std::string_view ALPHABET = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    static constexpr std::size_t LENGTH = 6;

    // What a typed code needs before it can be asked for.
    enum class Problem { NONE, EMPTY, BAD_CHARACTER, TOO_SHORT, TOO_LONG };

    struct Typed {
        // Upper case, spaces left out; set only when problem is NONE.
        std::string code;
        Problem problem = Problem::NONE;
    };

    static std::string Generate(std::mt19937& random);
    // Reads what a player typed: any case, spaces (and the dash of the shown grouping) left
    // out; any character outside the alphabet is refused.
    static Typed Read(std::string_view typed);
    // The code as shown: two groups of three, "K7P 3QX".
    static std::string Grouped(std::string_view code);
};

}  // namespace gallop::rooms
