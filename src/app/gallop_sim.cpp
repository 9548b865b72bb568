// gallop-sim: headless tools on the rules model.
//   gallop-sim matches ...   bot-versus-bot matches with statistics
//   gallop-sim rules         a JSON-lines rules oracle on standard input and output
//   gallop-sim verify-match  checks the dice of a saved online match record
// With no subcommand it prints its help; a command line that cannot run exits with 2.

#include <CLI/CLI.hpp>
#include <cstdint>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/random_source.h"
#include "framework/log_utils.h"
#include "match/game_mode_enum.h"
#include "net/match_record.h"
#include "sim/match_runner.h"
#include "sim/match_setup.h"
#include "sim/report_printer.h"
#include "sim/rules_oracle.h"

namespace {

using gallop::match::GameModeEnum;
using gallop::sim::MatchSetup;
using gallop::sim::SeatKind;

// The match is exact and case-sensitive. An empty text would also give nullopt, so main calls this
// only when --mode has a value.
std::optional<GameModeEnum> ParseMode(const std::string& text) {
    if (text == "single-offline") {
        return GameModeEnum::SINGLE_OFFLINE;
    }
    if (text == "multi-offline") {
        return GameModeEnum::MULTI_OFFLINE;
    }
    if (text == "online") {
        return GameModeEnum::MULTI_ONLINE;
    }
    return std::nullopt;
}

// "bot,random,random,random" -> four seat kinds; fewer than four names leave the rest empty.
std::string ParseSeats(const std::string& text, MatchSetup& setup) {
    std::vector<std::string> names;
    std::stringstream stream(text);
    std::string name;
    // A trailing comma adds no name, so "bot," is one seat, while the gap in "bot,,random" gives
    // an empty name that is looked up like the others. An empty text gives no names and is refused
    // below.
    while (std::getline(stream, name, ',')) {
        names.push_back(name);
    }
    if (names.empty() || names.size() > MatchSetup::SEAT_COUNT) {
        return "--seats takes one to four comma-separated kinds";
    }
    // Clearing all seats first is what leaves the later ones empty: "bot,random" sets seats 0 and
    // 1 and leaves 2 and 3 at NONE.
    setup.seats.fill(SeatKind::NONE);
    for (std::size_t seat = 0; seat < names.size(); ++seat) {
        const auto kind = gallop::sim::SeatKindFromString(names[seat]);
        if (!kind) {
            // Seats before the unknown name are already written, so after an error the caller must
            // not use the setup.
            return "unknown seat kind '" + names[seat] + "' (use bot, random, first or none)";
        }
        setup.seats[seat] = *kind;
    }
    // An empty string means success; any other result is the message to print.
    return {};
}

// Exit code of a command line that cannot run.
constexpr int USAGE = 2;
// Exit codes of verify-match.
constexpr int VERIFIED = 0;
constexpr int NOT_VERIFIED = 1;
// The same value as USAGE: in both cases no check was made. A script can tell these from a record
// that was checked and failed, which gives 1.
constexpr int BAD_RECORD = 2;

// Checks the record's seed against its commitment and every throw against the seed.
int VerifyMatch(const std::string& file) {
    // Read reports failure by an empty result and puts the reason here.
    std::string problem;
    const auto record = gallop::net::MatchRecord::Read(file, problem);
    if (!record) {
        std::cerr << "gallop-sim: not a match record: " << problem << '\n';
        return BAD_RECORD;
    }
    std::cout << "match record " << file << "\n"
              << "room: " << record->room << "\n"
              << "commitment: " << record->commitment << "\n"
              << "seed: " << record->seed << "\n"
              << "throws: " << record->throws.size() << "\n";
    const auto verification = record->Verify();
    // A failed check is a result, so it goes to standard output with the record's details; only an
    // unreadable record goes to standard error. The throw is printed only if the verification
    // names one.
    if (!verification.ok) {
        std::cout << "NOT VERIFIED: " << verification.reason << "\n";
        if (verification.failedThrow) {
            std::cout << "first failing throw: " << *verification.failedThrow << "\n";
        }
        return NOT_VERIFIED;
    }
    std::cout << "verified: the seed matches the commitment and gives all " << record->throws.size()
              << " throws\n";
    return VERIFIED;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"gallop-sim: headless tools on Gallop's rules model"};
    // Zero subcommands must pass the parser so that main can print the help itself further down;
    // two are a parse error.
    app.require_subcommand(0, 1);

    auto* matches = app.add_subcommand("matches", "Play whole matches and print statistics");
    // 64 bits wide because --count accepts up to 2^40, about 1.1 million million. The limit is
    // shifted as an int64_t too, since a 32-bit int cannot hold it.
    std::int64_t count = 1000;
    std::string seats = "bot,bot,bot,bot";
    // Optional, so that --seed 0 is a real seed and not taken for a missing one.
    std::optional<std::uint64_t> seed;
    int threads = 1;
    std::string mode;
    int launchCount = 1;
    int throwCap = MatchSetup::DEFAULT_THROW_CAP;
    bool json = false;
    bool verbose = false;
    matches->add_option("--count", count, "Matches to play")
        ->check(CLI::Range(std::int64_t{1}, std::int64_t{1} << 40))
        ->capture_default_str();
    matches
        ->add_option("--seats", seats,
                     "Seats red,blue,yellow,green: bot, random (uniform legal move), first "
                     "(first legal move) or none")
        ->capture_default_str();
    matches->add_option("--seed", seed, "Seed for a reproducible run (default: from the clock)");
    matches->add_option("--threads", threads, "Worker threads (0: one per core)")
        ->check(CLI::Range(0, 1024))
        ->capture_default_str();
    // No check is attached here: the text is parsed after the command line, and an empty one
    // leaves the setup's mode unset.
    matches->add_option("--mode", mode,
                        "single-offline, multi-offline or online (default: single-offline with "
                        "exactly one human-like seat, else multi-offline); random and first seats "
                        "play as humans on this device, bots as bots");
    matches
        ->add_option("--launch-count", launchCount,
                     "App launch count the throw choice sees (1 = first launch)")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    matches->add_option("--throw-cap", throwCap, "Safety cap on throws per match")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    matches->add_flag("--json", json, "Print the summary as JSON");
    matches->add_flag("--verbose", verbose, "Keep the game's log lines (slow)");

    auto* rules = app.add_subcommand(
        "rules", "Rules oracle: one JSON question per input line, one JSON answer per line");

    auto* verify = app.add_subcommand(
        "verify-match",
        "Check a saved online match record: the seed against the commitment, every throw against "
        "the seed (exit 0 verified, 1 not verified, 2 not a record)");
    std::string recordFile;
    verify->add_option("FILE", recordFile, "The match record (JSON)")->required();

    // CLI11 also throws for --help. Its exit() prints the text and returns 0 in that case; its
    // various error codes are all folded into USAGE.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : USAGE;
    }
    if (*verify) {
        return VerifyMatch(recordFile);
    }
    // Reached without a subcommand: the help is printed as for --help, but the exit code is 2
    // because nothing was run.
    if (!*matches && !*rules) {
        std::cout << app.help();
        return USAGE;
    }

    if (*rules) {
        // Logging is switched off before the oracle starts, because a reader of standard output
        // expects one JSON answer on each line.
        gallop::framework::LogUtils::EnableLog(false);
        gallop::sim::RulesOracle().Run(std::cin, std::cout);
        return 0;
    }

    // The options are copied in first, then seats and mode are parsed, and Validate comes last
    // because it judges the finished setup. Any problem ends the run before a match is played.
    MatchSetup setup;
    setup.launchCount = launchCount;
    setup.throwCap = throwCap;
    if (const std::string problem = ParseSeats(seats, setup); !problem.empty()) {
        std::cerr << "gallop-sim: " << problem << '\n';
        return USAGE;
    }
    if (!mode.empty()) {
        // A failed parse leaves the mode unset, which looks just like no --mode at all, so it has
        // to be caught here.
        setup.mode = ParseMode(mode);
        if (!setup.mode) {
            std::cerr << "gallop-sim: unknown --mode '" << mode
                      << "' (use single-offline, multi-offline or online)\n";
            return USAGE;
        }
    }
    if (const std::string problem = setup.Validate(); !problem.empty()) {
        std::cerr << "gallop-sim: " << problem << '\n';
        return USAGE;
    }
    if (threads == 0) {
        // hardware_concurrency may return 0 when the number of cores is unknown; the maximum with
        // 1 then gives one worker.
        threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    }
    gallop::framework::LogUtils::EnableLog(verbose);

    // The runner and the printer get this same seed, whether given or taken from the clock.
    // value_or evaluates its argument either way, so ClockSeed is called even when --seed is
    // present.
    const std::uint64_t runSeed = seed.value_or(gallop::core::RandomSource::ClockSeed());
    const gallop::sim::MatchRunner runner(setup, runSeed, threads);
    const auto report = runner.Run(count);
    const gallop::sim::ReportPrinter printer(setup, runSeed);
    if (json) {
        std::cout << printer.Json(report) << '\n';
    } else {
        // The separate timing line is added to the text form only.
        std::cout << printer.Text(report) << gallop::sim::ReportPrinter::TimingLine(report) << '\n';
    }
    return 0;
}
