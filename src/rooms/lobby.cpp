/*
 * Runs the online lobby: it connects the shared room client, keeps the room rows in step with its
 * updates and turns buttons into create and join requests. Requests pass through RequestAfterAd,
 * which sets isJoining; a failure callback clears it, and a joined room does so after a delay.
 * privateAttempts and codeJoin remember what kind of request is pending, so that a failure is
 * answered the right way. ConnectToMasterServer and OnReturnedFromRoom register the lobby for
 * callbacks; joining a room, a disconnect and destruction end that.
 */
#include "rooms/lobby.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/localisation/localization.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "framework/common_tags.h"
#include "framework/log_utils.h"
#include "framework/routine_utils.h"
#include "framework/ui/popup_notification.h"
#include "framework/ui/ui_panel.h"
#include "game_ui/animations.h"
#include "menu/i_menu_manager_action.h"
#include "menu/menu_state.h"
#include "net/network.h"
#include "net/protocol.h"
#include "rooms/embedded_server.h"
#include "rooms/lan_addresses.h"
#include "rooms/photon_network_utils.h"
#include "rooms/popup_join_code.h"
#include "rooms/pun_constants.h"
#include "rooms/room_code.h"
#include "rooms/room_item_list.h"

namespace gallop::rooms {
namespace {

using framework::LogUtils;

net::RoomClient& Client() {
    return net::Network::Client();
}

}  // namespace

framework::ui::UIPanel& Lobby::Panel() {
    auto* panel = GetComponent<framework::ui::UIPanel>();
    if (panel == nullptr) {
        throw std::logic_error("the lobby on '" + Object().Path() + "' has no UIPanel");
    }
    return *panel;
}

void Lobby::OnDestroy() {
    // The client was given a reference to this lobby, so the registration must not outlive it.
    registration.Unregister();
}

// ---- operations of the menu controller

void Lobby::ConnectToMasterServer() {
    // With this off, OnConnectedToMaster only reports the connection, and joining the lobby is
    // left to a separate JoinLobby call.
    autoJoinLobby = false;
    ClearRoomsList();
    // Registered before connecting, so that no callback of the new connection is missed.
    RegisterPhotonCallback();
    PhotonNetworkUtils::ConnectUsingSettings(MenuState != nullptr ? MenuState->playerName : "");
}

void Lobby::JoinLobby() {
    LogUtils::Log(LOG_TAG, "JoinLobby");
    Client().JoinLobby();
}

void Lobby::RegisterPhotonCallback() {
    LogUtils::Log(LOG_TAG, "RegisterPhotonCallback");
    registration = Client().AddCallbackTarget(*this);
}

void Lobby::RemovePhotonCallback() {
    LogUtils::Log(LOG_TAG, "RemovePhotonCallback");
    registration.Unregister();
}

void Lobby::OnKickedByMasterClient() {
    LogUtils::Log(LOG_TAG, "OnKickedByMasterClient");
    StartRoutine(KickedNoticeRoutine(this));
}

void Lobby::OnReturnedFromRoom() {
    LogUtils::Log(LOG_TAG, "OnReturnedFromRoom");
    // The next OnConnectedToMaster then joins the lobby by itself, with no further call from the
    // menu.
    autoJoinLobby = true;
    ClearRoomsList();
    RegisterPhotonCallback();
}

// ---- buttons

void Lobby::OnBtnCreateRoomClicked() {
    RequestAfterAd("Create", [this] { return CreateRoom(); });
}

void Lobby::OnBtnCreatePrivateRoomClicked() {
    RequestAfterAd("Create private", [this] {
        // The count restarts when the request really runs, not at the tap, so a tap that is
        // ignored cannot disturb the retries of a request under way.
        privateAttempts = 0;
        return CreatePrivateRoom();
    });
}

void Lobby::OnBtnJoinCodeClicked() {
    // One popup at a time. The reference stops counting once the popup is gone, and the button
    // works again.
    if (codePopup) {
        return;
    }
    engine::SceneObject* canvas =
        engine::SceneObject::FindWithTag(framework::CommonTags::MainCanvas);
    engine::SceneObject* object =
        canvas != nullptr ? engine::Resources::Instantiate(joinCodeTemplate, canvas) : nullptr;
    PopupJoinCode* popup = object != nullptr ? object->GetComponent<PopupJoinCode>() : nullptr;
    if (popup == nullptr) {
        LogUtils::Error(LOG_TAG, "no code popup from '" + joinCodeTemplate + "'");
        return;
    }
    codePopup = engine::Ref<PopupJoinCode>(popup);
    // The popup hangs on the canvas and not on the lobby, so its listener holds a reference that
    // can turn null.
    const engine::Ref<Lobby> self(this);
    popup->OnCodeSubmitted.AddListener([self](const std::string& code) {
        if (Lobby* lobby = self.Get()) {
            lobby->JoinByCode(code);
        }
    });
}

PopupJoinCode* Lobby::CodePopup() const {
    return codePopup.Get();
}

void Lobby::JoinByCode(const std::string& code) {
    RequestAfterAd("Join by code " + code, [this, code] {
        // Marks the request so that OnJoinRoomFailed answers on the popup. It is set only when the
        // request runs, and a refusal by the client clears it in RequestAfterAd.
        codeJoin = true;
        return Client().JoinRoom(code);
    });
}

void Lobby::OnBtnJoinQuickClicked() {
    // Finding no free room is not the end of a quick join: OnJoinRandomFailed then creates one.
    RequestAfterAd("Quick join", [] { return Client().JoinRandomRoom(); });
}

void Lobby::OnRoomItemClicked(const std::string& roomName) {
    // The name is copied, because the row and its data may be gone by the time the advertisement
    // closes.
    RequestAfterAd("Join " + roomName, [roomName] { return Client().JoinRoom(roomName); });
}

void Lobby::OnBtnBackClicked() {
    // The way home is not taken here but in OnDisconnected, for the cause
    // DISCONNECT_BY_CLIENT_LOGIC.
    if (Client().IsConnected()) {
        Client().Disconnect();
    }
}

// The request returns whether the client accepted it. The state is tested at the tap and isJoining
// once more when the action runs, since an advertisement can lie between the two. Only the action
// sets isJoining, so an advertisement that never completes does not leave the buttons blocked.
void Lobby::RequestAfterAd(std::string_view what, std::function<bool()> request) {
    if (isJoining || !Client().IsConnectedAndReady()) {
        LogUtils::Log(LOG_TAG, fmt::format("{} ignored: {}", what,
                                           isJoining ? "a request is under way"
                                                     : "the client is not connected and ready"));
        return;
    }
    const engine::Ref<Lobby> self(this);
    auto action = [self, request = std::move(request), name = std::string(what)] {
        Lobby* lobby = self.Get();
        // A second tap made before the first one's advertisement closed finds the first
        // request under way.
        if (lobby == nullptr || lobby->isJoining) {
            return;
        }
        // Set before the call, so that a callback answering from inside the request can clear it
        // without being overwritten.
        lobby->isJoining = true;
        if (!request()) {
            LogUtils::Warning(LOG_TAG, name + " refused by the client");
            // A refused request leaves nothing pending, so all three marks are undone here and not
            // left to a failure callback.
            lobby->isJoining = false;
            lobby->codeJoin = false;
            lobby->privateAttempts = 0;
        }
    };
    menu::IMenuManagerAction* manager =
        MenuState != nullptr ? MenuState->MenuManagerAction() : nullptr;
    if (manager == nullptr) {
        LogUtils::Warning(LOG_TAG,
                          "no menu controller: no advertisement before " + std::string(what));
        action();
        return;
    }
    manager->ShowAdThenTakeAction(std::move(action));
}

bool Lobby::CreateRoom() {
    LogUtils::Log(LOG_TAG, "CreateRoom...");
    net::RoomOptions options;
    options.MaxPlayers = MAX_PLAYERS;
    options.CustomRoomProperties = nlohmann::json{
        {PunConstants::ROOM_PROP_HOST_NAME, MenuState != nullptr ? MenuState->playerName : ""},
        {PunConstants::ROOM_PROP_HOST_AVATAR,
         MenuState != nullptr ? MenuState->playerAvatarIdx : 0}};
    // Other players' lists take the host's name and avatar from the room's lobby data (see
    // SetRoomData), so both are named here as well as set above.
    options.CustomRoomPropertiesForLobby = {PunConstants::ROOM_PROP_HOST_NAME,
                                            PunConstants::ROOM_PROP_HOST_AVATAR};
    return Client().CreateRoom("", options);
}

bool Lobby::CreatePrivateRoom() {
    // Counted before the request, because OnCreateRoomFailed takes a count above 0 as the sign of
    // a private room.
    ++privateAttempts;
    const std::string code = RoomCode::Generate(random);
    LogUtils::Log(LOG_TAG, "CreatePrivateRoom: " + code);
    net::RoomOptions options;
    options.MaxPlayers = MAX_PLAYERS;
    // The room stays out of the list, so it names no properties for the lobby. Its code is its
    // name, which is what JoinByCode joins by.
    options.IsVisible = false;
    options.CustomRoomProperties = nlohmann::json{
        {PunConstants::ROOM_PROP_HOST_NAME, MenuState != nullptr ? MenuState->playerName : ""},
        {PunConstants::ROOM_PROP_HOST_AVATAR,
         MenuState != nullptr ? MenuState->playerAvatarIdx : 0}};
    return Client().CreateRoom(code, options);
}

// ---- client callbacks

void Lobby::OnConnectedToMaster() {
    LogUtils::Log(LOG_TAG, "OnConnectedToMaster");
    // Listeners hear of the connection before the lobby is asked for.
    Invoke(OnServerConnected);
    if (autoJoinLobby) {
        JoinLobby();
    }
}

void Lobby::OnJoinedLobby() {
    LogUtils::Log(LOG_TAG, "OnJoinedLobby");
    // Read anew at each entry, since hosting may have started or stopped since the last one.
    UpdateHostRow();
    StartStats();
    Invoke(OnLobbyJoined);
}

void Lobby::OnRoomListUpdate(const std::vector<net::RoomInfo>& rooms) {
    UpdateRoomList(rooms);
}

void Lobby::OnJoinRandomFailed(int code, const std::string& message) {
    LogUtils::Log(LOG_TAG, "OnJoinRandomFailed: " + message);
    // Only "no free room" asks for a new one; a refusal (too many requests) is told.
    if (code != static_cast<int>(net::ErrorCode::NO_MATCH)) {
        // A refusal ends the request. In the other case isJoining stays set while the new room is
        // created, so the buttons remain blocked until that is answered.
        isJoining = false;
        ShowNotice(engine::Localization::Get(RefusalTerm(code)), REFUSAL_NOTICE_HOLD, 0.0f);
        return;
    }
    if (!CreateRoom()) {
        isJoining = false;
    }
}

void Lobby::OnCreatedRoom() {
    const net::Room* room = Client().CurrentRoom();
    LogUtils::Log(LOG_TAG, "OnCreatedRoom: " + (room != nullptr ? room->Name : std::string()));
}

void Lobby::OnCreateRoomFailed(int code, const std::string& message) {
    // A full server, say: nothing is under way any more, and the buttons must work again.
    LogUtils::Log(LOG_TAG, "OnCreateRoomFailed: " + message);
    // A code somebody's room has already: another one.
    if (privateAttempts > 0 && code == static_cast<int>(net::ErrorCode::ROOM_EXISTS) &&
        privateAttempts < PRIVATE_CODE_ATTEMPTS && CreatePrivateRoom()) {
        // The new request is under way, so isJoining stays set. The first code counts too: a limit
        // of 3 would mean the first code and two more. CreatePrivateRoom stands last in the
        // condition, so no room is asked for unless the other tests hold.
        return;
    }
    // Left above 0, the count would make a later failure of a public room look like a private one.
    privateAttempts = 0;
    isJoining = false;
    ShowNotice(engine::Localization::Get(RefusalTerm(code)), REFUSAL_NOTICE_HOLD, 0.0f);
}

void Lobby::OnJoinedRoom() {
    const net::Room* room = Client().CurrentRoom();
    LogUtils::Log(LOG_TAG, "OnJoinedRoom: " + (room != nullptr ? room->Name : std::string()));
    // The lobby hears nothing more from the client while the player is in the room, until
    // OnReturnedFromRoom registers it again.
    RemovePhotonCallback();
    privateAttempts = 0;
    codeJoin = false;
    if (PopupJoinCode* popup = codePopup.Get()) {
        popup->Hide();
    }
    // Dropped at once, whatever time the popup takes to hide, so that OnBtnJoinCodeClicked does
    // not mistake it for an open one.
    codePopup = {};
    Invoke(OnRoomJoined);
    const engine::Ref<Lobby> self(this);
    // The buttons stay blocked a little longer, so that a tap during the change to the room starts
    // no second request. The lobby may be gone by then, hence the reference.
    engine::Tweens::DelayedCall(
        JOINING_RELEASE_SECONDS,
        [self] {
            if (Lobby* lobby = self.Get()) {
                lobby->isJoining = false;
            }
        },
        true)
        .SetTarget(&Object());
}

void Lobby::OnJoinRoomFailed(int code, const std::string& message) {
    LogUtils::Log(LOG_TAG, "OnJoinRoomFailed: " + message);
    isJoining = false;
    // A code typed in is answered on its popup, where the player can correct it.
    PopupJoinCode* popup = codePopup.Get();
    if (codeJoin && popup != nullptr) {
        codeJoin = false;
        // A missing room gets its own wording here, because the player typed the code and did not
        // pick a row. The popup stays open, and the next code goes through JoinByCode, which sets
        // codeJoin again.
        popup->ShowError(engine::Localization::Get(
            code == static_cast<int>(net::ErrorCode::ROOM_NOT_FOUND) ? TERM_CODE_NOT_FOUND
                                                                     : RefusalTerm(code)));
        return;
    }
    // Also reached when the player closed the popup before the answer came; the failure is then
    // told as a notice.
    codeJoin = false;
    // The room filled, closed or went while the player chose: say so, the list follows.
    ShowNotice(engine::Localization::Get(RefusalTerm(code)), REFUSAL_NOTICE_HOLD, 0.0f);
}

// The code arrives as a plain number, and one without a case of its own falls to the general term.
const char* Lobby::RefusalTerm(int code) {
    switch (static_cast<net::ErrorCode>(code)) {
        case net::ErrorCode::ROOM_NOT_FOUND:
            return "msg_room_not_found";
        case net::ErrorCode::ROOM_FULL:
            return "msg_room_full";
        case net::ErrorCode::ROOM_CLOSED:
            return "msg_room_closed";
        case net::ErrorCode::SERVER_FULL:
            return "msg_server_full";
        case net::ErrorCode::RATE_LIMITED:
            return "msg_rate_limited";
        default:
            return "msg_request_refused";
    }
}

// The order matters, because several of these can hold at once. The last error code is tested
// first, then the close code, then the cause: a version error followed by a CLOSE_POLICY close
// gives msg_error_version, not msg_error_abuse.
const char* Lobby::DisconnectTerm(net::DisconnectCause cause, int lastErrorCode,
                                  std::uint16_t closeCode) {
    if (lastErrorCode == static_cast<int>(net::ErrorCode::PROTOCOL_VERSION)) {
        return "msg_error_version";
    }
    if (closeCode == net::Protocol::CLOSE_TRY_AGAIN) {
        return "msg_server_full";
    }
    if (closeCode == net::Protocol::CLOSE_POLICY) {
        return "msg_error_abuse";
    }
    if (cause == net::DisconnectCause::SERVER_SHUTDOWN) {
        return "msg_error_server_stopped";
    }
    return "msg_error_connect";
}

void Lobby::OnLeftLobby() {
    ClearRoomsList();
}

void Lobby::OnDisconnected(net::DisconnectCause cause) {
    if (!engine::Platform::IsPlaying()) {
        return;
    }
    // Whatever was asked for died with the connection; a new connection starts unblocked.
    isJoining = false;
    codeJoin = false;
    privateAttempts = 0;
    LogUtils::Log(LOG_TAG, "OnDisconnected: " + std::string(net::DisconnectCauseName(cause)));
    // A disconnect the player asked for clears the screen and goes home. Any other cause is
    // reported as an error, and the rows stay until something else clears them.
    if (cause == net::DisconnectCause::DISCONNECT_BY_CLIENT_LOGIC) {
        ClearRoomsList();
        StopStats();
        if (menu::IMenuManagerAction* manager =
                MenuState != nullptr ? MenuState->MenuManagerAction() : nullptr) {
            manager->GoHome();
        }
    } else {
        // Set before the callback runs, so that its handler can read the term to show.
        connectErrorTerm =
            DisconnectTerm(cause, Client().LastErrorCode(), Client().LastCloseCode());
        Invoke(OnConnectError);
    }
    RemovePhotonCallback();
}

// ---- the room list

RoomItemList* Lobby::Row(const std::string& roomName) const {
    // Null means either an unknown room or one whose row object is gone.
    const auto found = roomList.find(roomName);
    return found != roomList.end() ? found->second.Get() : nullptr;
}

// The rooms passed in are changes, not the whole list: a room that is not mentioned keeps its row.
// One marked as removed loses its row and its entry, and one already shown is refreshed in place.
void Lobby::UpdateRoomList(const std::vector<net::RoomInfo>& rooms) {
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const net::RoomInfo& room = rooms[i];
        const auto known = roomList.find(room.Name);
        if (room.RemovedFromList) {
            if (known != roomList.end()) {
                if (RoomItemList* row = known->second.Get()) {
                    engine::SceneObject::Destroy(&row->Object());
                }
                roomList.erase(known);
            }
            continue;
        }
        // An entry whose row object is gone fails this test, gets a new row below and has its
        // reference replaced.
        if (known != roomList.end() && known->second) {
            SetRoomData(*known->second, room, static_cast<int>(i));
            continue;
        }
        engine::SceneObject* object =
            engine::Resources::Instantiate(roomItemTemplate, ListContent.Get());
        RoomItemList* row = object != nullptr ? object->GetComponent<RoomItemList>() : nullptr;
        if (row == nullptr) {
            LogUtils::Error(LOG_TAG, "no room row from '" + roomItemTemplate + "'");
            if (object != nullptr) {
                engine::SceneObject::Destroy(object);
            }
            continue;
        }
        object->SetName(room.Name);
        SetRoomData(*row, room, static_cast<int>(i));
        roomList[room.Name] = engine::Ref<RoomItemList>(row);
    }
    UpdateEmptyListHint();
}

void Lobby::SetRoomData(RoomItemList& row, const net::RoomInfo& room, int index) {
    // The properties were set by another player's client, so each value's type is checked before
    // it is read. A missing or non-text name becomes the untitled term.
    const nlohmann::json& props = room.CustomProperties;
    const auto name = props.find(PunConstants::ROOM_PROP_HOST_NAME);
    const std::string hostName = name != props.end() && name->is_string()
                                     ? name->get<std::string>()
                                     : engine::Localization::Get(TERM_ROOM_UNTITLED);
    const auto avatar = props.find(PunConstants::ROOM_PROP_HOST_AVATAR);
    // A stored 5 is passed on as 3; a missing value, or one that is no integer, gives 0.
    const int avatarIndex =
        avatar != props.end() && avatar->is_number_integer() ? avatar->get<int>() - 2 : 0;
    // The index is the room's place in this update, and its remainder runs from 0 to 3: place 6
    // gives 2.
    row.SetData(hostName, avatarIndex, index % 4, room.PlayerCount);
    const std::string roomName = room.Name;
    // The click handler keeps its own copy of the name, as the room's data belongs to the caller's
    // list.
    row.SetOnClick([this, roomName] { OnRoomItemClicked(roomName); });
}

void Lobby::ClearRoomsList() {
    LogUtils::Log(LOG_TAG, "ClearRoomsList");
    roomList.clear();
    if (engine::SceneObject* content = ListContent.Get()) {
        // The children are copied first, so that destroying them cannot disturb the walk.
        // Everything under ListContent goes, whether roomList knew it or not, so nothing lasting
        // may be placed there.
        const std::vector<engine::Transform*> children = content->GetTransform().Children();
        for (engine::Transform* child : children) {
            engine::SceneObject::Destroy(&child->Object());
        }
    }
    UpdateEmptyListHint();
}

void Lobby::UpdateHostRow() {
    // Empty also when the server runs on loopback alone, as others cannot reach it; the row is
    // then hidden.
    const std::optional<std::uint16_t> hosted = EmbeddedServer::HostedPort();
    if (engine::SceneObject* row = HostRow.Get()) {
        row->SetActive(hosted.has_value());
    }
    engine::ui::Text* text = TxtHostAddress.Get();
    if (text == nullptr || !hosted) {
        return;
    }
    std::string shown;
    for (const std::string& address : LanAddresses::ShareAddresses(*hosted)) {
        // The separator goes in front of each address but the first, so none is left hanging at
        // the end.
        shown += (shown.empty() ? "" : "  ") + address;
    }
    text->SetText(shown);
}

void Lobby::UpdateEmptyListHint() {
    if (engine::SceneObject* hint = EmptyListHint.Get()) {
        hint->SetActive(roomList.empty());
    }
}

// ---- statistics

bool Lobby::StatsRunning() const {
    // The routine ends by itself when the connection drops and leaves its handle in stats, so a
    // set handle alone does not prove that it runs.
    return stats.has_value() && IsRoutineRunning(*stats);
}

void Lobby::StartStats() {
    // The lobby can be joined more than once, and without this stop a second routine would write
    // the same labels.
    StopStats();
    stats = StartRoutine(StatsRoutine(this));
}

void Lobby::StopStats() {
    if (stats) {
        StopRoutine(*stats);
        stats.reset();
    }
}

engine::Routine Lobby::StatsRoutine(Lobby* self) {
    // The connection is tested again after each one-second wait. When it is lost the loop ends,
    // and the labels keep their last values.
    while (Client().IsConnected()) {
        const net::RoomClient& client = Client();
        if (engine::ui::Text* ping = self->TxtNetworkPing.Get()) {
            ping->SetText(fmt::format(fmt::runtime(PING_FORMAT), client.GetPing()));
        }
        if (engine::ui::Text* online = self->TxtOnlinePlayers.Get()) {
            online->SetText(std::to_string(client.CountOfPlayersOnline()));
        }
        if (engine::ui::Text* inRooms = self->TxtPlayerInRooms.Get()) {
            inRooms->SetText(std::to_string(client.CountOfPlayersInRooms()));
        }
        engine::Wait second = framework::RoutineUtils::WAIT_FOR_SECONDS_1;
        co_await second;
    }
}

// ---- the kicked notice

engine::Routine Lobby::KickedNoticeRoutine(Lobby* self) {
    co_yield nullptr;
    // Shown only after the routine has yielded once, not within the call that reports the kick.
    self->ShowNotice(engine::Localization::Get(TERM_KICKED), KICKED_NOTICE_HOLD,
                     KICKED_NOTICE_DELAY);
    if (engine::AudioSource* source = self->AudioSource.Get();
        source != nullptr && self->SoundKicked) {
        source->PlayOneShot(self->SoundKicked);
    }
}

// Returns false when the canvas, the template or its popup component is missing. The message then
// goes to the log, so the reason for a refusal is not lost.
bool Lobby::ShowNotice(const std::string& message, float hold, float delay) {
    engine::SceneObject* canvas =
        engine::SceneObject::FindWithTag(framework::CommonTags::MainCanvas);
    engine::SceneObject* object =
        canvas != nullptr ? engine::Resources::Instantiate(notificationTemplate, canvas) : nullptr;
    auto* popup =
        object != nullptr ? object->GetComponent<framework::ui::PopupNotification>() : nullptr;
    if (popup == nullptr) {
        LogUtils::Warning(LOG_TAG, "no notice from '" + notificationTemplate + "': " + message);
        return false;
    }
    popup->SetMessage(message);
    game_ui::Animations::AnimShowPopupNotification(*popup, hold, delay);
    return true;
}

// An unset callback is skipped, so the menu can leave out those it does not need.
void Lobby::Invoke(const std::function<void()>& callback) const {
    // A copy: the callback may clear or replace itself.
    if (const std::function<void()> call = callback) {
        call();
    }
}

}  // namespace gallop::rooms
