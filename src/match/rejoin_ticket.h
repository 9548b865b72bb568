#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gallop::match {

// What a device needs to take its seat again in a refereed online match after its connection
// dropped or the app was killed: the service's address, the room, the seat's secret token and
// when the seat's grace period ends. Kept in the preference store from the match's start until
// it ends or the player quits, so an app started again within the grace period can offer the
// match back.
struct RejoinTicket {
    static constexpr std::string_view LOG_TAG = "RejoinTicket";
    static constexpr std::string_view PREF_REJOIN_HOST = "rejoinHost";
    static constexpr std::string_view PREF_REJOIN_PORT = "rejoinPort";
    static constexpr std::string_view PREF_REJOIN_ROOM = "rejoinRoom";
    static constexpr std::string_view PREF_REJOIN_TOKEN = "rejoinToken";
    // Seconds since the epoch as decimal text: past 2038 in a 32-bit integer entry.
    static constexpr std::string_view PREF_REJOIN_EXPIRY = "rejoinExpiry";
    static constexpr std::string_view PREF_REJOIN_GRACE = "rejoinGrace";
    static constexpr std::string_view PREF_REJOIN_VERSION = "rejoinVersion";

    std::string Host;
    std::uint16_t Port = 0;
    std::string Room;
    std::string Token;
    std::int64_t ExpiresAt = 0;  // seconds since the epoch
    int GraceSeconds = 0;        // how long the seat waits after a drop
    std::string GameVersion;     // the room's: a rejoin must say the same in its hello

    bool IsUnexpired(std::int64_t now) const { return now < ExpiresAt; }

    // Writes the keys together and flushes.
    static void Save(const RejoinTicket& ticket);
    // The stored ticket, none when a key is missing or malformed (a partial write or an edited
    // store is no ticket).
    static std::optional<RejoinTicket> Load();
    // A stored ticket whose grace period has not ended at `now`; an expired one is deleted.
    static std::optional<RejoinTicket> LoadUnexpired(std::int64_t now);
    static void Clear();

    // The wall clock in seconds since the epoch: grace periods outlive the app's own clock.
    static std::int64_t Now();
};

}  // namespace gallop::match
