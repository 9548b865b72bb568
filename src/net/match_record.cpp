/*
 * Keeps one match's commitment, seed and applied throws as a JSON file and checks them against
 * each other. Write serialises through ToJson and swaps the finished file into place; Read limits
 * the size, parses and hands over to FromJson, which validates the fields. Reading does not prove
 * the dice: that takes a call to Verify, which relies on FairDice and can also compare the number
 * of throws.
 */
#include "net/match_record.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <system_error>

#include "net/match_fields.h"

namespace gallop::net {

using nlohmann::json;

namespace {

// Far more than any match: the referee ends a match long before.
constexpr std::size_t MAX_THROWS = 1000000;
constexpr std::size_t MAX_ROOM_NAME = 256;

}  // namespace

FairDice::Verification MatchRecord::Verify(std::optional<std::size_t> expectedThrows) const {
    FairDice::Verification result = FairDice::Verify(commitment, seed, throws);
    // The count is compared once the throws themselves have passed, and skipped when the caller
    // gives none.
    if (result.ok && expectedThrows && *expectedThrows != throws.size()) {
        result.ok = false;
        // The smaller count is the index of the first unmatched throw: with 10 drawn and 8 applied
        // it is 8, the first one missing here.
        result.failedThrow = std::min(*expectedThrows, throws.size());
        result.reason = fmt::format("the referee drew {} throws and this device applied {}",
                                    *expectedThrows, throws.size());
    }
    return result;
}

json MatchRecord::ToJson() const {
    // Starting from an explicit array makes a match without throws serialise as []. A default json
    // value would stay null, which FromJson refuses.
    json list = json::array();
    for (const core::DiceData& dice : throws) {
        list.push_back(json::array({dice.Dice1, dice.Dice2}));
    }
    return json{{"version", VERSION},
                {"room", room},
                {"commitment", commitment},
                {"seed", seed},
                {"throws", std::move(list)}};
}

std::optional<MatchRecord> MatchRecord::FromJson(const json& record, std::string& problem) {
    if (!record.is_object()) {
        problem = "the record is not a JSON object";
        return std::nullopt;
    }
    const auto version = MatchFields::Int(record, "version", 0, 1 << 30, problem);
    if (!version) {
        return std::nullopt;
    }
    // Checked before the other fields, so a record of another version is not read by this
    // version's rules.
    if (*version != VERSION) {
        problem = fmt::format("version {} is not {}", *version, VERSION);
        return std::nullopt;
    }
    MatchRecord result;
    const auto room = record.find("room");
    // Tested by hand because an empty room name is allowed here, while MatchFields::Text refuses
    // empty text.
    if (room == record.end() || !room->is_string() ||
        room->get_ref<const std::string&>().size() > MAX_ROOM_NAME) {
        problem = "'room' is not a room name";
        return std::nullopt;
    }
    result.room = room->get<std::string>();
    // The hashes are checked by the verification, which says which one is wrong.
    auto commitment = MatchFields::Text(record, "commitment", 256, problem);
    // Each reader runs only if the one before succeeded. So problem describes the first failure,
    // and testing throws alone covers all three.
    auto seed = commitment ? MatchFields::Text(record, "seed", 256, problem) : std::nullopt;
    auto throws = seed ? MatchFields::Throws(record, "throws", MAX_THROWS, problem) : std::nullopt;
    if (!throws) {
        return std::nullopt;
    }
    result.commitment = std::move(*commitment);
    result.seed = std::move(*seed);
    result.throws = std::move(*throws);
    return result;
}

bool MatchRecord::Write(const std::filesystem::path& file, std::string& problem) const {
    std::error_code error;
    // A bare file name has no parent, and there is no directory to make.
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
        if (error) {
            problem =
                fmt::format("cannot make {}: {}", file.parent_path().string(), error.message());
            return false;
        }
    }
    std::filesystem::path temporary = file;
    // The temporary sits beside the target (record.json.tmp), which keeps the rename within one
    // directory. Until then an existing record stays untouched.
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << ToJson().dump() << '\n';
        // Flushing brings out write errors while they can still be tested. The stream then closes
        // at the end of this block, before the rename.
        out.flush();
        if (!out) {
            problem = "cannot write " + temporary.string();
            return false;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        problem = fmt::format("cannot replace {}: {}", file.string(), error.message());
        // This call overwrites error, so the message has to be composed first.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

std::optional<MatchRecord> MatchRecord::Read(const std::filesystem::path& file,
                                             std::string& problem) {
    std::error_code error;
    // Also fails for a missing file, and lets an oversized one be refused before it is loaded.
    const auto size = std::filesystem::file_size(file, error);
    if (error) {
        problem = fmt::format("cannot read {}: {}", file.string(), error.message());
        return std::nullopt;
    }
    if (size > MAX_FILE_BYTES) {
        problem = fmt::format("{} has {} bytes, more than a match record can", file.string(), size);
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        problem = "cannot read " + file.string();
        return std::nullopt;
    }
    // The false argument makes bad JSON come back as a discarded value instead of an exception. An
    // empty file ends up there too.
    const json record = json::parse(text.str(), nullptr, false);
    if (record.is_discarded()) {
        problem = file.string() + " is not JSON";
        return std::nullopt;
    }
    auto result = FromJson(record, problem);
    if (!result) {
        problem = file.string() + ": " + problem;
    }
    return result;
}

}  // namespace gallop::net
