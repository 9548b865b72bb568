#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/ref.h"
#include "match/base_game_manager.h"
#include "match/dice_verdict.h"
#include "match/game_player.h"
#include "match/match_reconnect.h"
#include "match/match_snapshot.h"
#include "net/match_record.h"
#include "net/room_client.h"

namespace gallop::net {
class NetworkView;
}

namespace gallop::match {

// The game manager of the game scene: the loop of BaseGameManager plus the turn protocol.
// Every throw, chosen move and change of turn is a remote call to all devices of the room,
// the sender included, so every device applies the same calls to its own board; offline the
// room is the client's local one, where a call to all runs at once. Only the device on which
// the current turn is played sends that turn's calls.
// Online the room's referee (the service) owns the match: the turn's device sends its throw,
// move and turn end as requests, the referee answers every device with the call to apply
// (sender 0, its dice drawn from a committed seed), and only the referee's calls are applied.
// At the end the revealed seed is checked against every throw applied.
class GameManager : public BaseGameManager,
                    public GamePlayer::IPlayerActionListener,
                    public net::RoomClient::ICallbacks,
                    public MatchReconnect::IListener {
  public:
    static constexpr std::string_view LOG_TAG = "GameManager";

    static constexpr const char* RPC_ROLL_DICE = "RpcRollDice";
    static constexpr const char* RPC_PLAYER_SELECT_GO_PIECE = "RpcPlayerSelectGoPiece";
    static constexpr const char* RPC_PLAYER_CONTINUE_TURN = "RpcPlayerContinueTurn";
    static constexpr const char* RPC_NEW_TURN = "RpcNewTurn";
    // The pause between a move and the next throw or turn.
    static constexpr float MOVE_MADE_DELAY = 0.5f;
    static constexpr int ROOM_MAX_PLAYERS = 4;

    ~GameManager() override;

    void OnUIReady() override;
    void OnUIQuit() override;
    void OnUIChat(ChatTypeEnum chatTypeEnum, int itemIndex) override;

    // GamePlayer::IPlayerActionListener
    void OnPlayerRollDice(int diceResult1, int diceResult2) override;
    void OnPlayerMakeMove(const core::PieceMovementDto& pieceMovement) override;

    void NextPlayerTurn();

    // The match is refereed: an online room whose referee started the match.
    bool IsRefereed() const;
    // The refereed match's commitment and every throw applied here, in order; the seed once
    // the referee revealed it.
    const net::MatchRecord& DiceRecord() const { return diceRecord; }
    // The throws of the match before this device came back into it (a rejoin's match state):
    // they are checked with the rest at the end.
    void RestoreThrows(std::vector<core::DiceData> throws);
    // The verdict on the match's dice, once the referee revealed the seed.
    const std::optional<DiceVerdict>& Verdict() const { return verdict; }
    // Where the record of the last online match is written.
    std::filesystem::path LastMatchRecordFile() const;

    // The four calls, as every device runs them. Calls with arguments of the wrong number or
    // type, values out of range, or that do not fit the phase are logged and ignored.
    void RpcRollDice(const nlohmann::json& args);
    void RpcPlayerSelectGoPiece(const nlohmann::json& args);
    void RpcPlayerContinueTurn(const nlohmann::json& args);
    void RpcNewTurn(const nlohmann::json& args);

    // RoomClient::ICallbacks
    void OnConnectedToMaster() override;
    void OnDisconnected(net::DisconnectCause cause) override;
    void OnPlayerLeftRoom(const net::Player& otherPlayer) override;
    void OnEvent(const net::EventData& event) override;
    void OnPlayerInactive(const net::Player& player) override;
    void OnPlayerActive(const net::Player& player) override;

    // The refereed match as the referee has it, taken over without replaying anything: the
    // seats that left meanwhile go, the pieces stand on their cells, the turn, round, extra
    // throws and clock are the referee's and the loop goes on from what the turn waits for (a
    // throw starts the turn again; a due move shows the moves of its dice to the player of this
    // device; after the move the extra throw or next turn is sent). False (nothing changed) for
    // a match of seats this scene does not have.
    bool ApplySnapshot(const MatchSnapshot& snapshot);
    // MatchReconnect::IListener
    void OnRejoined(const MatchSnapshot& snapshot) override;
    void OnReconnectFailed(const std::string& why) override;
    const MatchReconnect& Reconnect() const { return reconnect; }
    void OnLeftRoom() override;
    void OnMatchStart(const net::MatchStart& start) override;
    void OnMatchEnd(const net::MatchEnd& end) override;
    void OnRequestRefused(int code, const std::string& request,
                          const std::string& message) override;

  protected:
    void Awake() override;
    void Update() override;
    void OnLoopStarted() override;
    void OnEnable() override;
    void OnDisable() override;
    void initComponents() override;
    engine::Routine PhaseMoveMade() override;
    bool ChoosesThrows() const override { return !IsRefereed(); }
    void EndMatchOnFailure(std::string_view where, std::string_view what) override;

  private:
    void StartWhenConnected();
    // The service refused the game scene's load: no referee will answer, the loop stops.
    void FailWithoutMatch(const std::string& why);
    void HandlePlayerLeft(const net::Player& otherPlayer);
    void HandleEvent(const net::EventData& event);
    void SendChat(ChatTypeEnum chatTypeEnum, int itemIndex);
    // The current turn is played on this device (a local human's or a bot's).
    bool IsTurnOnThisDevice() const;
    // A throw, a move or an extra throw comes only from the device that plays the turn: this
    // one for its own seats, else the sender whose "playerIndex" is the seat on turn.
    bool IsFromTurnDevice(const char* method, int sender) const;
    // A new turn comes only from a device that plays a seat of the match: this one, or a room
    // player whose "playerIndex" is a seat played elsewhere.
    bool IsFromSeatedDevice(const char* method, int sender) const;
    bool SendToAll(const char* method, const nlohmann::json& args);
    // A call for the referee only; its answer runs here as everywhere.
    bool SendRequest(const char* method, const nlohmann::json& args);
    // The throw, as the current one of the turn; a request is sent once per throw.
    std::pair<std::uint64_t, int> CurrentThrow() const;
    // Leaves the refereed room (a leaver, not a dropped seat), then disconnects.
    void LeaveThenDisconnect();
    void VerifyDice(const net::MatchEnd& end);

    engine::Ref<net::NetworkView> mPhotonView;
    net::RoomClient* client = nullptr;  // this app's client, while registered
    net::TargetRegistration callbackRegistration;
    std::vector<GamePlayer::ListenerRegistration> playerListeners;  // this on every seat's player
    // Offline mode was switched on by OnUIReady: the connection starts the loop.
    bool waitingForOfflineRoom = false;
    // The player's events and the moves of a turn taken over from a snapshot.
    void ResumeTurn();
    core::TeamEnum TeamOfPlayer(const net::Player& player) const;
    MatchReconnect reconnect{*this};
    // A match rejoined from the menu: the scene starts in it, its turn resumes with the loop.
    std::optional<MatchSnapshot> startSnapshot;
    // A snapshot was applied before the loop ran: its turn's events wait for the loop's start.
    bool resumeWithLoop = false;
    // Online the UI was ready before the referee's matchStart: its arrival starts the loop.
    bool waitingForMatchStart = false;
    // The room is being left on the way out: the disconnection follows its end.
    bool disconnectWhenLeft = false;
    // The throws this device asked the referee for: the throw and the move of each, once.
    std::optional<std::pair<std::uint64_t, int>> throwRequested;
    std::optional<std::pair<std::uint64_t, int>> moveRequested;
    // The team whose move was applied last (whose piece may still be hopping).
    core::TeamEnum lastMoveTeam = core::TeamEnum::UNKNOWN;
    net::MatchRecord diceRecord;
    std::optional<DiceVerdict> verdict;
};

}  // namespace gallop::match
