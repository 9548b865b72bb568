/*
 * Carries a refereed match over a lost connection. TakeMatch records the room, token, grace and
 * server address and stores them as a ticket; Begin starts the retry policy after a drop, and
 * Update then makes the due attempts. An attempt goes from Connect through OnConnectedToMaster to
 * Rejoin, and ends in OnMatchState, OnDisconnected or OnRejoinFailed. Two pieces of state steer it
 * all: inMatch says there is a seat to return to, and the policy says whether a return is in
 * progress.
 */
#include "match/match_reconnect.h"

#include <fmt/format.h>

#include "framework/log_utils.h"
#include "match/rejoin_ticket.h"
#include "net/room.h"

namespace gallop::match {

using framework::LogUtils;

void MatchReconnect::Register(net::RoomClient& roomClient) {
    // Set before the match is taken, since TakeMatch refuses to work without a client.
    client = &roomClient;
    registration = roomClient.AddCallbackTarget(*this);
    if (const net::MatchStart* match = roomClient.CurrentMatch();
        match != nullptr && roomClient.InRefereedMatch()) {
        // After a rejoin from the menu the match carries no grace: the stored ticket has it.
        int grace = match->graceSeconds;
        if (grace <= 0) {
            if (const auto ticket = RejoinTicket::Load()) {
                grace = ticket->GraceSeconds;
            }
        }
        TakeMatch(roomClient.CurrentRoom()->Name, match->rejoinToken, grace);
    }
}

// Leaves inMatch and the stored ticket as they are, so unregistering does not give up the seat.
// Without a client, Begin declines and Update makes no attempts.
void MatchReconnect::Unregister() {
    registration.Unregister();
    client = nullptr;
}

bool MatchReconnect::IsDrop(net::DisconnectCause cause) {
    switch (cause) {
        case net::DisconnectCause::EXCEPTION:
        case net::DisconnectCause::CLIENT_TIMEOUT:
        case net::DisconnectCause::SERVER_TIMEOUT:
        case net::DisconnectCause::DISCONNECT_BY_SERVER_LOGIC:
            return true;
        // An unlisted cause is not retried; a new kind of drop has to be added above.
        default:
            return false;
    }
}

void MatchReconnect::TakeMatch(const std::string& roomName, const std::string& newToken,
                               int grace) {
    // Checked before anything is written, so a refused match leaves the earlier state and ticket
    // alone.
    if (client == nullptr || roomName.empty() || newToken.empty() || grace <= 0) {
        LogUtils::Warning(LOG_TAG, "The match gives no way back (no room, token or grace)");
        return;
    }
    inMatch = true;
    room = roomName;
    token = newToken;
    graceSeconds = grace;
    host = client->ServerHost();
    port = client->ServerPort();
    SaveTicket();
}

void MatchReconnect::SaveTicket() {
    // The inMatch test keeps a late save from bringing back a ticket that Forget has cleared.
    if (!inMatch || host.empty() || port == 0) {
        return;
    }
    RejoinTicket ticket;
    ticket.Host = host;
    ticket.Port = port;
    ticket.Room = room;
    ticket.Token = token;
    ticket.GraceSeconds = graceSeconds;
    ticket.GameVersion = client != nullptr ? client->GameVersion() : "";
    // Each save restarts the full grace: with 60 s, a save at 1000 expires at 1060 and the next
    // one, at 1005, at 1065.
    ticket.ExpiresAt = RejoinTicket::Now() + graceSeconds;
    RejoinTicket::Save(ticket);
    // The refresh interval runs on the app's clock, unlike the expiry, which is wall time.
    lastTicketSave = lastClock;
}

bool MatchReconnect::Begin(net::DisconnectCause cause, double now) {
    lastClock = now;
    // On false the disconnection stays the owner's to handle.
    if (!inMatch || client == nullptr || !IsDrop(cause)) {
        return false;
    }
    LogUtils::Warning(LOG_TAG,
                      fmt::format("The connection dropped ({}): back into room '{}' within {} s",
                                  net::DisconnectCauseName(cause), room, graceSeconds));
    // A new policy for each drop, so the window has the current grace and starts at this drop.
    policy = net::ReconnectPolicy(static_cast<double>(graceSeconds));
    policy.Start(now);
    return true;
}

void MatchReconnect::Update(double now) {
    lastClock = now;
    if (client == nullptr) {
        return;
    }
    if (!policy.Active()) {
        // Refreshing only while the client is in the match lets the expiry stand still from the
        // moment the connection is lost.
        if (inMatch && client->InRefereedMatch() &&
            now - lastTicketSave >= TICKET_REFRESH_SECONDS) {
            SaveTicket();
        }
        return;
    }
    // Tested before an attempt is taken, so none starts after the grace period.
    if (policy.Expired(now)) {
        GiveUp("the grace period is over");
        // An attempt still under way would only take the client into a room it left.
        if (client->State() != net::ClientState::DISCONNECTED) {
            client->Disconnect();
        }
        return;
    }
    if (!policy.TakeAttempt(now)) {
        return;
    }
    LogUtils::Log(LOG_TAG,
                  fmt::format("Reconnect attempt {} to {}:{}", policy.Attempts(), host, port));
    // A refused Connect is booked as failed at once; otherwise the callbacks report how the
    // attempt ends.
    if (!client->Connect(host, port)) {
        policy.AttemptFailed(now);
    }
}

void MatchReconnect::OnConnectedToMaster() {
    // The client also reports connections that are not attempts of this object; those are left
    // alone.
    if (!policy.AttemptUnderway() || client == nullptr) {
        return;
    }
    if (!client->Rejoin(room, token)) {
        // Ends the attempt by way of OnDisconnected, which books the failure so the policy can try
        // again.
        client->Disconnect();
    }
}

void MatchReconnect::OnDisconnected(net::DisconnectCause /*cause*/) {
    // The drop itself reaches the owner, which hands it over through Begin; here only the end
    // of an attempt that failed.
    if (policy.AttemptUnderway()) {
        LogUtils::Log(LOG_TAG, fmt::format("Reconnect attempt {} failed", policy.Attempts()));
        // The callback brings no time, so the clock of the last Update or Begin stands in.
        policy.AttemptFailed(lastClock);
    }
}

void MatchReconnect::OnMatchStart(const net::MatchStart& start) {
    if (client != nullptr && client->CurrentRoom() != nullptr) {
        TakeMatch(client->CurrentRoom()->Name, start.rejoinToken, start.graceSeconds);
    }
}

void MatchReconnect::OnMatchState(const net::MatchState& state) {
    // A rejoin from the menu whose match state came after the scene started: the match is
    // taken from it.
    if (!inMatch && client != nullptr && client->CurrentRoom() != nullptr) {
        TakeMatch(client->CurrentRoom()->Name, state.rejoinToken, state.graceSeconds);
    }
    if (!inMatch) {
        return;
    }
    // Read before Stop, which ends the reconnecting state; the log line below needs it.
    const bool wasReconnecting = policy.Active();
    policy.Stop();
    // A state without a grace or a token keeps the value already known. A new token is stored at
    // once, so the ticket matches what the next rejoin sends.
    if (state.graceSeconds > 0) {
        graceSeconds = state.graceSeconds;
    }
    if (!state.rejoinToken.empty()) {
        token = state.rejoinToken;
        SaveTicket();
    }
    const std::optional<MatchSnapshot> snapshot = MatchSnapshot::FromState(state);
    if (!snapshot) {
        GiveUp("the referee's match cannot be played here");
        if (client != nullptr && client->IsConnected()) {
            client->Disconnect();
        }
        return;
    }
    LogUtils::Log(LOG_TAG,
                  fmt::format("Back in room '{}'{}", room, wasReconnecting ? " after a drop" : ""));
    listener.OnRejoined(*snapshot);
}

void MatchReconnect::OnMatchEnd(const net::MatchEnd& /*end*/) {
    Forget();
}

void MatchReconnect::OnRejoinFailed(int code, const std::string& message) {
    // A refusal outside a reconnect belongs to a rejoin someone else made.
    if (!policy.Active()) {
        return;
    }
    // The owner ends the match first, so the disconnection that follows is no quit to it.
    GiveUp(fmt::format("the rejoin was refused ({} {})", code, message));
    if (client != nullptr && client->IsConnected()) {
        client->Disconnect();
    }
}

void MatchReconnect::GiveUp(const std::string& why) {
    LogUtils::Warning(LOG_TAG, "No way back into the match: " + why);
    // Forgets before telling the listener, so InMatch is already false when the listener is
    // called.
    Forget();
    listener.OnReconnectFailed(why);
}

void MatchReconnect::Forget() {
    policy.Stop();
    // An object that never took a match must not delete a ticket stored earlier.
    if (inMatch) {
        RejoinTicket::Clear();
    }
    inMatch = false;
}

}  // namespace gallop::match
