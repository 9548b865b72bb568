#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/dice_data.h"
#include "net/fair_dice.h"

namespace gallop::net {

// The dice of one refereed match as a device applied them: the commitment from its start,
// every throw in order and, once the match ended, the seed. Checked at the end of the match
// and saved as the match record, which anyone can check again offline (gallop-sim
// verify-match). The file is one JSON object:
//   {"version": 1, "room": name, "commitment": hex, "seed": hex, "throws": [[d1, d2], ...]}
struct MatchRecord {
    static constexpr int VERSION = 1;
    // The record of the last online match, in the app's data folder.
    static constexpr const char* LAST_MATCH_FILE = "last_online_match.json";
    // A match record bigger than this is no record (the referee caps a match far below).
    static constexpr std::uintmax_t MAX_FILE_BYTES = 16u * 1024u * 1024u;

    std::string room;
    std::string commitment;
    std::string seed;
    std::vector<core::DiceData> throws;

    // Whether the seed matches the commitment and reproduces every throw; with
    // expectedThrows (the count the referee announced), also that none is missing or extra.
    FairDice::Verification Verify(std::optional<std::size_t> expectedThrows = std::nullopt) const;

    nlohmann::json ToJson() const;
    // None for anything that is not a record of this version, with what is wrong in problem.
    static std::optional<MatchRecord> FromJson(const nlohmann::json& record, std::string& problem);

    // Replaces the file (through a temporary beside it, so a crash leaves the old one).
    bool Write(const std::filesystem::path& file, std::string& problem) const;
    static std::optional<MatchRecord> Read(const std::filesystem::path& file, std::string& problem);
};

}  // namespace gallop::net
