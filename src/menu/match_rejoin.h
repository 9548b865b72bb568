#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "match/rejoin_ticket.h"
#include "net/room_client.h"
#include "net/target_registration.h"

namespace gallop::match {
class AppData;
}
namespace gallop::net {
struct Room;
}

namespace gallop::menu {

// Takes the player back into a refereed online match from the menu, with the rejoin ticket a
// match left in the preference store: connect to the match's service, rejoin the room with the
// token, seat the session as the room has it. The client then loads the game scene itself (a
// late joiner's level load), where the match as the referee sends it takes over.
class MatchRejoin : public net::RoomClient::ICallbacks {
  public:
    static constexpr std::string_view LOG_TAG = "MatchRejoin";

    // Back in the room: the session is seated, the game scene loads.
    std::function<void()> OnJoined;
    // The seat is gone (refused): the ticket is cleared.
    std::function<void(const std::string& message)> OnRefused;
    // The service could not be reached; the ticket stays for another try.
    std::function<void()> OnConnectError;

    bool Start(const match::RejoinTicket& ticket, match::AppData& appData,
               const std::string& nickname);
    // Stops listening and drops a connection under way.
    void Cancel();
    bool Active() const { return registration.IsRegistered(); }

    // The session's seats from the room's players ("playerIndex"): this player local, the
    // others online, every other seat empty.
    static void SeatsFromRoom(match::AppData& appData, const net::Room& room);

    void OnConnectedToMaster() override;
    void OnJoinedRoom() override;
    void OnRejoinFailed(int code, const std::string& message) override;
    void OnDisconnected(net::DisconnectCause cause) override;

  private:
    void End();

    match::RejoinTicket ticket;
    match::AppData* appData = nullptr;
    net::TargetRegistration registration;
};

}  // namespace gallop::menu
