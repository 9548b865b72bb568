#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/connection.h"
#include "engine/routine/routine.h"
#include "rooms/room_behavior.h"

namespace gallop::framework::ui {
class UIPanel;
}
namespace gallop::match {
struct GameData;
}

namespace gallop::rooms {

// The offline room: each seat a human on this device, a bot or empty, then a single-player or
// hot-seat match. It goes through the room client's offline mode (a private local room this
// device masters), so the match is set up and loaded by the same room and scene machinery as
// an online one. With a saved game chosen it never shows: it restores the seats and starts.
class RoomOffline : public RoomBehavior {
  public:
    static constexpr std::string_view LOG_TAG = "RoomOffline";
    static constexpr int ROOM_MAX_PLAYERS = 4;
    static constexpr float START_DELAY_SECONDS = 0.3f;
    static constexpr std::string_view TERM_PLAYERNAME_BOT = "label_playername_bot";
    static constexpr std::string_view TERM_PLAYERNAME_HUMAN = "label_playername_human";
    // The avatar of every human seat of a hot-seat match.
    static constexpr int HOT_SEAT_AVATAR = 1;

    std::string_view LogTag() const override { return LOG_TAG; }

    // The room's panel on the menu canvas (on this object).
    framework::ui::UIPanel& Panel() const;

    void SetupComponents() override;
    // Switches the room client into offline mode; its callbacks carry the flow on.
    void ConnectToPhotonServer();

    void OnConnectedToMaster() override;
    void OnJoinRandomFailed(int code, const std::string& message) override;
    void OnCreatedRoom() override;
    void OnJoinedRoom() override;

    void InitPlayerData() override;
    void ReloadPlayerData();
    void SavePlayersData();

    void OnBotAdd(int slotIndex);
    void OnHumanAdd(int slotIndex);
    // The ready button's wish is ignored: offline it is always a start.
    void OnBtnReadyClicked(bool isReady);
    void OnBtnBackClicked() override;
    void OnBtnHomeClicked();

    bool GameStarted() const { return gameStarted; }

    // The seat types a saved game is resumed with: the stored ones, unless the saved board
    // holds other teams; then the board's teams play, keeping their stored kind (a bot where
    // the stored seat was empty), and the seats of teams missing from the board stay empty.
    static std::vector<int> SeatTypesForSavedGame(std::vector<int> storedTypes,
                                                  const match::GameData& savedGame);

  protected:
    void Awake() override;
    void Start() override;

  private:
    static engine::Routine StartGameLater(RoomOffline* self);
    void LeaveRoom(std::string_view logLine);

    bool gameStarted = false;
    // The menu may set the room up in the frame the panel was built, before it starts; then
    // starting must not clear the slots it has just filled.
    bool setUp = false;
    engine::Connection teamRemoved;
    engine::Connection humanAdded;
    engine::Connection botAdded;
};

}  // namespace gallop::rooms
