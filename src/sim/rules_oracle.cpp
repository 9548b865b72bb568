/*
 * Answers a JSON question about a board position with one line of JSON. Parse checks the input and
 * fills a Question, Solve puts it on a Board and asks the game's own rules, and Answer turns the
 * result or an exception into text. The readers run in a fixed order, because the team check looks
 * at the cells that the board reader stored. Refusals travel as BadInput, whose message reaches
 * the caller unchanged, while other exceptions are marked as internal errors.
 */
#include "sim/rules_oracle.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "core/board.h"
#include "core/board_evaluation.h"
#include "core/enum_utils.h"

namespace gallop::sim {
namespace {

using core::Board;
using core::TeamEnum;
using Json = nlohmann::ordered_json;

// A question the oracle refuses, with the reason shown to the caller.
class BadInput : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Filled by the three readers in turn; the rules see it after they have all accepted the input. A
// cell holds 0 when empty, else a piece number from 1 to 16.
struct Question {
    std::array<int, Board::TOTAL_POSITIONS> cells{};
    std::vector<TeamEnum> playTeams;
    TeamEnum team = TeamEnum::UNKNOWN;
    int dice1 = 0;
    int dice2 = 0;
};

// The caller's label goes into the message, so a refusal names the exact element, such as
// "board"[12].
int ReadInt(const Json& value, const std::string& what) {
    // The test is on the JSON type: 3.0 and "3" are both refused.
    if (!value.is_number_integer()) {
        throw BadInput(fmt::format("{} must be an integer", what));
    }
    const auto number = value.get<std::int64_t>();
    // Checked at 64 bits before narrowing, so 4294967297 is refused instead of turning into 1.
    if (number < INT32_MIN || number > INT32_MAX) {
        throw BadInput(fmt::format("{} is out of range", what));
    }
    return static_cast<int>(number);
}

// The result refers into the input, so it must not outlive it. A key that is present with a null
// value is found here and refused later by the caller's type check.
const Json& Field(const Json& input, const char* name) {
    const auto it = input.find(name);
    if (it == input.end()) {
        throw BadInput(fmt::format("missing \"{}\"", name));
    }
    return *it;
}

// Meant for yard and ladder cells alone, since whatever is not a yard cell is described as a
// ladder cell; both callers test the kind of cell first.
std::string Where(int cell) {
    if (Board::IsHomePosition(cell)) {
        return fmt::format("yard cell {}", cell);
    }
    return fmt::format("ladder cell {} of team {}", cell,
                       core::ToInt(Board::TeamAreaOfPosition(cell)));
}

void ReadBoard(const Json& input, Question& question) {
    const Json& board = Field(input, "board");
    if (!board.is_array()) {
        throw BadInput("\"board\" must be an array of 96 integers");
    }
    // The size must be settled before the loop, which indexes the array without further checks.
    if (board.size() != Board::TOTAL_POSITIONS) {
        throw BadInput(fmt::format("\"board\" has {} cells, expected 96", board.size()));
    }
    // Maps a piece number to the cell where it was met, with -1 for not yet. There are 17 entries
    // so that 1 to 16 index directly; entry 0 stays unused, as empty cells are skipped first.
    std::array<int, 17> seenAt{};
    seenAt.fill(-1);
    for (int cell = 0; cell < Board::TOTAL_POSITIONS; ++cell) {
        const int piece =
            ReadInt(board[static_cast<std::size_t>(cell)], fmt::format("\"board\"[{}]", cell));
        if (piece < 0 || piece > 16) {
            throw BadInput(fmt::format("\"board\"[{}] = {} is not a piece (0..16)", cell, piece));
        }
        question.cells[static_cast<std::size_t>(cell)] = piece;
        if (piece == 0) {
            continue;
        }
        // Once piece 5 is recorded at cell 20, a second 5 at cell 40 finds 20 here, and the
        // message can name both cells.
        if (seenAt[static_cast<std::size_t>(piece)] >= 0) {
            throw BadInput(fmt::format("piece {} stands twice, on cells {} and {}", piece,
                                       seenAt[static_cast<std::size_t>(piece)], cell));
        }
        seenAt[static_cast<std::size_t>(piece)] = cell;
        // A piece in the yard has its own cell there, and only its team climbs its ladder; a
        // board that breaks this would let a kick overwrite another piece.
        const auto pieceEnum = static_cast<core::PieceEnum>(piece);
        if (Board::IsHomePosition(cell) && Board::HomePositionOfPiece(pieceEnum) != cell) {
            throw BadInput(fmt::format("piece {} cannot stand on {}: its yard cell is {}", piece,
                                       Where(cell), Board::HomePositionOfPiece(pieceEnum)));
        }
        if (Board::IsFinishPosition(cell) &&
            Board::TeamAreaOfPosition(cell) != core::EnumUtils::TeamOfPiece(piece)) {
            throw BadInput(fmt::format("piece {} cannot stand on {}", piece, Where(cell)));
        }
    }
}

// Must follow ReadBoard, since its last loop checks the stored cells against the playing teams; on
// a board not yet read they would all be 0 and pass.
void ReadTeams(const Json& input, Question& question) {
    const auto it = input.find("playTeams");
    if (it == input.end()) {
        // An absent list means that all four teams play; an empty list is refused instead.
        question.playTeams = {TeamEnum::RED, TeamEnum::BLUE, TeamEnum::YELLOW, TeamEnum::GREEN};
    } else {
        if (!it->is_array() || it->empty() || it->size() > 4) {
            throw BadInput("\"playTeams\" must be an array of one to four teams (1..4)");
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            const int team = ReadInt((*it)[i], fmt::format("\"playTeams\"[{}]", i));
            if (team < 1 || team > 4) {
                throw BadInput(fmt::format("\"playTeams\"[{}] = {} is not a team (1..4)", i, team));
            }
            const auto teamEnum = static_cast<TeamEnum>(team);
            for (const TeamEnum seen : question.playTeams) {
                if (seen == teamEnum) {
                    throw BadInput(fmt::format("team {} is listed twice in \"playTeams\"", team));
                }
            }
            // The listed order is kept and is the order in which the board receives the teams.
            question.playTeams.push_back(teamEnum);
        }
    }
    const int team = ReadInt(Field(input, "team"), "\"team\"");
    if (team < 1 || team > 4) {
        throw BadInput(fmt::format("\"team\" = {} is not a team (1..4)", team));
    }
    question.team = static_cast<TeamEnum>(team);
    const auto playing = [&](TeamEnum t) {
        return std::find(question.playTeams.begin(), question.playTeams.end(), t) !=
               question.playTeams.end();
    };
    if (!playing(question.team)) {
        throw BadInput(fmt::format("\"team\" = {} is not in \"playTeams\"", team));
    }
    // Keeps pieces of absent teams off the board: with playTeams [1, 3], a piece of team 2 is
    // refused wherever it stands.
    for (int cell = 0; cell < Board::TOTAL_POSITIONS; ++cell) {
        const int piece = question.cells[static_cast<std::size_t>(cell)];
        if (piece != 0 && !playing(core::EnumUtils::TeamOfPiece(piece))) {
            throw BadInput(
                fmt::format("piece {} on cell {} belongs to team {}, which is not in "
                            "\"playTeams\"",
                            piece, cell, core::ToInt(core::EnumUtils::TeamOfPiece(piece))));
        }
    }
}

void ReadDice(const Json& input, Question& question) {
    const Json& dice = Field(input, "dice");
    if (!dice.is_array() || dice.size() != 2) {
        throw BadInput("\"dice\" must be an array of two dice (1..6)");
    }
    question.dice1 = ReadInt(dice[0], "\"dice\"[0]");
    question.dice2 = ReadInt(dice[1], "\"dice\"[1]");
    // Both dice have been read by now, so a wrong type in either is reported before a wrong value.
    for (const int die : {question.dice1, question.dice2}) {
        if (die < 1 || die > 6) {
            throw BadInput(fmt::format("die value {} is outside 1..6", die));
        }
    }
}

Question Parse(std::string_view line) {
    Json input;
    try {
        input = Json::parse(line);
    } catch (const Json::parse_error& error) {
        // The parser's own message is passed on, and it can quote bytes of the line; Answer's
        // output settings allow for that.
        throw BadInput(fmt::format("not valid JSON: {}", error.what()));
    }
    if (!input.is_object()) {
        throw BadInput("a question must be a JSON object");
    }
    Question question;
    ReadBoard(input, question);
    ReadTeams(input, question);
    ReadDice(input, question);
    return question;
}

// A move becomes four plain numbers whose order is part of the output format.
Json MoveJson(const core::PieceMovementDto& move) {
    return Json::array({core::ToInt(move.piece), core::ToInt(move.movementType), move.fromPosition,
                        move.toPosition});
}

// Expects a Question that passed the readers. It applies the best move to a copy, so the
// evaluation, scores, wins, order and expected moves describe the position that was asked about.
Json Solve(const Question& question) {
    Board board(question.playTeams);
    board.SetBoardPositions(question.cells);

    const core::MoveList moves =
        board.GenerateAvailableMoves(question.team, question.dice1, question.dice2);
    Json out;
    out["moves"] = Json::array();
    for (const auto& move : moves) {
        out["moves"].push_back(MoveJson(move));
    }
    // BestMove is asked just when there is a move to choose from. Both keys are written as null
    // otherwise, so an answer has the same keys either way.
    if (moves.empty()) {
        out["best"] = nullptr;
        out["after"] = nullptr;
    } else {
        const auto best = core::BoardEvaluation::BestMove(board, moves);
        out["best"] = MoveJson(best);
        // Working on the clone is what keeps the calls on board below independent of the chosen
        // move.
        Board after = board.Clone();
        after.MakeMove(best);
        out["after"] = after.Positions();
    }
    // Fixes the order of the eval, score and win arrays: index 0 is red and index 3 green,
    // whatever playTeams says, and teams that do not play get a value too.
    constexpr std::array<TeamEnum, 4> TEAMS = {TeamEnum::RED, TeamEnum::BLUE, TeamEnum::YELLOW,
                                               TeamEnum::GREEN};
    Json eval = Json::array();
    Json score = Json::array();
    Json win = Json::array();
    for (const TeamEnum team : TEAMS) {
        eval.push_back(core::BoardEvaluation::EvaluateBoard(board, team));
        score.push_back(board.CountTeamScore(team));
        win.push_back(board.IsWin(team));
    }
    out["eval"] = eval;
    out["score"] = score;
    out["win"] = win;
    // Unlike the arrays above, this one lists team numbers in ranked order.
    Json order = Json::array();
    for (const TeamEnum team : board.PlayTeamsOrder()) {
        order.push_back(core::ToInt(team));
    }
    out["order"] = order;
    out["expected"] = board.FindExpectedMoves(question.team);
    return out;
}

}  // namespace

std::string RulesOracle::Answer(std::string_view line) const {
    try {
        // An indent of -1 keeps the answer on one line, which the line protocol depends on. The
        // replace handler substitutes invalid UTF-8; the default one would throw, and from a catch
        // block below that would leave Answer.
        return Solve(Parse(line)).dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (const BadInput& error) {
        return Json{{"error", error.what()}}.dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (const std::exception& error) {
        // Validation should leave nothing for the rules to refuse; say so rather than die.
        return Json{{"error", fmt::format("internal error: {}", error.what())}}.dump(
            -1, ' ', false, Json::error_handler_t::replace);
    }
}

void RulesOracle::Run(std::istream& in, std::ostream& out) const {
    std::string line;
    // A blank line is answered too, with a parse error, so replies stay in step with the lines
    // read. A last line without a line break still counts.
    while (std::getline(in, line)) {
        // getline removes just the '\n', so a '\r' from Windows line ends is dropped here.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        out << Answer(line) << '\n' << std::flush;
    }
}

}  // namespace gallop::sim
