/*
 * Turns a batch report into a text table, a JSON document or a one-line timing note. Results come
 * from the report's statistics, while seats, mode, launch count, cap and seed come from the values
 * given to the constructor. Text and Json walk the seats in the same order and cut the entry of an
 * empty seat short. Text leaves the timing out, which TimingLine and Json both derive through
 * MatchesPerSecond.
 */
#include "sim/report_printer.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "core/team_enum.h"
#include "match/game_mode_enum.h"

namespace gallop::sim {
namespace {

// Joins the kinds in seat order, such as "bot,bot,random,none"; empty seats stay in, so the
// position in the list is the seat number.
std::string SeatList(const MatchSetup& setup) {
    std::string list;
    for (const SeatKind kind : setup.seats) {
        if (!list.empty()) {
            list += ',';
        }
        list += ToString(kind);
    }
    return list;
}

std::string ModeName(match::GameModeEnum mode) {
    switch (mode) {
        case match::GameModeEnum::SINGLE_OFFLINE:
            return "single-offline";
        case match::GameModeEnum::MULTI_OFFLINE:
            return "multi-offline";
        case match::GameModeEnum::MULTI_ONLINE:
            return "online";
    }
    // Reached just for a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new mode lacks a name.
    return "unknown";
}

// A batch too short for the clock to measure gives 0 instead of a division by zero.
double MatchesPerSecond(const MatchRunner::Report& report) {
    return report.seconds > 0.0 ? static_cast<double>(report.statistics.Matches()) / report.seconds
                                : 0.0;
}

}  // namespace

// A report carries neither setup nor seed, so these must be the ones the batch ran with, or the
// heading and the empty-seat rows describe another run.
ReportPrinter::ReportPrinter(const MatchSetup& setup, std::uint64_t seed)
    : setup(setup), seed(seed) {}

std::string ReportPrinter::Text(const MatchRunner::Report& report) const {
    const SimStatistics& stats = report.statistics;
    std::string text =
        fmt::format("{} matches, seats {}, mode {}, launch count {}, seed {}\n\n", stats.Matches(),
                    SeatList(setup), ModeName(setup.EffectiveMode()), setup.launchCount, seed);
    // The widths here must match those of the row format below, where the win rate takes 6
    // characters plus its percent sign to fill 7.
    text += fmt::format("{:<5} {:<7} {:<7} {:>7} {:>7} {:>17} {:>11} {:>11} {:>14}\n", "seat",
                        "team", "player", "wins", "win %", "95% interval", "mean place",
                        "kicks made", "kicks suffered");
    for (int seat = 0; seat < MatchSetup::SEAT_COUNT; ++seat) {
        const SeatKind kind = setup.seats[static_cast<std::size_t>(seat)];
        // Seats count from 0 and team values from 1, so seat 0 is shown with team 1.
        const std::string team(core::ToString(static_cast<core::TeamEnum>(seat + 1)));
        if (kind == SeatKind::NONE) {
            text += fmt::format("{:<5} {:<7} {:<7}\n", seat, team, ToString(kind));
            continue;
        }
        const auto interval = stats.WinInterval(seat);
        // Rates are fractions, so 0.253 prints as 25.3%. The interval is formatted to one string
        // first, which lets both bounds be padded as a single column.
        text += fmt::format(
            "{:<5} {:<7} {:<7} {:>7} {:>6.1f}% {:>17} {:>11.2f} {:>11.2f} {:>14.2f}\n", seat, team,
            ToString(kind), stats.Seat(seat).wins, 100.0 * stats.WinRate(seat),
            fmt::format("{:.1f}% - {:.1f}%", 100.0 * interval.low, 100.0 * interval.high),
            stats.MeanPlace(seat), stats.MeanKicksMade(seat), stats.MeanKicksSuffered(seat));
    }
    text += fmt::format("\nper match: {:.1f} rounds, {:.1f} throws on average\n",
                        stats.MeanRounds(), stats.MeanThrows());
    text += fmt::format("matches that hit the cap of {} throws: {}\n", setup.throwCap,
                        stats.CappedMatches());
    return text;
}

std::string ReportPrinter::Json(const MatchRunner::Report& report) const {
    const SimStatistics& stats = report.statistics;
    // The ordered type keeps keys in the order they are added, so the sequence of assignments
    // below is the layout of the output.
    nlohmann::ordered_json out;
    out["matches"] = stats.Matches();
    out["seed"] = seed;
    out["mode"] = ModeName(setup.EffectiveMode());
    out["launchCount"] = setup.launchCount;
    out["throwCap"] = setup.throwCap;
    out["cappedMatches"] = stats.CappedMatches();
    out["meanRounds"] = stats.MeanRounds();
    out["meanThrows"] = stats.MeanThrows();
    out["seats"] = nlohmann::ordered_json::array();
    for (int seat = 0; seat < MatchSetup::SEAT_COUNT; ++seat) {
        const SeatKind kind = setup.seats[static_cast<std::size_t>(seat)];
        nlohmann::ordered_json entry;
        entry["seat"] = seat;
        entry["team"] = core::ToString(static_cast<core::TeamEnum>(seat + 1));
        entry["player"] = ToString(kind);
        // An empty seat played no match: no win rate, interval or place to report.
        if (kind == SeatKind::NONE) {
            out["seats"].push_back(entry);
            continue;
        }
        const auto interval = stats.WinInterval(seat);
        entry["wins"] = stats.Seat(seat).wins;
        // Rates and interval bounds stay fractions from 0 to 1 here, unlike the percentages in
        // Text.
        entry["winRate"] = stats.WinRate(seat);
        entry["winInterval95"] = {interval.low, interval.high};
        entry["meanPlace"] = stats.MeanPlace(seat);
        // Kicks are totals over the batch, where Text prints the mean per match.
        entry["kicksMade"] = stats.Seat(seat).kicksMade;
        entry["kicksSuffered"] = stats.Seat(seat).kicksSuffered;
        out["seats"].push_back(entry);
    }
    // These last three values come from the clock and the worker count, so they can differ between
    // runs with the same seed.
    out["seconds"] = report.seconds;
    out["matchesPerSecond"] = MatchesPerSecond(report);
    out["threads"] = report.threads;
    return out.dump(2);
}

std::string ReportPrinter::TimingLine(const MatchRunner::Report& report) {
    return fmt::format("time: {:.2f} s, {:.0f} matches/s on {} thread{}", report.seconds,
                       MatchesPerSecond(report), report.threads, report.threads == 1 ? "" : "s");
}

}  // namespace gallop::sim
