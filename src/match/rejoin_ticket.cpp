/*
 * Keeps a rejoin ticket in the preference store, one key per field, and gives it back whole or not
 * at all. Save and Clear handle the same seven keys and end with a flush; Load refuses a ticket
 * with an unusable field, and LoadUnexpired also deletes one that is too old. Expiry is compared
 * in wall-clock seconds, so it still holds after the app restarts.
 */
#include "match/rejoin_ticket.h"

#include <charconv>
#include <chrono>

#include "engine/prefs/preference_store.h"
#include "engine/prefs/preferences.h"
#include "framework/log_utils.h"
#include "framework/player_prefs_utils.h"

namespace gallop::match {

using framework::LogUtils;
using framework::PlayerPrefsUtils;

void RejoinTicket::Save(const RejoinTicket& ticket) {
    // Named so that it lives to the end of the function and spans all the writes; an unnamed
    // temporary would end on this line.
    const engine::PreferenceStore::Batch batch(engine::Preferences::Store());
    PlayerPrefsUtils::SaveString(PREF_REJOIN_HOST, ticket.Host);
    PlayerPrefsUtils::SaveInt(PREF_REJOIN_PORT, ticket.Port);
    PlayerPrefsUtils::SaveString(PREF_REJOIN_ROOM, ticket.Room);
    PlayerPrefsUtils::SaveString(PREF_REJOIN_TOKEN, ticket.Token);
    PlayerPrefsUtils::SaveString(PREF_REJOIN_EXPIRY, std::to_string(ticket.ExpiresAt));
    PlayerPrefsUtils::SaveInt(PREF_REJOIN_GRACE, ticket.GraceSeconds);
    PlayerPrefsUtils::SaveString(PREF_REJOIN_VERSION, ticket.GameVersion);
    PlayerPrefsUtils::Save();
}

std::optional<RejoinTicket> RejoinTicket::Load() {
    RejoinTicket ticket;
    ticket.Host = PlayerPrefsUtils::LoadString(PREF_REJOIN_HOST, "");
    // Read as an int and narrowed only after the range check: 65536 would turn into 0 in 16 bits.
    const int port = PlayerPrefsUtils::LoadInt(PREF_REJOIN_PORT, 0);
    ticket.Room = PlayerPrefsUtils::LoadString(PREF_REJOIN_ROOM, "");
    ticket.Token = PlayerPrefsUtils::LoadString(PREF_REJOIN_TOKEN, "");
    const std::string expiry = PlayerPrefsUtils::LoadString(PREF_REJOIN_EXPIRY, "");
    ticket.GraceSeconds = PlayerPrefsUtils::LoadInt(PREF_REJOIN_GRACE, 0);
    ticket.GameVersion = PlayerPrefsUtils::LoadString(PREF_REJOIN_VERSION, "");
    const char* end = expiry.data() + expiry.size();
    // Parsing must use up the whole text: "1060x" yields 1060 but stops at the x, so the ticket is
    // refused.
    const auto parsed = std::from_chars(expiry.data(), end, ticket.ExpiresAt);
    // The game version is not checked, so a ticket without one still loads.
    if (ticket.Host.empty() || port <= 0 || port > 65535 || ticket.Room.empty() ||
        ticket.Token.empty() || ticket.GraceSeconds <= 0 || expiry.empty() ||
        parsed.ec != std::errc() || parsed.ptr != end) {
        return std::nullopt;
    }
    ticket.Port = static_cast<std::uint16_t>(port);
    return ticket;
}

std::optional<RejoinTicket> RejoinTicket::LoadUnexpired(std::int64_t now) {
    std::optional<RejoinTicket> ticket = Load();
    // The expiry second itself is too late: a ticket expiring at 1060 is good at 1059 and deleted
    // at 1060.
    if (ticket && !ticket->IsUnexpired(now)) {
        LogUtils::Log(LOG_TAG, "The stored rejoin ticket has expired");
        Clear();
        return std::nullopt;
    }
    return ticket;
}

// A field added to the ticket needs its key here as well as in Save and Load, or its old value
// outlives the ticket.
void RejoinTicket::Clear() {
    PlayerPrefsUtils::DeleteSave(PREF_REJOIN_HOST);
    PlayerPrefsUtils::DeleteSave(PREF_REJOIN_PORT);
    PlayerPrefsUtils::DeleteSave(PREF_REJOIN_ROOM);
    PlayerPrefsUtils::DeleteSave(PREF_REJOIN_TOKEN);
    PlayerPrefsUtils::DeleteSave(PREF_REJOIN_EXPIRY);
    PlayerPrefsUtils::DeleteSave(PREF_REJOIN_GRACE);
    PlayerPrefsUtils::DeleteSave(PREF_REJOIN_VERSION);
    PlayerPrefsUtils::Save();
}

std::int64_t RejoinTicket::Now() {
    // The cast drops the fraction, so 1059.9 counts as 1059.
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace gallop::match
