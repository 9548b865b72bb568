#include "match/game_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "board/board_behavior.h"
#include "board/board_position_highlight.h"
#include "board/dice_simulated.h"
#include "core/data_utils.h"
#include "core/enum_utils.h"
#include "engine/app/app.h"
#include "engine/app/time.h"
#include "engine/routine/wait.h"
#include "framework/log_utils.h"
#include "match/chat_type_enum.h"
#include "net/network.h"
#include "net/network_view.h"
#include "net/protocol.h"
#include "net/rpc_args.h"
#include "rooms/event_content.h"
#include "rooms/photon_network_utils.h"
#include "rooms/pun_constants.h"
#include "services/event_analytics.h"

namespace gallop::match {

using engine::Routine;
using engine::Wait;
using framework::LogUtils;
using nlohmann::json;
using rooms::PunConstants;

namespace {

bool PhaseIn(BaseGameManager::GamePhrase phase,
             std::initializer_list<BaseGameManager::GamePhrase> accepted) {
    return std::find(accepted.begin(), accepted.end(), phase) != accepted.end();
}

}  // namespace

GameManager::~GameManager() = default;

// ---- lifecycle

void GameManager::OnEnable() {
    BaseGameManager::OnEnable();
    client = &net::Network::Client();
    callbackRegistration = client->AddCallbackTarget(*this);
    // After this manager: a drop reaches the manager first, which hands it over.
    reconnect.Register(*client);
    mPhotonView = engine::Ref<net::NetworkView>(GetComponent<net::NetworkView>());
    if (!mPhotonView) {
        LogUtils::Error(LOG_TAG, "The game manager's object has no NetworkView");
        return;
    }
    mPhotonView->RegisterRpc(RPC_ROLL_DICE, [this](const json& args, int sender) {
        Guarded(RPC_ROLL_DICE, [&] {
            if (IsFromTurnDevice(RPC_ROLL_DICE, sender)) {
                RpcRollDice(args);
            }
        });
    });
    mPhotonView->RegisterRpc(RPC_PLAYER_SELECT_GO_PIECE, [this](const json& args, int sender) {
        Guarded(RPC_PLAYER_SELECT_GO_PIECE, [&] {
            if (IsFromTurnDevice(RPC_PLAYER_SELECT_GO_PIECE, sender)) {
                RpcPlayerSelectGoPiece(args);
            }
        });
    });
    mPhotonView->RegisterRpc(RPC_PLAYER_CONTINUE_TURN, [this](const json& args, int sender) {
        Guarded(RPC_PLAYER_CONTINUE_TURN, [&] {
            if (IsFromTurnDevice(RPC_PLAYER_CONTINUE_TURN, sender)) {
                RpcPlayerContinueTurn(args);
            }
        });
    });
    // Every remaining device hands a leaver's turn on: a new turn may come from any device that
    // plays a seat.
    mPhotonView->RegisterRpc(RPC_NEW_TURN, [this](const json& args, int sender) {
        Guarded(RPC_NEW_TURN, [&] {
            if (IsFromSeatedDevice(RPC_NEW_TURN, sender)) {
                RpcNewTurn(args);
            }
        });
    });
}

void GameManager::OnDisable() {
    BaseGameManager::OnDisable();
    callbackRegistration.Unregister();
    reconnect.Unregister();
    client = nullptr;
}

void GameManager::Awake() {
    // Rejoined from the menu: the scene starts in the match as the referee sent it, its board
    // installed the way a saved game's is.
    net::RoomClient& roomClient = net::Network::Client();
    if (AppData != nullptr && AppData->IsOnlineGame() && roomClient.InRefereedMatch()) {
        if (const net::MatchState* state = roomClient.RejoinedMatchState()) {
            startSnapshot = MatchSnapshot::FromState(*state);
            if (startSnapshot) {
                AppData->CustomGameData = std::make_shared<GameData>(startSnapshot->ToGameData());
            }
        }
    }
    BaseGameManager::Awake();
}

void GameManager::Update() {
    BaseGameManager::Update();
    reconnect.Update(engine::Time::UnscaledTime());
}

void GameManager::initComponents() {
    BaseGameManager::initComponents();
    if (GameState == nullptr) {
        return;
    }
    playerListeners.clear();
    for (const auto& player : GameState->Players) {
        if (player) {
            playerListeners.push_back(player->RegisterListener(*this));
        }
    }
    if (startSnapshot && ApplySnapshot(*startSnapshot)) {
        resumeWithLoop = true;
    }
    startSnapshot.reset();
}

void GameManager::OnLoopStarted() {
    if (resumeWithLoop) {
        resumeWithLoop = false;
        ResumeTurn();
        return;
    }
    BaseGameManager::OnLoopStarted();
}

// ---- start and quit

void GameManager::OnUIReady() {
    Guarded("OnUIReady", [this] { StartWhenConnected(); });
}

void GameManager::StartWhenConnected() {
    BaseGameManager::OnUIReady();
    if (IsLoopRunning()) {
        LogUtils::Warning(LOG_TAG, "OnUIReady: the game loop runs already");
        return;
    }
    net::RoomClient& roomClient = net::Network::Client();
    if (roomClient.IsConnected()) {
        // An offline client that left its local room needs one again for the calls.
        if (!roomClient.InRoom() && roomClient.OfflineMode()) {
            LogUtils::Log(LOG_TAG, "OnUIReady: create an offline room");
            net::RoomOptions options;
            options.MaxPlayers = ROOM_MAX_PLAYERS;
            roomClient.CreateRoom("", options);
        }
        if (!roomClient.InRoom()) {
            LogUtils::Error(LOG_TAG, "OnUIReady: the client is in no room; no call can run");
        }
        // An online match is the referee's: nothing is played before it has started it.
        if (IsOnline() && !roomClient.OfflineMode() && roomClient.InRoom() &&
            roomClient.CurrentMatch() == nullptr) {
            if (roomClient.RefusedLevelLoad()) {
                FailWithoutMatch(*roomClient.RefusedLevelLoad());
                return;
            }
            waitingForMatchStart = true;
            LogUtils::Log(LOG_TAG, "OnUIReady: the game loop starts with the referee's match");
            return;
        }
        NewGame();
        return;
    }
    waitingForOfflineRoom = true;
    if (!roomClient.SetOfflineMode(true)) {
        waitingForOfflineRoom = false;
        LogUtils::Error(LOG_TAG, "OnUIReady: the client is connecting and cannot go offline");
        return;
    }
    LogUtils::Log(LOG_TAG, fmt::format("OnUIReady: OfflineMode = {0}", roomClient.OfflineMode()));
}

void GameManager::OnConnectedToMaster() {
    if (!waitingForOfflineRoom) {
        return;
    }
    waitingForOfflineRoom = false;
    Guarded("OnConnectedToMaster", [this] {
        LogUtils::Log(LOG_TAG, "OnConnectedToMaster: create an offline room");
        net::RoomOptions options;
        options.MaxPlayers = ROOM_MAX_PLAYERS;
        net::Network::Client().CreateRoom("", options);
        NewGame();
    });
}

void GameManager::OnUIQuit() {
    BaseGameManager::OnUIQuit();
    reconnect.Forget();
    net::RoomClient& roomClient = net::Network::Client();
    // A reconnect attempt under way ends with the quit too.
    if (roomClient.IsConnected() || roomClient.State() == net::ClientState::CONNECTING) {
        // The disconnection callback finalises the quit.
        if (roomClient.InRefereedMatch()) {
            LeaveThenDisconnect();
        } else {
            roomClient.Disconnect();
        }
        return;
    }
    if (IGameEvents* events = Events()) {
        events->QuitFinalize();
    }
}

void GameManager::OnDisconnected(net::DisconnectCause cause) {
    LogUtils::Log(LOG_TAG, fmt::format("OnDisconnected: {0}", net::DisconnectCauseName(cause)));
    waitingForOfflineRoom = false;
    waitingForMatchStart = false;
    disconnectWhenLeft = false;
    if (cause == net::DisconnectCause::APPLICATION_QUIT || GetApp().QuitRequested()) {
        return;
    }
    // A match that ended on a failure left the room itself; its notice stays until the player
    // leaves through the UI.
    if (Phase() == GamePhrase::DISCONNECTED) {
        return;
    }
    // A reconnect attempt that failed: the next one follows.
    if (reconnect.Reconnecting()) {
        return;
    }
    // A refereed match keeps the seat for a while: the device tries to get back meanwhile.
    if (IsOnline() && IsGameRunning() && reconnect.Begin(cause, engine::Time::UnscaledTime())) {
        if (BoardBehavior && BoardBehavior->boardPositionHighlight) {
            BoardBehavior->boardPositionHighlight->Hide();
        }
        SetGamePhrase(GamePhrase::IGNORE_UPDATE);
        if (IGameEvents* events = Events()) {
            events->OnReconnecting();
        }
        return;
    }
    if (IsOnline() && cause != net::DisconnectCause::DISCONNECT_BY_CLIENT_LOGIC &&
        cause != net::DisconnectCause::NONE) {
        LogUtils::Warning(LOG_TAG, fmt::format("Unexpected disconnection from the game: {0}",
                                               net::DisconnectCauseName(cause)));
        if (IGameEvents* events = Events()) {
            events->OnNetworkFailure();
        }
        SetGamePhrase(GamePhrase::DISCONNECTED);
        return;
    }
    if (IGameEvents* events = Events()) {
        events->QuitFinalize();
    }
}

void GameManager::EndMatchOnFailure(std::string_view where, std::string_view what) {
    const bool wasRunning = IsGameRunning();
    reconnect.Forget();
    BaseGameManager::EndMatchOnFailure(where, what);
    // Online the others wait for this device's calls: it leaves the room, so they hand its
    // turns on as a leaver's and play on.
    if (wasRunning && IsOnline() && client != nullptr && client->IsConnected()) {
        LogUtils::Warning(LOG_TAG, "The match ended on a failure: this device leaves the room");
        if (client->InRefereedMatch()) {
            LeaveThenDisconnect();
        } else {
            client->Disconnect();
        }
    }
}

void GameManager::LeaveThenDisconnect() {
    // A dropped connection would keep the seat for its player's return and have the referee
    // play it meanwhile; a player who goes leaves at once, as the rules say.
    if (client == nullptr || !client->LeaveRoom()) {
        net::Network::Client().Disconnect();
        return;
    }
    disconnectWhenLeft = true;
}

void GameManager::OnLeftRoom() {
    if (!disconnectWhenLeft) {
        return;
    }
    disconnectWhenLeft = false;
    net::Network::Client().Disconnect();
}

// ---- the referee

bool GameManager::IsRefereed() const {
    return client != nullptr && client->InRefereedMatch();
}

void GameManager::RestoreThrows(std::vector<core::DiceData> throws) {
    diceRecord.throws = std::move(throws);
}

std::filesystem::path GameManager::LastMatchRecordFile() const {
    return GetApp().DataDirectory() / net::MatchRecord::LAST_MATCH_FILE;
}

void GameManager::OnMatchStart(const net::MatchStart& start) {
    LogUtils::Log(LOG_TAG, fmt::format("OnMatchStart: commitment {0}", start.commitment));
    if (!waitingForMatchStart) {
        return;
    }
    waitingForMatchStart = false;
    Guarded("OnMatchStart", [this] { NewGame(); });
}

void GameManager::OnMatchEnd(const net::MatchEnd& end) {
    Guarded("OnMatchEnd", [&] { VerifyDice(end); });
}

void GameManager::VerifyDice(const net::MatchEnd& end) {
    const net::MatchStart* start = client != nullptr ? client->CurrentMatch() : nullptr;
    const net::Room* room = client != nullptr ? client->CurrentRoom() : nullptr;
    if (start == nullptr || room == nullptr) {
        LogUtils::Warning(LOG_TAG, "OnMatchEnd: no refereed match to check");
        return;
    }
    diceRecord.room = room->Name;
    diceRecord.commitment = start->commitment;
    diceRecord.seed = end.seed;
    const net::FairDice::Verification check =
        diceRecord.Verify(static_cast<std::size_t>(end.throws));
    verdict = DiceVerdict{check.ok, check.failedThrow, check.reason};
    if (check.ok) {
        LogUtils::Log(LOG_TAG,
                      fmt::format("The match's dice are verified: {0} throws, seed {1} ({2})",
                                  diceRecord.throws.size(), end.seed, end.reason));
    } else {
        LogUtils::Error(LOG_TAG, "The match's dice do not verify: " + check.reason);
    }
    std::string problem;
    if (!diceRecord.Write(LastMatchRecordFile(), problem)) {
        LogUtils::Error(LOG_TAG, "The match record was not saved: " + problem);
    }
    if (IGameEvents* events = Events()) {
        events->OnDiceVerdict(*verdict);
    }
    // The referee closed a match that runs here (the service shuts down, the match reached its
    // throw cap): nothing answers its calls any more, so it stops as after a lost connection.
    if (end.reason != net::MatchEnd::REASON_FINISHED && IsGameRunning()) {
        LogUtils::Warning(LOG_TAG, "The referee closed the match: " + end.reason);
        if (BoardBehavior && BoardBehavior->boardPositionHighlight) {
            BoardBehavior->boardPositionHighlight->Hide();
        }
        if (IGameEvents* events = Events()) {
            events->OnNetworkFailure();
        }
        SetGamePhrase(GamePhrase::DISCONNECTED);
    }
}

void GameManager::OnRequestRefused(int code, const std::string& request,
                                   const std::string& message) {
    if (request == net::Protocol::OP_LOAD_LEVEL && waitingForMatchStart) {
        FailWithoutMatch(message);
        return;
    }
    if (request != net::Protocol::OP_RPC) {
        return;
    }
    // Only a device out of step with the referee sends what it refuses: it says so, and the
    // player may try again; the referee's calls put the match back in step.
    LogUtils::Error(LOG_TAG,
                    fmt::format("The referee refused a game call: {0} {1}",
                                net::ErrorName(static_cast<net::ErrorCode>(code)), message));
    throwRequested.reset();
    moveRequested.reset();
}

void GameManager::FailWithoutMatch(const std::string& why) {
    // The referee would not start this room's match: no call will ever be answered, so the
    // player gets the failure notice and the way back instead of a board that never moves.
    LogUtils::Warning(LOG_TAG, "The service started no match for this room: " + why);
    waitingForMatchStart = false;
    if (IGameEvents* events = Events()) {
        events->OnNetworkFailure();
    }
    SetGamePhrase(GamePhrase::DISCONNECTED);
}

// ---- player actions and the turn

bool GameManager::IsTurnOnThisDevice() const {
    return IsLocalPlayerTurn() || IsBotTurn();
}

bool GameManager::IsFromTurnDevice(const char* method, int sender) const {
    if (client == nullptr) {
        return true;
    }
    if (IsRefereed()) {
        return IsFromSeatedDevice(method, sender);
    }
    const net::Player* local = client->LocalPlayer();
    if (local != nullptr && sender == local->ActorNumber) {
        if (IsTurnOnThisDevice()) {
            return true;
        }
        LogUtils::Warning(LOG_TAG, fmt::format("{0} ignored: this device does not play seat {1}",
                                               method, GameState->CurrentPlayerTurn));
        return false;
    }
    int seat = -1;
    if (!IsTurnOnThisDevice()) {
        const net::Room* room = client->CurrentRoom();
        const net::Player* player = room != nullptr ? room->GetPlayer(sender) : nullptr;
        if (player != nullptr) {
            const auto found =
                player->CustomProperties.find(PunConstants::PLAYER_PROP_PLAYER_INDEX);
            if (found != player->CustomProperties.end() && found->is_number_integer()) {
                seat = found->get<int>();
            }
        }
        if (seat == GameState->CurrentPlayerTurn) {
            return true;
        }
    }
    LogUtils::Warning(
        LOG_TAG, fmt::format("{0} ignored: player {1} (seat {2}) does not play seat {3}", method,
                             sender, seat, GameState->CurrentPlayerTurn));
    return false;
}

bool GameManager::IsFromSeatedDevice(const char* method, int sender) const {
    if (client == nullptr) {
        return true;
    }
    if (IsRefereed()) {
        if (sender == net::Protocol::REFEREE_SENDER) {
            return true;
        }
        LogUtils::Warning(
            LOG_TAG, fmt::format("{0} ignored: player {1} is not the referee", method, sender));
        return false;
    }
    const net::Player* local = client->LocalPlayer();
    if (local != nullptr && sender == local->ActorNumber) {
        return true;
    }
    const net::Room* room = client->CurrentRoom();
    const net::Player* player = room != nullptr ? room->GetPlayer(sender) : nullptr;
    int seat = -1;
    if (player != nullptr) {
        const auto found = player->CustomProperties.find(PunConstants::PLAYER_PROP_PLAYER_INDEX);
        if (found != player->CustomProperties.end() && found->is_number_integer()) {
            seat = found->get<int>();
        }
    }
    if (seat >= 0 && seat < static_cast<int>(GameState->Players.size())) {
        const auto& seated = GameState->Players[static_cast<std::size_t>(seat)];
        if (seated && seated->type == PlayerTypeEnum::ONLINE_PLAYER) {
            return true;
        }
    }
    LogUtils::Warning(
        LOG_TAG, fmt::format("{0} ignored: player {1} plays no seat of the match", method, sender));
    return false;
}

bool GameManager::SendToAll(const char* method, const json& args) {
    if (!mPhotonView) {
        LogUtils::Error(LOG_TAG, fmt::format("{0} not sent: no NetworkView", method));
        return false;
    }
    if (!mPhotonView->Rpc(method, net::RpcTarget::ALL, args)) {
        LogUtils::Error(LOG_TAG, fmt::format("{0} not sent", method));
        return false;
    }
    return true;
}

bool GameManager::SendRequest(const char* method, const json& args) {
    if (!mPhotonView) {
        LogUtils::Error(LOG_TAG, fmt::format("{0} not sent: no NetworkView", method));
        return false;
    }
    // Not run here: the referee answers every device, this one included.
    if (!mPhotonView->Rpc(method, net::RpcTarget::OTHERS, args)) {
        LogUtils::Error(LOG_TAG, fmt::format("{0} not sent", method));
        return false;
    }
    return true;
}

std::pair<std::uint64_t, int> GameManager::CurrentThrow() const {
    return {GameState->TurnCount, GameState->RollNum};
}

void GameManager::OnPlayerRollDice(int diceResult1, int diceResult2) {
    if (IsRefereed()) {
        // The referee draws the dice; a second tap before they come asks nothing more.
        if (throwRequested == CurrentThrow()) {
            return;
        }
        if (SendRequest(RPC_ROLL_DICE, json::array())) {
            throwRequested = CurrentThrow();
        }
        return;
    }
    SendToAll(RPC_ROLL_DICE, json::array({diceResult1, diceResult2}));
}

void GameManager::OnPlayerMakeMove(const core::PieceMovementDto& pieceMovement) {
    const json args =
        json::array({core::ToInt(pieceMovement.piece), core::ToInt(pieceMovement.movementType),
                     pieceMovement.fromPosition, pieceMovement.toPosition});
    if (IsRefereed()) {
        if (moveRequested == CurrentThrow()) {
            return;
        }
        if (SendRequest(RPC_PLAYER_SELECT_GO_PIECE, args)) {
            moveRequested = CurrentThrow();
        }
        return;
    }
    SendToAll(RPC_PLAYER_SELECT_GO_PIECE, args);
}

Routine GameManager::PhaseMoveMade() {
    if (!IsTurnOnThisDevice()) {
        co_return;
    }
    const std::uint64_t turn = GameState->TurnCount;
    const int roll = GameState->RollNum;
    SetGamePhrase(GamePhrase::IGNORE_UPDATE);
    Wait pause = Wait::Seconds(MOVE_MADE_DELAY);
    co_await pause;
    // A quit, a failure or a turn change during the pause has the last word; the call goes out
    // only for the throw that was paused after.
    if (Phase() == GamePhrase::IGNORE_UPDATE && GameState->TurnCount == turn &&
        GameState->RollNum == roll) {
        if (IsRollAgain()) {
            if (IsRefereed()) {
                SendRequest(RPC_PLAYER_CONTINUE_TURN, json::array());
            } else {
                SendToAll(RPC_PLAYER_CONTINUE_TURN, json::array());
            }
        } else {
            NextPlayerTurn();
        }
    }
}

void GameManager::NextPlayerTurn() {
    const GameState::TurnChange next = GameState->NextTurn();
    if (IsRefereed()) {
        SendRequest(RPC_NEW_TURN, json::array({next.seat, next.round}));
        return;
    }
    SendToAll(RPC_NEW_TURN, json::array({next.seat, next.round}));
}

// ---- the calls

void GameManager::RpcRollDice(const json& args) {
    const auto values = net::RpcArgs::Ints(args, 2);
    if (!values) {
        LogUtils::Warning(LOG_TAG, "RpcRollDice ignored: wrong arguments " + args.dump());
        return;
    }
    // Before the throw, also while this device's loop has yet to start (a UI that is slower
    // than the thrower's).
    if (!PhaseIn(Phase(), {GamePhrase::IGNORE_UPDATE, GamePhrase::NEW_TURN,
                           GamePhrase::PREPARE_ROLL_DICE, GamePhrase::WAIT_ROLL_DICE})) {
        LogUtils::Warning(LOG_TAG,
                          fmt::format("RpcRollDice ignored in phase {0}", ToString(Phase())));
        return;
    }
    const int number1 = (*values)[0];
    const int number2 = (*values)[1];
    if (!core::DataUtils::IsDiceNumberValid(number1) ||
        !core::DataUtils::IsDiceNumberValid(number2)) {
        // The dice cannot show these numbers: the throw is refused before it starts, and a
        // player of this device who was about to throw throws again. Any later phase stays,
        // so that the call the others wait for still goes out.
        LogUtils::Error(LOG_TAG,
                        fmt::format("Invalid roll dice numbers: {0}_{1}", number1, number2));
        if (IsTurnOnThisDevice() &&
            PhaseIn(Phase(), {GamePhrase::PREPARE_ROLL_DICE, GamePhrase::WAIT_ROLL_DICE})) {
            SetGamePhrase(GamePhrase::PREPARE_ROLL_DICE);
        }
        return;
    }
    if (!dice1 || !dice2) {
        LogUtils::Error(LOG_TAG, "RpcRollDice: the scene has no dice");
        return;
    }
    SetGamePhrase(GamePhrase::DICE_ROLLING);
    if (IsRefereed()) {
        diceRecord.throws.emplace_back(number1, number2);
    }
    dice1->RollNumber(number1);
    dice2->RollNumber(number2);
    if (IGameEvents* events = Events()) {
        events->OnStartRollDice();
    }
}

void GameManager::RpcPlayerSelectGoPiece(const json& args) {
    const auto values = net::RpcArgs::Ints(args, 4);
    if (!values) {
        LogUtils::Warning(LOG_TAG,
                          "RpcPlayerSelectGoPiece ignored: wrong arguments " + args.dump());
        return;
    }
    const int piece = (*values)[0];
    const int movementType = (*values)[1];
    const int fromPosition = (*values)[2];
    const int toPosition = (*values)[3];
    if (!core::IsValidPiece(piece) || !core::IsValidMovementType(movementType) ||
        fromPosition < 0 || fromPosition >= core::Board::TOTAL_POSITIONS || toPosition < 0 ||
        toPosition >= core::Board::TOTAL_POSITIONS) {
        LogUtils::Warning(LOG_TAG,
                          "RpcPlayerSelectGoPiece ignored: values out of range " + args.dump());
        return;
    }
    // The throw may still be rolling here when the move of a quick player overtakes it.
    if (!PhaseIn(Phase(),
                 {GamePhrase::DICE_ROLLING, GamePhrase::DICE_ROLLED, GamePhrase::MAKE_MOVE})) {
        LogUtils::Warning(
            LOG_TAG, fmt::format("RpcPlayerSelectGoPiece ignored in phase {0}", ToString(Phase())));
        return;
    }
    const core::PieceMovementDto move(static_cast<core::PieceEnum>(piece),
                                      static_cast<core::PieceMovementEnum>(movementType),
                                      fromPosition, toPosition);
    // The move is judged by the rules on the board as it stands here, not by a list of moves:
    // the sender chose it from its own list, and a leaver's pieces may have gone from one board
    // before the move and from the other after it. Whatever the rules let the team on turn do
    // with the dice shown here is played, so every board ends the same.
    const auto player = CurrentPlayer();
    const bool allowed = player && dice1 && dice2 &&
                         BoardBehavior->GetBoardLogicInfo().AcceptsMove(player->team, dice1->number,
                                                                        dice2->number, move);
    if (!allowed) {
        LogUtils::Warning(LOG_TAG,
                          "RpcPlayerSelectGoPiece ignored: the board refuses " + move.ToString());
        return;
    }
    SetGamePhrase(GamePhrase::PIECE_MOVING);
    lastMoveTeam = player->team;
    BoardBehavior->GoPiece(move);
}

void GameManager::RpcPlayerContinueTurn(const json& args) {
    if (!net::RpcArgs::Ints(args, 0)) {
        LogUtils::Warning(LOG_TAG, "RpcPlayerContinueTurn ignored: wrong arguments " + args.dump());
        return;
    }
    // After a throw: this device may still be showing the dice or the move.
    if (!PhaseIn(Phase(),
                 {GamePhrase::DICE_ROLLING, GamePhrase::DICE_ROLLED, GamePhrase::PIECE_MOVING,
                  GamePhrase::MOVE_MADE, GamePhrase::IGNORE_UPDATE})) {
        LogUtils::Warning(
            LOG_TAG, fmt::format("RpcPlayerContinueTurn ignored in phase {0}", ToString(Phase())));
        return;
    }
    if (IGameEvents* events = Events()) {
        events->OnPrepareRollDice();
    }
    GameState->ContinueTurn();
    SetGamePhrase(GamePhrase::PREPARE_ROLL_DICE);
}

void GameManager::RpcNewTurn(const json& args) {
    const auto values = net::RpcArgs::Ints(args, 2);
    if (!values) {
        LogUtils::Warning(LOG_TAG, "RpcNewTurn ignored: wrong arguments " + args.dump());
        return;
    }
    const int seat = (*values)[0];
    const int round = (*values)[1];
    if (seat < 0 || seat >= static_cast<int>(GameState->Players.size()) ||
        !GameState->Players[static_cast<std::size_t>(seat)] || round < 1) {
        LogUtils::Warning(LOG_TAG, "RpcNewTurn ignored: no player or round " + args.dump());
        return;
    }
    if (!IsGameRunning()) {
        LogUtils::Warning(LOG_TAG,
                          fmt::format("RpcNewTurn ignored in phase {0}", ToString(Phase())));
        return;
    }
    // A turn never passes to the seat and round it is in: this is a second copy of the call
    // every device sends when the player on turn leaves.
    if (seat == GameState->CurrentPlayerTurn && round == GameState->RoundNum) {
        LogUtils::Log(LOG_TAG,
                      fmt::format("RpcNewTurn: round {0}, seat {1} runs already", round, seat));
        return;
    }
    // The turn passes by the rules only: to the next seat, with the round they give. Every
    // (seat, round) names one turn, so a late copy of a turn that ran before can never be the
    // next one.
    const GameState::TurnChange next = GameState->NextTurn();
    if ((seat != next.seat || round != next.round) && IsRefereed()) {
        // The referee's board and seats are the match: this device follows them.
        LogUtils::Warning(
            LOG_TAG, fmt::format("RpcNewTurn: the referee passes the turn to seat {0} in round "
                                 "{1}, where this device counted seat {2} in round {3}",
                                 seat, round, next.seat, next.round));
    } else if (seat != next.seat || round != next.round) {
        LogUtils::Warning(
            LOG_TAG,
            fmt::format("RpcNewTurn ignored: the turn passes to seat {0} in round {1}, not "
                        "seat {2} in round {3}",
                        next.seat, next.round, seat, round));
        return;
    }
    LogUtils::Log(LOG_TAG, fmt::format("RpcNewTurn: round {0}, seat {1}", round, seat));
    GameState->StartTurn(seat, round);
    SetGamePhrase(GamePhrase::NEW_TURN);
}

// ---- room callbacks

void GameManager::OnPlayerLeftRoom(const net::Player& otherPlayer) {
    Guarded("OnPlayerLeftRoom", [&] { HandlePlayerLeft(otherPlayer); });
}

void GameManager::HandlePlayerLeft(const net::Player& otherPlayer) {
    if (Phase() == GamePhrase::FINISH_GAME) {
        return;
    }
    int seat = -1;
    const auto found = otherPlayer.CustomProperties.find(PunConstants::PLAYER_PROP_PLAYER_INDEX);
    if (found != otherPlayer.CustomProperties.end() && found->is_number_integer()) {
        seat = found->get<int>();
    }
    // Only a seat played on another device can leave with its player; a leaver naming one of
    // this device's seats is ignored rather than taking the turn from under its player.
    if (seat < 0 || seat >= static_cast<int>(GameState->Players.size()) ||
        !GameState->Players[static_cast<std::size_t>(seat)] ||
        GameState->Players[static_cast<std::size_t>(seat)]->type != PlayerTypeEnum::ONLINE_PLAYER) {
        LogUtils::Warning(LOG_TAG, fmt::format("OnPlayerLeftRoom: {0} held no seat ({1})",
                                               otherPlayer.NickName, seat));
        return;
    }
    const bool heldTheTurn = IsOtherOnlinePlayerTurn() && seat == GameState->CurrentPlayerTurn;
    const bool pieceMoving = Phase() == GamePhrase::PIECE_MOVING;
    // The referee hands a leaver's turn on itself.
    if (heldTheTurn && IsGameRunning() && !IsRefereed()) {
        NextPlayerTurn();
    }
    const core::TeamEnum team = GameState->Players[static_cast<std::size_t>(seat)]->team;
    // The referee's new turn for a leaver comes before its leave: the leaver's last move may
    // still be hopping in the next player's turn.
    const bool leaversMoveHopping =
        (heldTheTurn && pieceMoving) ||
        (IsRefereed() && lastMoveTeam == team && BoardBehavior->IsPieceMoving());
    if (leaversMoveHopping) {
        // The leaver's move stops where it is; every other piece goes to its cell.
        BoardBehavior->StopPieceMovement();
    }
    BoardBehavior->RemoveTeamPiecesFromBoard(team);
    if (leaversMoveHopping) {
        BoardBehavior->ArrangePiecesByBoardArray();
    }
    if (IGameEvents* events = Events()) {
        events->OnOtherPlayerDisconnected(otherPlayer.NickName, team);
    }
    AppData->PlayerData[static_cast<std::size_t>(seat)].type = PlayerTypeEnum::NOT_JOINED;
    GameState->RemovePlayerFromGame(seat);
    LogUtils::Log(LOG_TAG,
                  fmt::format("OnPlayerLeftRoom: {0}, seat {1}", otherPlayer.NickName, seat));
    // The moves offered follow the board: a move found before the leave may kick a piece that
    // is gone, or stop short of squares now free.
    if (Phase() == GamePhrase::MAKE_MOVE && IsTurnOnThisDevice()) {
        FindMovesAgain();
    }
}

void GameManager::OnEvent(const net::EventData& event) {
    Guarded("OnEvent", [&] { HandleEvent(event); });
}

void GameManager::HandleEvent(const net::EventData& event) {
    LogUtils::Log(LOG_TAG, "OnEvent: " + rooms::PhotonNetworkUtils::TranslateEventCode(event.Code));
    if (event.Code != PunConstants::EVENT_CODE_SEND_CHAT_ITEM) {
        return;
    }
    if (!rooms::EventContent::IsArray(event.CustomData)) {
        LogUtils::Warning(LOG_TAG, "Chat item ignored: the content is not an array");
        return;
    }
    const int seat = rooms::EventContent::IntAt(event.CustomData, 0);
    const int chatType = rooms::EventContent::IntAt(event.CustomData, 1);
    const int itemIndex = rooms::EventContent::IntAt(event.CustomData, 2);
    if (seat < 0 || seat >= AppData::SEAT_COUNT || chatType < 0 ||
        chatType > static_cast<int>(ChatTypeEnum::GAME_EMOJI) || itemIndex < 0) {
        LogUtils::Warning(LOG_TAG,
                          "Chat item ignored: values out of range " + event.CustomData.dump());
        return;
    }
    if (IGameEvents* events = Events()) {
        events->OnChatReceived(seat, static_cast<ChatTypeEnum>(chatType), itemIndex);
    }
}

void GameManager::OnUIChat(ChatTypeEnum chatTypeEnum, int itemIndex) {
    Guarded("OnUIChat", [&] { SendChat(chatTypeEnum, itemIndex); });
}

void GameManager::SendChat(ChatTypeEnum chatTypeEnum, int itemIndex) {
    BaseGameManager::OnUIChat(chatTypeEnum, itemIndex);
    services::EventAnalytics::PlayerChatEvent(chatTypeEnum, itemIndex);
    const auto local = FirstLocalPlayer();
    if (!local) {
        LogUtils::Warning(LOG_TAG, "OnUIChat: no local player to send for");
        return;
    }
    net::RoomClient& roomClient = net::Network::Client();
    roomClient.RaiseEvent(
        PunConstants::EVENT_CODE_SEND_CHAT_ITEM,
        json::array({local->playerIndex, static_cast<int>(chatTypeEnum), itemIndex}),
        net::ReceiverGroup::ALL);
}

// ---- a refereed match taken up again

core::TeamEnum GameManager::TeamOfPlayer(const net::Player& player) const {
    const auto found = player.CustomProperties.find(PunConstants::PLAYER_PROP_PLAYER_INDEX);
    if (found == player.CustomProperties.end() || !found->is_number_integer()) {
        return core::TeamEnum::UNKNOWN;
    }
    const int seat = found->get<int>();
    if (seat < 0 || seat >= static_cast<int>(GameState->Players.size())) {
        return core::TeamEnum::UNKNOWN;
    }
    const auto& seated = GameState->Players[static_cast<std::size_t>(seat)];
    return seated && seated->type == PlayerTypeEnum::ONLINE_PLAYER ? seated->team
                                                                   : core::TeamEnum::UNKNOWN;
}

void GameManager::OnPlayerInactive(const net::Player& player) {
    const core::TeamEnum team = TeamOfPlayer(player);
    LogUtils::Log(
        LOG_TAG, fmt::format("OnPlayerInactive: {0} ({1})", player.NickName, core::ToString(team)));
    if (IGameEvents* events = Events(); events != nullptr && team != core::TeamEnum::UNKNOWN) {
        events->OnPlayerInactive(team);
    }
}

void GameManager::OnPlayerActive(const net::Player& player) {
    const core::TeamEnum team = TeamOfPlayer(player);
    LogUtils::Log(LOG_TAG,
                  fmt::format("OnPlayerActive: {0} ({1})", player.NickName, core::ToString(team)));
    if (IGameEvents* events = Events(); events != nullptr && team != core::TeamEnum::UNKNOWN) {
        events->OnPlayerActive(team);
    }
}

bool GameManager::ApplySnapshot(const MatchSnapshot& snapshot) {
    if (GameState == nullptr || AppData == nullptr || !BoardBehavior) {
        return false;
    }
    const net::MatchState& state = snapshot.State;
    // Seats come back never: a seat of the referee's that this scene has no player for means
    // the two matches are not the same one.
    for (const net::MatchStart::Seat& seat : state.seats) {
        if (seat.seat >= static_cast<int>(GameState->Players.size()) ||
            !GameState->Players[static_cast<std::size_t>(seat.seat)]) {
            LogUtils::Error(LOG_TAG,
                            fmt::format("The referee's seat {0} has no player here", seat.seat));
            return false;
        }
    }
    LogUtils::Log(LOG_TAG,
                  fmt::format("ApplySnapshot: round {0}, seat {1}, roll {2}, {3}, {4} s",
                              state.round, state.turn, state.rollNum,
                              net::MatchState::PhaseName(state.phase), state.matchSeconds));
    BoardBehavior->StopPieceMovement();
    if (BoardBehavior->boardPositionHighlight) {
        BoardBehavior->boardPositionHighlight->Hide();
    }
    // The players who left while this device was away: their teams go as a leaver's do.
    for (int seat = 0; seat < static_cast<int>(GameState->Players.size()); ++seat) {
        const auto player = GameState->Players[static_cast<std::size_t>(seat)];
        if (!player || snapshot.HasSeat(seat)) {
            continue;
        }
        const std::string name = AppData->PlayerData[static_cast<std::size_t>(seat)].name;
        BoardBehavior->RemoveTeamPiecesFromBoard(player->team);
        AppData->PlayerData[static_cast<std::size_t>(seat)].type = PlayerTypeEnum::NOT_JOINED;
        GameState->RemovePlayerFromGame(seat);
        if (IGameEvents* events = Events()) {
            events->OnOtherPlayerDisconnected(name, player->team);
        }
    }
    // Every piece straight onto its cell: nothing the device missed is replayed.
    BoardBehavior->SetBoardPositions(snapshot.Cells);
    GameState->StartTurn(state.turn, state.round);
    GameState->RollNum = state.rollNum;
    // The dice check at the end covers the throws made while this device was away too.
    RestoreThrows(state.throws);
    throwRequested.reset();
    moveRequested.reset();
    GameState->DurationSeconds = static_cast<float>(state.matchSeconds);
    if (state.dice && dice1 && dice2) {
        dice1->number = state.dice->Dice1;
        dice2->number = state.dice->Dice2;
    }
    switch (state.phase) {
        case net::MatchState::Phase::THROW:
            SetGamePhrase(GamePhrase::NEW_TURN);
            break;
        case net::MatchState::Phase::MOVE:
            SetGamePhrase(GamePhrase::DICE_ROLLED);
            break;
        case net::MatchState::Phase::TURN_END:
            SetGamePhrase(GamePhrase::MOVE_MADE);
            break;
    }
    return true;
}

void GameManager::ResumeTurn() {
    const auto player = CurrentPlayer();
    if (!player || !dice1 || !dice2) {
        return;
    }
    // A throw starts its turn afresh through the loop; a turn past its throw is shown here.
    if (Phase() != GamePhrase::DICE_ROLLED && Phase() != GamePhrase::MOVE_MADE) {
        return;
    }
    BoardBehavior->ShowTurnMarker(player->team);
    if (IGameEvents* events = Events()) {
        events->OnNewTurn(player->team);
        events->OnDiceRolled(player->team, dice1->number, dice2->number);
    }
    if (Phase() == GamePhrase::DICE_ROLLED && IsTurnOnThisDevice()) {
        BoardBehavior->FindAvailableMoves(player->team, dice1->number, dice2->number);
    }
}

void GameManager::OnRejoined(const MatchSnapshot& snapshot) {
    Guarded("OnRejoined", [&] {
        if (!IsGameRunning()) {
            LogUtils::Warning(LOG_TAG, "OnRejoined: the match here is over");
            return;
        }
        if (!ApplySnapshot(snapshot)) {
            OnReconnectFailed("the referee's match is not this one");
            return;
        }
        if (!IsLoopRunning()) {
            // The scene has not started its loop: the turn's events come with it, and a UI that
            // waited for the referee's match starts it now.
            resumeWithLoop = true;
            if (waitingForMatchStart) {
                waitingForMatchStart = false;
                NewGame();
            }
            return;
        }
        if (IGameEvents* events = Events()) {
            events->OnReconnected();
        }
        // The others' cards as the room has them now.
        if (const net::Room* room = client != nullptr ? client->CurrentRoom() : nullptr) {
            for (const net::Player& player : room->Players) {
                if (player.IsInactive) {
                    OnPlayerInactive(player);
                } else if (!player.IsLocal) {
                    OnPlayerActive(player);
                }
            }
        }
        ResumeTurn();
    });
}

void GameManager::OnReconnectFailed(const std::string& why) {
    LogUtils::Warning(LOG_TAG, "Unexpected disconnection from the game: " + why);
    if (!IsGameRunning()) {
        return;
    }
    if (BoardBehavior && BoardBehavior->boardPositionHighlight) {
        BoardBehavior->boardPositionHighlight->Hide();
    }
    if (IGameEvents* events = Events()) {
        events->OnNetworkFailure();
    }
    SetGamePhrase(GamePhrase::DISCONNECTED);
}

}  // namespace gallop::match
