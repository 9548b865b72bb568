/*
 * Makes, reads and formats room codes, working only from the arguments and the class's alphabet
 * and length.
 */
#include "rooms/room_code.h"

namespace gallop::rooms {

std::string RoomCode::Generate(std::mt19937& random) {
    // Both bounds are inclusive, hence the minus one: 32 characters give indices 0 to 31.
    std::uniform_int_distribution<std::size_t> pick(0, ALPHABET.size() - 1);
    std::string code;
    for (std::size_t i = 0; i < LENGTH; ++i) {
        code.push_back(ALPHABET[pick(random)]);
    }
    return code;
}

RoomCode::Typed RoomCode::Read(std::string_view typed) {
    std::string code;
    for (const char c : typed) {
        if (c == ' ' || c == '-' || c == '\t') {
            continue;
        }
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        if (ALPHABET.find(upper) == std::string_view::npos) {
            // The first bad character ends the reading, so it outranks a wrong length: "O" alone
            // is BAD_CHARACTER, not TOO_SHORT.
            return {.code = {}, .problem = Problem::BAD_CHARACTER};
        }
        code.push_back(upper);
    }
    if (code.empty()) {
        return {.code = {}, .problem = Problem::EMPTY};
    }
    if (code.size() < LENGTH) {
        return {.code = {}, .problem = Problem::TOO_SHORT};
    }
    if (code.size() > LENGTH) {
        return {.code = {}, .problem = Problem::TOO_LONG};
    }
    return {.code = std::move(code), .problem = Problem::NONE};
}

std::string RoomCode::Grouped(std::string_view code) {
    // Six characters split 3 and 3; an odd length gives the second group the extra one.
    const std::size_t half = code.size() / 2;
    return std::string(code.substr(0, half)) + " " + std::string(code.substr(half));
}

}  // namespace gallop::rooms
