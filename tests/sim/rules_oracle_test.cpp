/*
 * Puts questions to the rules oracle as JSON text and checks the answers it gives back as text:
 * full answers, refusals, a stream of lines, and the examples in the documentation. Most tests
 * start from a valid question made by Question, change one field if needed, and parse what Answer
 * returns. A bad question comes back as an object with an "error" key instead of an exception, so
 * the tests look for that key. Run applies the same exchange to a stream, one answer line for each
 * question line.
 */
#include "sim/rules_oracle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "core/board.h"
#include "core/board_evaluation.h"
#include "support/board_fixtures.h"

namespace gallop::sim {
namespace {

using nlohmann::json;
using enum core::PieceEnum;

// Uses a new oracle each time, so no question can lean on an earlier one. An answer that isn't
// valid JSON makes the parse throw and fails the test.
json Ask(const json& question) {
    return json::parse(RulesOracle().Answer(question.dump()));
}

// Leaves out "playTeams", in which case the oracle takes all four teams as playing.
json Question(const core::Board& board, int team, int d1, int d2) {
    return {{"board", board.Positions()}, {"team", team}, {"dice", {d1, d2}}};
}

TEST(RulesOracleTest, AnswersEveryQueryOfAPosition) {
    const core::Board board =
        core::testing::MakeBoard({{R1, 50}}, {core::TeamEnum::RED, core::TeamEnum::BLUE});
    json question = Question(board, 1, 6, 6);
    // The board holds the pieces of two teams only, so they are named here; this is also what
    // makes "order" below [1,2] instead of all four.
    question["playTeams"] = {1, 2};
    const json answer = Ask(question);
    ASSERT_FALSE(answer.contains("error")) << answer.dump();
    // A move reads piece, kind, from cell, to cell: [2,0,57,0] takes piece 2 from its yard cell 57
    // to cell 0, and [1,2,50,72] takes R1 from cell 50 to cell 72.
    EXPECT_EQ(answer["moves"], json::parse("[[2,0,57,0],[3,0,58,0],[4,0,59,0],[1,2,50,72]]"));
    EXPECT_EQ(answer["best"], json::parse("[2,0,57,0]"));
    core::Board after = board.Clone();
    // Carries out the best move, [2,0,57,0], on a copy. The original must stay as asked, since
    // "eval" below is for the position before the move.
    after.ActivatePiece(R2);
    EXPECT_EQ(answer["after"], json(after.Positions()));
    EXPECT_EQ(answer["eval"][0], core::BoardEvaluation::EvaluateBoard(board, core::TeamEnum::RED));
    EXPECT_EQ(answer["score"], json::parse("[51,0,0,0]"));
    EXPECT_EQ(answer["win"], json::parse("[false,false,false,false]"));
    EXPECT_EQ(answer["order"], json::parse("[1,2]"));
    EXPECT_EQ(answer["expected"], json::parse("[5,0,0,0]"));
    // The plain json type sorts its keys, which would hide the order in the text; ordered_json
    // keeps them as written.
    const auto ordered = nlohmann::ordered_json::parse(RulesOracle().Answer(question.dump()));
    std::vector<std::string> keys;
    for (auto it = ordered.begin(); it != ordered.end(); ++it) {
        keys.push_back(it.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"moves", "best", "after", "eval", "score", "win",
                                              "order", "expected"}));
}

TEST(RulesOracleTest, NoMoveGivesNullBestAndAfter) {
    const core::Board board;
    // With every piece still in its yard, a 2 and a 3 bring none out, so the move list is empty.
    const json answer = Ask(Question(board, 3, 2, 3));
    EXPECT_EQ(answer["moves"], json::array());
    EXPECT_TRUE(answer["best"].is_null());
    EXPECT_TRUE(answer["after"].is_null());
    EXPECT_EQ(answer["order"], json::parse("[1,2,3,4]"));
}

TEST(RulesOracleTest, RefusesBadQuestionsWithAReason) {
    const core::Board board;
    // Replaces or adds a single key of an otherwise valid question, so the refusal can only come
    // from that key.
    const auto with = [&](const char* key, json value) {
        json q = Question(board, 1, 3, 3);
        q[key] = std::move(value);
        return q.dump();
    };
    std::vector<int> twice(board.Positions().begin(), board.Positions().end());
    twice[0] = 1;  // R1 both on 0 and 56
    std::vector<int> wrongYard(board.Positions().begin(), board.Positions().end());
    // Each piece still stands on exactly one cell, so the complaint is about the wrong yard cell
    // and not about a duplicate.
    std::swap(wrongYard[56], wrongYard[57]);
    std::vector<int> wrongLadder(board.Positions().begin(), board.Positions().end());
    // The yard cell is emptied first; otherwise piece 1 would stand twice and be refused for that
    // instead.
    wrongLadder[56] = 0;
    wrongLadder[80] = 1;
    std::vector<int> outOfRange(board.Positions().begin(), board.Positions().end());
    outOfRange[5] = 17;

    // The last row uses the full starting board with two teams playing. Teams own four pieces each
    // in order, so piece 9 belongs to team (9 - 1) / 4 + 1 = 3, which isn't listed.
    const std::pair<std::string, std::string> cases[] = {
        {"this is not json", "not valid JSON"},
        {"", "not valid JSON"},
        {"[1,2,3]", "must be a JSON object"},
        {R"({"team":1,"dice":[1,1]})", "missing \"board\""},
        {with("board", std::vector<int>(95, 0)), "has 95 cells, expected 96"},
        {with("board", "zeros"), "\"board\" must be an array"},
        {with("board", outOfRange), "\"board\"[5] = 17 is not a piece"},
        {with("board", twice), "piece 1 stands twice, on cells 0 and 56"},
        {with("board", wrongYard), "piece 2 cannot stand on yard cell 56"},
        {with("board", wrongLadder), "piece 1 cannot stand on ladder cell 80"},
        {with("team", 0), "\"team\" = 0 is not a team"},
        {with("team", 5), "\"team\" = 5 is not a team"},
        {with("team", "red"), "\"team\" must be an integer"},
        {with("dice", {0, 3}), "die value 0 is outside 1..6"},
        {with("dice", {3, 7}), "die value 7 is outside 1..6"},
        {with("dice", {3}), "\"dice\" must be an array of two dice"},
        {with("dice", {2.5, 3}), "\"dice\"[0] must be an integer"},
        {with("playTeams", {1, 1}), "team 1 is listed twice"},
        {with("playTeams", {1, 9}), "\"playTeams\"[1] = 9 is not a team"},
        {with("playTeams", {2, 3}), "\"team\" = 1 is not in \"playTeams\""},
        {with("playTeams", {1, 2}), "piece 9 on cell 64 belongs to team 3"},
    };
    for (const auto& [line, reason] : cases) {
        const json answer = json::parse(RulesOracle().Answer(line));
        ASSERT_TRUE(answer.contains("error")) << line;
        EXPECT_EQ(answer.size(), 1u);
        // Looks for the reason inside the message, so the wording around it is free to change.
        EXPECT_NE(answer["error"].get<std::string>().find(reason), std::string::npos)
            << "got: " << answer["error"] << " for " << line;
    }
}

TEST(RulesOracleTest, OneAnswerPerLineInOrderAndGoesOnAfterErrors) {
    const core::Board board;
    // Four lines: a good question, broken JSON, a good one with a Windows line ending, and bytes
    // that aren't UTF-8. Each must give one line, or later answers would no longer match their
    // questions.
    std::stringstream in;
    in << Question(board, 1, 6, 6).dump() << "\n"
       << "{broken\n"
       << Question(board, 2, 1, 6).dump() << "\r\n"
       << "\xff\xfe not utf-8\n";
    std::stringstream out;
    RulesOracle().Run(in, out);
    std::vector<json> answers;
    std::string line;
    while (std::getline(out, line)) {
        answers.push_back(json::parse(line));
    }
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0]["moves"].size(), 4u);
    EXPECT_TRUE(answers[1].contains("error"));
    // Shows that the carriage return did no harm and the error before it left no trace: a 1 and a
    // 6 bring piece 5 from yard cell 60 to cell 14.
    EXPECT_EQ(answers[2]["moves"][0], json::parse("[5,0,60,14]"));
    EXPECT_TRUE(answers[3].contains("error"));
}

// The first line of a project file that starts with the prefix (after indentation), or "";
// with `section`, the first after the line `section`.
std::string LineStartingWith(const std::string& file, const std::string& prefix,
                             const std::string& section = {}) {
    std::ifstream in(std::string(GALLOP_SOURCE_DIR) + "/" + file);
    std::string line;
    // The empty body is intended: the condition reads up to and including the section line. If
    // that line isn't found, the file is used up and the result is "", as it is for a file that
    // can't be opened.
    while (!section.empty() && std::getline(in, line) && line != section) {
    }
    while (std::getline(in, line)) {
        const auto start = line.find_first_not_of(' ');
        // A blank line gives npos, and compare throws on a start past the end, so that check has
        // to come first.
        if (start != std::string::npos && line.compare(start, prefix.size(), prefix) == 0) {
            return line.substr(start);
        }
    }
    return {};
}

// The examples people copy: the README's command line is a question the oracle answers, and
// the worked example of docs/sim.md is the oracle's real answer, byte for byte.
TEST(RulesOracleTest, TheDocumentedExamplesAreRealAnswers) {
    const std::string command = LineStartingWith("README.md", "echo '{\"board\"");
    ASSERT_NE(command.find("gallop-sim rules"), std::string::npos) << command;
    // The text echo ' is six characters long, so the question starts at index 6 and runs to the
    // next single quote; it can't contain one itself.
    const std::string question = command.substr(6, command.find('\'', 6) - 6);
    const json answer = json::parse(RulesOracle().Answer(question));
    EXPECT_FALSE(answer.contains("error")) << question << "\n" << answer.dump();

    constexpr const char* WORKED = "### A worked example";
    const std::string worked = LineStartingWith("docs/sim.md", "{\"board\"", WORKED);
    ASSERT_FALSE(worked.empty());
    // Both lines are searched for after the same heading, so an earlier example in the document
    // isn't picked up by mistake.
    EXPECT_EQ(RulesOracle().Answer(worked), LineStartingWith("docs/sim.md", "{\"moves\"", WORKED));
}

}  // namespace
}  // namespace gallop::sim
