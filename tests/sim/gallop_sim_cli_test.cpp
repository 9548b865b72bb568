// Runs the gallop-sim program the way a user does and reads what it prints.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/process_run.h"

namespace {

using gallop::test_support::ProcessRun;

int runs = 0;

ProcessRun Execute(const std::string& arguments, const std::string& input = {}) {
    // ctest runs test cases side by side: every run gets an input file of its own.
    const std::string inputFile = ::testing::TempDir() + "gallop_sim_input_" +
                                  std::to_string(getpid()) + "_" + std::to_string(++runs) + ".txt";
    {
        std::ofstream file(inputFile, std::ios::binary);
        file << input;
    }
    const std::string command =
        std::string(GALLOP_SIM_PATH) + " " + arguments + " < " + inputFile + " 2>/dev/null";
    const ProcessRun run = gallop::test_support::RunCommand(command);
    std::remove(inputFile.c_str());
    return run;
}

std::string WithoutTiming(const std::string& text) {
    const auto at = text.find("time: ");
    return at == std::string::npos ? text : text.substr(0, at);
}

TEST(GallopSimCliTest, SeededRunsPrintTheSameResults) {
    const std::string args = "matches --count 300 --seats bot,random,none,first --seed 5";
    const ProcessRun first = Execute(args);
    const ProcessRun second = Execute(args + " --threads 3");
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(second.status, 0);
    EXPECT_EQ(WithoutTiming(first.out), WithoutTiming(second.out));
    EXPECT_NE(first.out.find("300 matches, seats bot,random,none,first"), std::string::npos);
    EXPECT_NE(first.out.find("matches that hit the cap of 20000 throws: 0"), std::string::npos);
    EXPECT_NE(first.out.find("matches/s"), std::string::npos);
}

TEST(GallopSimCliTest, JsonSummary) {
    const ProcessRun run =
        Execute("matches --count 200 --seats bot,random,random,random --seed 1 --json");
    ASSERT_EQ(run.status, 0);
    const auto summary = nlohmann::json::parse(run.out);
    EXPECT_EQ(summary["matches"], 200);
    EXPECT_EQ(summary["cappedMatches"], 0);
    EXPECT_EQ(summary["seats"].size(), 4u);
    std::int64_t wins = 0;
    for (const auto& seat : summary["seats"]) {
        wins += seat["wins"].get<std::int64_t>();
        EXPECT_LE(seat["winInterval95"][0].get<double>(), seat["winRate"].get<double>());
    }
    EXPECT_EQ(wins, 200);
}

// An empty seat plays no match: it gets its place in the list and no statistics, not a win
// interval computed from zero wins.
TEST(GallopSimCliTest, JsonEmptySeatsCarryNoStatistics) {
    const ProcessRun run = Execute("matches --count 50 --seats bot,none,random --seed 2 --json");
    ASSERT_EQ(run.status, 0);
    const auto seats = nlohmann::json::parse(run.out)["seats"];
    ASSERT_EQ(seats.size(), 4u);
    for (const int empty : {1, 3}) {
        EXPECT_EQ(seats[empty], (nlohmann::json{{"seat", empty},
                                                {"team", empty == 1 ? "BLUE" : "GREEN"},
                                                {"player", "none"}}))
            << seats[empty];
    }
    EXPECT_TRUE(seats[0].contains("winInterval95"));
    EXPECT_TRUE(seats[2].contains("winInterval95"));
}

TEST(GallopSimCliTest, HelpWithoutASubcommandAndDefaultsInTheHelp) {
    const ProcessRun bare = Execute("");
    EXPECT_EQ(bare.status, 2) << "a usage error";
    EXPECT_NE(bare.out.find("matches"), std::string::npos) << bare.out;
    EXPECT_NE(bare.out.find("rules"), std::string::npos) << bare.out;
    const ProcessRun help = Execute("matches --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("=1000"), std::string::npos) << help.out;
}

TEST(GallopSimCliTest, BadArgumentsFailWithAMessage) {
    for (const char* args : {"matches --seats bot,none,none,none", "matches --seats bot,robot",
                             "matches --mode sideways", "matches --count 0", "nothing",
                             "matches --count", "rules --extra"}) {
        EXPECT_EQ(Execute(args).status, 2) << args;
    }
}

TEST(GallopSimCliTest, OracleAnswersLineByLineAndExitsCleanly) {
    std::ostringstream board;
    board << "[";
    for (int cell = 0; cell < 96; ++cell) {
        board << (cell ? "," : "") << (cell >= 56 && cell <= 71 ? cell - 55 : 0);
    }
    board << "]";
    const std::string good = "{\"board\":" + board.str() + ",\"team\":1,\"dice\":[1,6]}";
    const ProcessRun run = Execute("rules", good + "\nnope\n" + good + "\n");
    ASSERT_EQ(run.status, 0);
    std::istringstream lines(run.out);
    std::string line;
    std::vector<nlohmann::json> answers;
    while (std::getline(lines, line)) {
        answers.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0]["moves"].size(), 4u);
    EXPECT_TRUE(answers[1].contains("error"));
    EXPECT_EQ(answers[2], answers[0]);
}

}  // namespace
