// Runs the gallop-sim program the way a user does and reads what it prints.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "net/fair_dice.h"
#include "net/match_record.h"
#include "support/process_run.h"

namespace {

using gallop::test_support::ProcessRun;

// Shared by everything here that writes a file. The process id keeps parallel test processes
// apart, and this count keeps apart the files of one process.
int runs = 0;

// Runs the program through a shell with the input on its standard input and gives back its status
// and standard output; standard error is dropped. The arguments go into the command unquoted, so
// one string can hold several. With no input the file is empty and the program meets the end of
// its input at once.
ProcessRun Execute(const std::string& arguments, const std::string& input = {}) {
    // ctest runs test cases side by side: every run gets an input file of its own.
    const std::string inputFile = ::testing::TempDir() + "gallop_sim_input_" +
                                  std::to_string(getpid()) + "_" + std::to_string(++runs) + ".txt";
    {
        // The block closes the stream, and so flushes it, before the program opens the file.
        std::ofstream file(inputFile, std::ios::binary);
        file << input;
    }
    const std::string command =
        std::string(GALLOP_SIM_PATH) + " " + arguments + " < " + inputFile + " 2>/dev/null";
    const ProcessRun run = gallop::test_support::RunCommand(command);
    std::remove(inputFile.c_str());
    return run;
}

// Runs gallop-sim with what it prints on standard error after its standard output.
ProcessRun ExecuteWithErrors(const std::string& arguments) {
    // Standard input is not redirected here, so this suits subcommands that take their data from a
    // file.
    return gallop::test_support::RunCommand(std::string(GALLOP_SIM_PATH) + " " + arguments +
                                            " 2>&1");
}

// Cuts everything from the first "time: " to the end, since timings differ between runs; results
// printed after it would go uncompared. Text without that mark comes back whole.
std::string WithoutTiming(const std::string& text) {
    const auto at = text.find("time: ");
    return at == std::string::npos ? text : text.substr(0, at);
}

TEST(GallopSimCliTest, SeededRunsPrintTheSameResults) {
    const std::string args = "matches --count 300 --seats bot,random,none,first --seed 5";
    const ProcessRun first = Execute(args);
    // The same seed on three threads must print the same results, so they may not depend on how
    // the matches are shared out among threads.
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
    // With no match capped, each of the 200 has exactly one winner, so the seats' wins add up to
    // the number of matches.
    EXPECT_EQ(wins, 200);
}

// An empty seat plays no match: it gets its place in the list and no statistics, not a win
// interval computed from zero wins.
TEST(GallopSimCliTest, JsonEmptySeatsCarryNoStatistics) {
    // Only three seats are named: the fourth is filled in as empty, which is why seats 1 and 3 are
    // both checked below.
    const ProcessRun run = Execute("matches --count 50 --seats bot,none,random --seed 2 --json");
    ASSERT_EQ(run.status, 0);
    const auto seats = nlohmann::json::parse(run.out)["seats"];
    ASSERT_EQ(seats.size(), 4u);
    for (const int empty : {1, 3}) {
        // Compares the whole object, so any extra field on an empty seat fails the test.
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
    // One mistake per entry: a single player with no opponent, an unknown player, an unknown mode,
    // a count of zero, an unknown subcommand, an option without its value, and an unknown option.
    for (const char* args : {"matches --seats bot,none,none,none", "matches --seats bot,robot",
                             "matches --mode sideways", "matches --count 0", "nothing",
                             "matches --count", "rules --extra"}) {
        EXPECT_EQ(Execute(args).status, 2) << args;
    }
}

TEST(GallopSimCliTest, OracleAnswersLineByLineAndExitsCleanly) {
    std::ostringstream board;
    board << "[";
    // Builds 96 cells that are all 0 except 56 to 71, which hold 1 to 16: cell 56 gives 56 - 55 =
    // 1 and cell 71 gives 16.
    for (int cell = 0; cell < 96; ++cell) {
        board << (cell ? "," : "") << (cell >= 56 && cell <= 71 ? cell - 55 : 0);
    }
    board << "]";
    const std::string good = "{\"board\":" + board.str() + ",\"team\":1,\"dice\":[1,6]}";
    // The broken line in the middle must get an error as its answer without ending the program,
    // and the repeated query after it must be answered exactly like the first.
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

// A record as a device writes it after a refereed match, then spoiled one way per case: the
// program accepts only the untouched one, names the first throw the seed does not give, and
// tells a file that is no record from a record that does not verify.
TEST(GallopSimCliTest, VerifyMatchChecksTheSeedAndEveryThrowOfARecord) {
    using gallop::net::FairDice;
    using gallop::net::MatchRecord;
    // The seed is new on every run, so the cases below must hold for whatever dice it gives.
    const FairDice::Seed seed = FairDice::NewSeed();
    MatchRecord record;
    record.room = "verify";
    record.commitment = FairDice::Commitment(seed);
    record.seed = FairDice::Hex(seed);
    for (std::uint64_t i = 0; i < 120; ++i) {
        record.throws.push_back(FairDice::Throw(seed, i));
    }
    const auto altered = [&](std::size_t index) {
        MatchRecord copy = record;
        // The replacement has to differ from the real throw, or the record would still verify: a
        // double six becomes a double one, and any other throw becomes a double six.
        const gallop::core::DiceData was = copy.throws[index];
        copy.throws[index] = was == gallop::core::DiceData(6, 6) ? gallop::core::DiceData(1, 1)
                                                                 : gallop::core::DiceData(6, 6);
        return copy.ToJson().dump();
    };
    MatchRecord otherSeed = record;
    // Only the seed is swapped. The commitment still belongs to the first seed, so the two no
    // longer match.
    otherSeed.seed = FairDice::Hex(FairDice::NewSeed());

    struct Case {
        const char* what;
        std::string file;
        // 0 for a record that verifies, 1 for a readable record that does not, 2 for a file that
        // is no record.
        int status;
        std::string says;
    };
    const Case cases[] = {
        {"the record as written", record.ToJson().dump(), 0, "verified"},
        {"one throw altered", altered(57), 1, "first failing throw: 57"},
        {"the last throw altered", altered(119), 1, "first failing throw: 119"},
        {"a seed other than the committed one", otherSeed.ToJson().dump(), 1,
         "the seed does not match the commitment"},
        {"a broken file", record.ToJson().dump().substr(0, 80), 2, "is not JSON"},
        {"a record without throws",
         [&] {
             auto json = record.ToJson();
             json.erase("throws");
             return json.dump();
         }(),
         2, "no field 'throws'"},
    };
    for (const Case& c : cases) {
        const std::string path = ::testing::TempDir() + "gallop_sim_record_" +
                                 std::to_string(getpid()) + "_" + std::to_string(++runs) + ".json";
        {
            std::ofstream file(path, std::ios::binary);
            file << c.file;
        }
        const ProcessRun run = ExecuteWithErrors("verify-match " + path);
        std::remove(path.c_str());
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.what << "\n" << run.out;
    }
    // A file that cannot be opened counts as no record, not as a failed check.
    EXPECT_EQ(ExecuteWithErrors("verify-match /nonexistent/record.json").status, 2);
}

}  // namespace
