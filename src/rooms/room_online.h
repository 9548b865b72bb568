#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include "engine/base/connection.h"
#include "engine/base/ref.h"
#include "engine/routine/routine.h"
#include "rooms/room_behavior.h"

namespace gallop::engine::ui {
class RectTransform;
class Text;
}  // namespace gallop::engine::ui

namespace gallop::rooms {

class ChatSpawner;

// The online room: two to four players on their own devices, each seat filled from the room
// service's player list in join order, every device computing the same seats from the same
// list. Readiness travels as each player's own "stateReady" property; the master starts the
// match for everyone with one event, and every device then counts down and loads the match.
class RoomOnline : public RoomBehavior {
  public:
    static constexpr std::string_view LOG_TAG = "RoomOnline";
    static constexpr std::string_view TERM_PLAYERS_READY = "msg_error_players_ready";
    static constexpr std::string_view TERM_CHAT_SPAM = "msg_warning_chat_spam";
    static constexpr std::string_view TERM_CONFIRM_LEAVE = "msg_confirm_lobby_disconnect";
    static constexpr std::string_view TERM_YES = "label_common_yes";
    static constexpr std::string_view TERM_NO = "label_no";
    // Shown on the home panel when the connection drops while waiting in the room.
    static constexpr std::string_view TERM_CONNECTION_LOST = "msg_room_connection_lost";
    static constexpr const char* PING_FORMAT = "{0}<size=\"28\">ms</size>";
    static constexpr float STATS_INTERVAL_SECONDS = 1.0f;
    // The bubble's place against the sender's seat widget, in parts of its size.
    static constexpr float BUBBLE_OFFSET_X = -0.15f;
    static constexpr float BUBBLE_OFFSET_Y = 0.41f;

    // The seat of a list position, and (the mapping being its own inverse) the list position
    // of a seat: the first two players face each other across the board.
    static int PlayerIndexFromJoinedGameOrder(int order);

    std::string_view LogTag() const override { return LOG_TAG; }

    engine::Ref<engine::ui::Text> TxtNetworkPing;
    engine::Ref<rooms::ChatSpawner> ChatSpawner;
    // A private room's code, shown to everyone in it on a strip that pushes the seats down by
    // codeStripSpace (set by the panel's builder).
    engine::Ref<engine::SceneObject> CodeStrip;
    engine::Ref<engine::ui::Text> TxtRoomCode;
    engine::Ref<engine::ui::RectTransform> SlotsArea;
    float codeStripSpace = 0.0f;
    std::string chatWheelTemplate;
    std::string confirmTemplate;
    std::string gameStartTemplate;
    // Set by the menu controller; each is invoked only when set.
    std::function<void()> OnKickedFromRoom;
    std::function<void()> OnRoomLeft;

    void SetupComponents() override;
    void InitRoom();
    void InitPlayerData() override;
    void UpdateLocalPlayerIndexForOnlineGame();
    void SetLocalPlayerCustomProps(const nlohmann::json& props);
    void SetLocalPlayerCustomProp(const char* key, const nlohmann::json& value);
    void SetLocalPlayerPropOfPlayerIndex();
    void SetLocalPlayerPropOfReadyState(bool ready);
    void UpdatePlayerReadyState(int playerIndex, bool isReady);

    void OnBtnReadyClicked(bool isReady);
    void StartOnlineGame();
    void OnTeamRemoved(int slotIndex) override;
    void OnBtnBackClicked() override;
    void OnBtnChatClicked();
    void OnChatItemSelect(int itemIndex);
    void OnChatReceived(int playerIndex, int chatItemIndex);
    glm::vec2 GetChatBubblePosition(int playerIndex) const;

    void OnPlayerEnteredRoom(const net::Player& player) override;
    void OnPlayerLeftRoom(const net::Player& player) override;
    void OnPlayerPropertiesUpdate(const net::Player& player,
                                  const nlohmann::json& changed) override;
    void OnEvent(const net::EventData& event) override;
    void OnLeftRoom() override;

    int LocalSlotIndex() const { return localSlotIndex; }
    // The room is hidden from the lobby's list: friends come in by its name, the code.
    bool IsPrivateRoom() const { return privateRoom; }

  protected:
    void Awake() override;

  private:
    static engine::Routine StatsRoutine(RoomOnline* self);
    void OnStartGameEvent();
    void StopStats();
    bool AllPlayersReady() const;
    void ShowRoomCode();

    int localSlotIndex = 0;
    engine::RoutineId statsRoutine = 0;
    bool stats = false;
    bool starting = false;
    bool privateRoom = false;
    bool codeShown = false;
    engine::Connection teamRemoved;
};

}  // namespace gallop::rooms
