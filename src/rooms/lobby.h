#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/component.h"
#include "net/room_client.h"
#include "net/target_registration.h"

namespace gallop::engine {
inline namespace audio {
class AudioClip;
class AudioSource;
}  // namespace audio
}  // namespace gallop::engine
namespace gallop::engine::ui {
class Text;
}
namespace gallop::framework::ui {
class UIPanel;
}
namespace gallop::menu {
class MenuState;
}

namespace gallop::rooms {

class PopupJoinCode;
class RoomItemList;

// The menu panel of online play: connects to the room service, joins its default lobby,
// lists the open rooms, and creates, joins at random or joins a listed room. A callback
// target of the room client only between the points where it registers and removes itself
// (enabling and disabling the component change nothing); once a room is joined the online
// room takes over, and OnReturnedFromRoom brings the lobby back.
class Lobby : public engine::Component, public net::RoomClient::ICallbacks {
  public:
    static constexpr std::string_view LOG_TAG = "Lobby";
    static constexpr int MAX_PLAYERS = 4;
    // After a room is joined the buttons stay blocked this long (real time), so the taps that
    // still arrive while the room panel comes in ask for nothing.
    static constexpr float JOINING_RELEASE_SECONDS = 0.3f;
    static constexpr float KICKED_NOTICE_DELAY = 0.5f;
    static constexpr float KICKED_NOTICE_HOLD = 2.0f;
    static constexpr const char* TERM_ROOM_UNTITLED = "label_room_untitle";
    static constexpr const char* TERM_KICKED = "msg_kicked_by_host";
    // How long a refusal's notice stays.
    static constexpr float REFUSAL_NOTICE_HOLD = 1.5f;
    // A private room's code taken already: this many codes are tried before giving up.
    static constexpr int PRIVATE_CODE_ATTEMPTS = 5;
    static constexpr const char* TERM_CODE_NOT_FOUND = "msg_room_code_not_found";
    // The unit drawn smaller than the number.
    static constexpr const char* PING_FORMAT = "{0}<size=\"28\">ms</size>";

    // Set by the scene (the panel's builder).
    menu::MenuState* MenuState = nullptr;
    // The parent of the room rows, and what shows while it holds none (optional).
    engine::Ref<engine::SceneObject> ListContent;
    engine::Ref<engine::SceneObject> EmptyListHint;
    engine::Ref<engine::ui::Text> TxtNetworkPing;
    engine::Ref<engine::ui::Text> TxtOnlinePlayers;
    engine::Ref<engine::ui::Text> TxtPlayerInRooms;
    // While this game hosts: the row that says where friends connect, and its text.
    engine::Ref<engine::SceneObject> HostRow;
    engine::Ref<engine::ui::Text> TxtHostAddress;
    engine::Ref<engine::AudioSource> AudioSource;
    std::shared_ptr<const engine::AudioClip> SoundKicked;
    std::string roomItemTemplate;
    std::string notificationTemplate;
    std::string joinCodeTemplate;

    // Set by the menu controller; each is invoked only when set.
    std::function<void()> OnServerConnected;
    std::function<void()> OnLobbyJoined;
    std::function<void()> OnRoomJoined;
    std::function<void()> OnConnectError;

    // The panel this lobby shows on (on the same object); throws std::logic_error without one.
    framework::ui::UIPanel& Panel();

    void ConnectToMasterServer();
    void JoinLobby();
    void RegisterPhotonCallback();
    void RemovePhotonCallback();
    void OnKickedByMasterClient();
    void OnReturnedFromRoom();

    // The panel's buttons.
    void OnBtnCreateRoomClicked();
    // A room hidden from the list, named by a fresh code (RoomCode) that friends type in.
    void OnBtnCreatePrivateRoomClicked();
    // Opens the code popup; its code joins the room of that name.
    void OnBtnJoinCodeClicked();
    void JoinByCode(const std::string& code);
    void OnBtnJoinQuickClicked();
    void OnBtnBackClicked();
    void OnRoomItemClicked(const std::string& roomName);

    // The room client's callbacks.
    void OnConnectedToMaster() override;
    void OnJoinedLobby() override;
    void OnRoomListUpdate(const std::vector<net::RoomInfo>& rooms) override;
    void OnJoinRandomFailed(int code, const std::string& message) override;
    void OnCreatedRoom() override;
    void OnCreateRoomFailed(int code, const std::string& message) override;
    void OnJoinedRoom() override;
    void OnJoinRoomFailed(int code, const std::string& message) override;
    void OnLeftLobby() override;
    void OnDisconnected(net::DisconnectCause cause) override;

    // The term that tells the player why the service refused a room request, by its error
    // code (net::ErrorCode).
    static const char* RefusalTerm(int code);
    // The term that tells the player why the connection ended, from the client's cause and
    // what the service last said (its error code and close code): an old game version, a
    // full server, too many messages, or the generic "msg_error_connect".
    static const char* DisconnectTerm(net::DisconnectCause cause, int lastErrorCode,
                                      std::uint16_t closeCode);
    // The term of the last connection that ended other than by the player's own request.
    const char* ConnectErrorTerm() const { return connectErrorTerm; }
    PopupJoinCode* CodePopup() const;
    // Private rooms' codes follow this seed from now on, instead of the system's randomness.
    void SeedCodes(std::uint32_t seed) { random.seed(seed); }

    bool IsJoining() const { return isJoining; }
    bool IsCallbackTarget() const { return registration.IsRegistered(); }
    bool StatsRunning() const;
    // The rows shown, by room name.
    std::size_t RoomCount() const { return roomList.size(); }
    RoomItemList* Row(const std::string& roomName) const;
    // A notice with the message on the canvas tagged "MainCanvas", risen, held and gone;
    // false (logged) when there is no canvas or no notice template.
    bool ShowNotice(const std::string& message, float hold, float delay);

  protected:
    void OnDestroy() override;

  private:
    // Log "CreateRoom...", then ask the client for a room listed with the host's name and
    // avatar. False when the client refused the request.
    bool CreateRoom();
    // The same room, hidden from the list and named by a fresh code.
    bool CreatePrivateRoom();
    void UpdateRoomList(const std::vector<net::RoomInfo>& rooms);
    void SetRoomData(RoomItemList& row, const net::RoomInfo& room, int index);
    void ClearRoomsList();
    void UpdateEmptyListHint();
    void UpdateHostRow();
    void StartStats();
    void StopStats();
    // Button guard, advertisement, then the request with isJoining set.
    void RequestAfterAd(std::string_view what, std::function<bool()> request);
    void Invoke(const std::function<void()>& callback) const;
    static engine::Routine StatsRoutine(Lobby* self);
    static engine::Routine KickedNoticeRoutine(Lobby* self);

    std::map<std::string, engine::Ref<RoomItemList>> roomList;
    std::optional<engine::RoutineId> stats;
    bool autoJoinLobby = false;
    bool isJoining = false;
    // Codes tried for the private room under way (0: none is).
    int privateAttempts = 0;
    // The join under way came from the code popup: its refusal is told there.
    bool codeJoin = false;
    engine::Ref<PopupJoinCode> codePopup;
    const char* connectErrorTerm = "msg_error_connect";
    std::mt19937 random{std::random_device{}()};
    net::TargetRegistration registration;
};

}  // namespace gallop::rooms
