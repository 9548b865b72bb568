#include "match/match_snapshot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/enum_utils.h"
#include "framework/log_utils.h"
#include "framework/string_utils.h"
#include "match/app_data.h"

namespace gallop::match {

using framework::LogUtils;
using nlohmann::json;

namespace {

std::optional<int> IntField(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    const auto wide = found->get<std::int64_t>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(wide);
}

std::optional<core::DiceData> DicePair(const json& value) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
        !value[1].is_number_integer()) {
        return std::nullopt;
    }
    const auto d1 = value[0].get<std::int64_t>();
    const auto d2 = value[1].get<std::int64_t>();
    if (d1 < 1 || d1 > 6 || d2 < 1 || d2 > 6) {
        return std::nullopt;
    }
    return core::DiceData(static_cast<int>(d1), static_cast<int>(d2));
}

std::optional<MatchSnapshot> Refuse(const std::string& why) {
    LogUtils::Warning(MatchSnapshot::LOG_TAG, "matchState refused: " + why);
    return std::nullopt;
}

}  // namespace

std::string_view MatchSnapshot::ToString(Phase phase) {
    switch (phase) {
        case Phase::THROW:
            return "throw";
        case Phase::MOVE:
            return "move";
        case Phase::TURN_END:
            return "turnEnd";
    }
    return "unknown";
}

std::optional<MatchSnapshot> MatchSnapshot::Parse(const json& message) {
    if (!message.is_object()) {
        return Refuse("not an object");
    }
    MatchSnapshot snapshot;

    const auto commitment = message.find("commitment");
    if (commitment == message.end() || !commitment->is_string()) {
        return Refuse("no commitment");
    }
    snapshot.Commitment = commitment->get<std::string>();
    if (const auto token = message.find("rejoinToken");
        token != message.end() && token->is_string()) {
        snapshot.RejoinToken = token->get<std::string>();
    }

    const auto seats = message.find("seats");
    if (seats == message.end() || !seats->is_array() || seats->empty() ||
        seats->size() > static_cast<std::size_t>(AppData::SEAT_COUNT)) {
        return Refuse("seats is not a list of one to four seats");
    }
    for (const json& entry : *seats) {
        const auto seat = entry.is_object() ? IntField(entry, "seat") : std::nullopt;
        const auto actor = entry.is_object() ? IntField(entry, "actor") : std::nullopt;
        if (!seat || !actor || *seat < 0 || *seat >= AppData::SEAT_COUNT || *actor < 1 ||
            snapshot.HasSeat(*seat) || snapshot.SeatOfActor(*actor) >= 0) {
            return Refuse("bad seat entry " + entry.dump());
        }
        snapshot.Seats.push_back({*seat, *actor});
    }
    std::sort(snapshot.Seats.begin(), snapshot.Seats.end(),
              [](const Seat& a, const Seat& b) { return a.seat < b.seat; });

    const auto turn = IntField(message, "turn");
    const auto round = IntField(message, "round");
    const auto rollNum = IntField(message, "rollNum");
    if (!turn || !snapshot.HasSeat(*turn)) {
        return Refuse("the turn names no seat");
    }
    if (!round || *round < 1 || !rollNum || *rollNum < 0) {
        return Refuse("bad round or rollNum");
    }
    snapshot.Turn = *turn;
    snapshot.Round = *round;
    snapshot.RollNum = *rollNum;

    const auto seconds = message.find("matchSeconds");
    if (seconds == message.end() || !seconds->is_number() || !std::isfinite(seconds->get<double>()) ||
        seconds->get<double>() < 0.0 ||
        seconds->get<double>() > static_cast<double>(std::numeric_limits<int>::max())) {
        return Refuse("bad matchSeconds");
    }
    snapshot.MatchSeconds = static_cast<float>(seconds->get<double>());

    const auto phase = message.find("phase");
    const std::string phaseName = phase != message.end() && phase->is_string() ? phase->get<std::string>() : "";
    if (phaseName == "throw") {
        snapshot.TurnPhase = Phase::THROW;
    } else if (phaseName == "move") {
        snapshot.TurnPhase = Phase::MOVE;
    } else if (phaseName == "turnEnd") {
        snapshot.TurnPhase = Phase::TURN_END;
    } else {
        return Refuse("unknown phase '" + phaseName + "'");
    }
    if (const auto dice = message.find("dice"); dice != message.end() && !dice->is_null()) {
        snapshot.Dice = DicePair(*dice);
        if (!snapshot.Dice) {
            return Refuse("bad dice " + dice->dump());
        }
    }
    if (snapshot.TurnPhase != Phase::THROW && !snapshot.Dice) {
        return Refuse("no dice for the phase " + phaseName);
    }

    const auto throws = message.find("throws");
    if (throws == message.end() || !throws->is_array()) {
        return Refuse("no throws");
    }
    snapshot.Throws.reserve(throws->size());
    for (const json& thrown : *throws) {
        const auto pair = DicePair(thrown);
        if (!pair) {
            return Refuse("bad throw " + thrown.dump());
        }
        snapshot.Throws.push_back(*pair);
    }

    // The board: per seat, its team's four pieces where the core board keeps them (-1: off the
    // board). An empty seat has none.
    const auto board = message.find("board");
    if (board == message.end() || !board->is_array() ||
        board->size() != static_cast<std::size_t>(AppData::SEAT_COUNT)) {
        return Refuse("the board is not one entry per seat");
    }
    snapshot.Cells.fill(core::Board::PIECE_EMPTY_VALUE);
    for (int seat = 0; seat < AppData::SEAT_COUNT; ++seat) {
        const json& pieces = (*board)[static_cast<std::size_t>(seat)];
        if (pieces.is_null() || (pieces.is_array() && pieces.empty())) {
            continue;
        }
        if (!pieces.is_array() || pieces.size() != 4) {
            return Refuse(fmt::format("board entry {} is not four cells", seat));
        }
        const auto& teamPieces =
            core::EnumUtils::TeamPieces(core::EnumUtils::TeamEnumFromOrder(seat));
        for (std::size_t i = 0; i < 4; ++i) {
            const json& cell = pieces[i];
            if (!cell.is_number_integer()) {
                return Refuse(fmt::format("board entry {} holds a non-number", seat));
            }
            const auto position = cell.get<std::int64_t>();
            if (position == core::Board::UNKNOWN_POSITION) {
                continue;
            }
            if (position < 0 || position >= core::Board::TOTAL_POSITIONS ||
                snapshot.Cells[static_cast<std::size_t>(position)] != 0) {
                return Refuse(fmt::format("board entry {} has a bad cell {}", seat, position));
            }
            snapshot.Cells[static_cast<std::size_t>(position)] = core::ToInt(teamPieces[i]);
        }
    }
    // The same checks as a saved board: every piece where play can put it, nobody won, and
    // exactly the seated teams' pieces.
    const std::string text = framework::StringUtils::StringFromIntArray(snapshot.Cells);
    const auto decoded = GameData::DecodeBoardState(text);
    if (!decoded || !GameData::FitsSeats(*decoded, snapshot.SeatTeams())) {
        return Refuse("the board is not one this match can play");
    }
    return snapshot;
}

int MatchSnapshot::SeatOfActor(int actor) const {
    const auto found = std::find_if(Seats.begin(), Seats.end(),
                                    [actor](const Seat& s) { return s.actor == actor; });
    return found != Seats.end() ? found->seat : -1;
}

bool MatchSnapshot::HasSeat(int seat) const {
    return std::any_of(Seats.begin(), Seats.end(), [seat](const Seat& s) { return s.seat == seat; });
}

std::vector<core::TeamEnum> MatchSnapshot::SeatTeams() const {
    std::vector<core::TeamEnum> teams(static_cast<std::size_t>(AppData::SEAT_COUNT),
                                      core::TeamEnum::UNKNOWN);
    for (const Seat& s : Seats) {
        teams[static_cast<std::size_t>(s.seat)] = core::EnumUtils::TeamEnumFromOrder(s.seat);
    }
    return teams;
}

GameData MatchSnapshot::ToGameData() const {
    GameData data;
    data.SetData(framework::StringUtils::StringFromIntArray(Cells), Turn, Round,
                 static_cast<int>(MatchSeconds));
    return data;
}

}  // namespace gallop::match
