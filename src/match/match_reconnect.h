#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "match/match_snapshot.h"
#include "net/reconnect_policy.h"
#include "net/room_client.h"
#include "net/target_registration.h"

namespace gallop::match {

// A device's way back into its refereed online match. From the match's start it keeps the
// rejoin ticket in the preference store (refreshed while connected, so its expiry stays the
// grace period from the moment the connection last worked, also when the app is killed). When
// the owner hands it a dropped connection it connects again with backoff (net::ReconnectPolicy,
// on the app's unscaled clock) and rejoins with the token until the grace period is over; the
// match as the referee has it then goes to the owner. The match's end or a quit forgets the
// ticket.
class MatchReconnect : public net::RoomClient::ICallbacks {
  public:
    static constexpr std::string_view LOG_TAG = "MatchReconnect";
    // How often the stored ticket's expiry is pushed on while the connection works.
    static constexpr double TICKET_REFRESH_SECONDS = 5.0;

    class IListener {
      public:
        virtual ~IListener() = default;
        // Back in the room: the match as it stands, checked.
        virtual void OnRejoined(const MatchSnapshot& snapshot) = 0;
        // The seat is gone (refused, or the grace period is over).
        virtual void OnReconnectFailed(const std::string& why) = 0;
    };

    explicit MatchReconnect(IListener& listener) : listener(listener) {}

    // Hears the client while registered; a match the client is already in (its matchStart
    // came while the scene loaded) is taken at once.
    void Register(net::RoomClient& roomClient);
    void Unregister();

    // The owner's connection ended with `cause` at `now` (unscaled seconds): true when this
    // takes it over, that is a refereed match was on and the connection dropped rather than
    // being closed on purpose.
    bool Begin(net::DisconnectCause cause, double now);
    // Makes the attempt that is due, or gives up at the grace period's end.
    void Update(double now);
    bool Reconnecting() const { return policy.Active(); }
    bool InMatch() const { return inMatch; }
    // The match is over for this device (its end, a quit, a failure): nothing more is tried and
    // the stored ticket goes.
    void Forget();

    // Whether a connection that ended this way left the seat waiting for the device.
    static bool IsDrop(net::DisconnectCause cause);

    // net::RoomClient::ICallbacks
    void OnConnectedToMaster() override;
    void OnDisconnected(net::DisconnectCause cause) override;
    void OnMatchStart(const net::MatchStart& start) override;
    void OnMatchState(const net::MatchState& state) override;
    void OnMatchEnd(const net::MatchEnd& end) override;
    void OnRejoinFailed(int code, const std::string& message) override;

  private:
    void TakeMatch(const std::string& roomName, const std::string& token, int graceSeconds);
    void SaveTicket();
    void GiveUp(const std::string& why);

    IListener& listener;
    net::RoomClient* client = nullptr;
    net::TargetRegistration registration;
    net::ReconnectPolicy policy{0.0};
    bool inMatch = false;
    std::string host;
    std::uint16_t port = 0;
    std::string room;
    std::string token;
    int graceSeconds = 0;
    double lastClock = 0.0;
    double lastTicketSave = -TICKET_REFRESH_SECONDS;
};

}  // namespace gallop::match
