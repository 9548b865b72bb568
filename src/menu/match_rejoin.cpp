/*
 * Runs the rejoin as a chain of room client callbacks: Start prepares the client, registers this
 * object and connects, OnConnectedToMaster asks for the room, and OnJoinedRoom fills the session's
 * seats. Before an outcome function is called, End has already run, so this object no longer
 * listens while the caller's code reacts. The session is borrowed by pointer from Start until End
 * and must outlive the attempt.
 */
#include "menu/match_rejoin.h"

#include <fmt/format.h>

#include "engine/app/app.h"
#include "engine/assets/asset_store.h"
#include "engine/platform/platform.h"
#include "framework/log_utils.h"
#include "match/app_data.h"
#include "net/network.h"
#include "net/room.h"
#include "rooms/pun_constants.h"
#include "rooms/server_settings.h"

namespace gallop::menu {

using framework::LogUtils;
using rooms::PunConstants;

namespace {

int IntProp(const net::Player& player, const char* key, int fallback) {
    // A property that is absent or not an integer, such as the text "2", gives the fallback; the
    // type is tested before the value is taken.
    const auto found = player.CustomProperties.find(key);
    return found != player.CustomProperties.end() && found->is_number_integer() ? found->get<int>()
                                                                                : fallback;
}

}  // namespace

bool MatchRejoin::Start(const match::RejoinTicket& rejoinTicket, match::AppData& session,
                        const std::string& nickname) {
    net::RoomClient& client = net::Network::Client();
    // Refused before any member or client setting changes, so a connection or offline room already
    // in use is left as it was.
    if (client.State() != net::ClientState::DISCONNECTED || client.OfflineMode()) {
        LogUtils::Warning(LOG_TAG, "Start: the client is connected already");
        return false;
    }
    // Copied, because the room and token are needed again in OnConnectedToMaster, after Start has
    // returned.
    ticket = rejoinTicket;
    appData = &session;
    // The room's version, which the rejoin must say; a ticket without one is this build's.
    std::string version = ticket.GameVersion;
    if (version.empty()) {
        engine::App& app = engine::App::Require();
        const auto loaded =
            app.Assets().Load<rooms::ServerSettings>(rooms::ServerSettings::ASSET_NAME);
        version = loaded && !loaded->AppVersion.empty() ? loaded->AppVersion
                                                        : engine::Platform::Version();
    }
    client.SetGameVersion(version);
    client.SetNickName(nickname);
    // The room's level (the game scene) loads as the rejoined room arrives.
    client.SetAutomaticallySyncScene(true);
    client.SetEnableCloseConnection(true);
    // Registered before Connect, so a callback raised while connecting already finds its listener.
    registration = client.AddCallbackTarget(*this);
    LogUtils::Log(LOG_TAG, fmt::format("Rejoining room '{}' at {}:{}", ticket.Room, ticket.Host,
                                       ticket.Port));
    if (!client.Connect(ticket.Host, ticket.Port)) {
        // Takes back the registration, so Active is false again when Start reports the failure.
        End();
        return false;
    }
    return true;
}

void MatchRejoin::Cancel() {
    // Comes before Disconnect: once unregistered, this object does not hear its own disconnect and
    // report a cancelled attempt as a connection error.
    End();
    net::RoomClient& client = net::Network::Client();
    if (client.State() != net::ClientState::DISCONNECTED && !client.OfflineMode()) {
        client.Disconnect();
    }
}

void MatchRejoin::End() {
    registration.Unregister();
    // A null session is also what makes OnJoinedRoom return early once the attempt has ended.
    appData = nullptr;
}

void MatchRejoin::SeatsFromRoom(match::AppData& session, const net::Room& room) {
    session.CurrentGameMode = match::GameModeEnum::MULTI_ONLINE;
    session.CustomGameData.reset();
    // Every seat is cleared before the room's players are placed, so a seat nobody holds does not
    // keep data from an earlier match.
    for (int seat = 0; seat < match::AppData::SEAT_COUNT; ++seat) {
        session.ClearPlayerData(seat);
    }
    for (const net::Player& player : room.Players) {
        const int seat = IntProp(player, PunConstants::PLAYER_PROP_PLAYER_INDEX, -1);
        // A missing index reads as -1 and is turned away together with the out-of-range ones,
        // before seat is used to index PlayerData.
        if (seat < 0 || seat >= match::AppData::SEAT_COUNT) {
            LogUtils::Warning(LOG_TAG, player.NickName + " holds no seat");
            continue;
        }
        session.SetPlayerData(seat,
                              player.IsLocal ? match::PlayerTypeEnum::LOCAL_PLAYER
                                             : match::PlayerTypeEnum::ONLINE_PLAYER,
                              player.NickName, IntProp(player, PunConstants::PLAYER_PROP_AVATAR, 1),
                              player.ActorNumber == room.MasterClientId, true);
        session.PlayerData[static_cast<std::size_t>(seat)].onlineWin =
            IntProp(player, PunConstants::PLAYER_PROP_ONLINE_WIN, 0);
    }
}

void MatchRejoin::OnConnectedToMaster() {
    // A rejoin that cannot be requested counts as a connection error and not as a refusal, so the
    // stored ticket is kept.
    if (!net::Network::Client().Rejoin(ticket.Room, ticket.Token)) {
        Cancel();
        if (OnConnectError) {
            OnConnectError();
        }
    }
}

void MatchRejoin::OnJoinedRoom() {
    const net::Room* room = net::Network::Client().CurrentRoom();
    // Rejoined tells the return to a held seat from an ordinary join, which must not reseat the
    // session.
    if (room == nullptr || !room->Rejoined || appData == nullptr) {
        return;
    }
    LogUtils::Log(LOG_TAG, fmt::format("Back in room '{}' as actor {}", room->Name,
                                       net::Network::Client().LocalPlayer() != nullptr
                                           ? net::Network::Client().LocalPlayer()->ActorNumber
                                           : 0));
    SeatsFromRoom(*appData, *room);
    // Called after the seats are filled, because it drops appData, and used in place of Cancel
    // because the match needs the connection to stay up.
    End();
    if (OnJoined) {
        OnJoined();
    }
}

void MatchRejoin::OnRejoinFailed(int code, const std::string& message) {
    LogUtils::Warning(LOG_TAG, fmt::format("The rejoin was refused: {} {}", code, message));
    match::RejoinTicket::Clear();
    // Unregisters before disconnecting, so the caller hears OnRefused alone and not OnConnectError
    // as well.
    Cancel();
    if (OnRefused) {
        OnRefused(message);
    }
}

void MatchRejoin::OnDisconnected(net::DisconnectCause cause) {
    LogUtils::Warning(LOG_TAG, fmt::format("The service could not be reached: {}",
                                           net::DisconnectCauseName(cause)));
    End();
    if (OnConnectError) {
        OnConnectError();
    }
}

}  // namespace gallop::menu
