/*
 * Runs the waiting room of an online match. Setting it up works out this device's seat from the
 * order of joining and publishes seat, readiness, avatar and wins as player properties; the cards
 * are redrawn when properties change. Guests toggle their readiness, while the master's button
 * starts the match once enough players are there and all are ready. Starting is an event sent to
 * everyone, the master included, and each device begins its own countdown when the event arrives.
 * Chat takes the same route, and leaving ends either in the room-left callback or, if the
 * connection is lost, at home.
 */
#include "rooms/room_online.h"

#include <fmt/format.h>

#include <array>

#include "engine/assets/resources.h"
#include "engine/localisation/localization.h"
#include "engine/routine/wait.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/log_utils.h"
#include "framework/ui/game/popup_confirm.h"
#include "framework/ui/rect_transform_utils.h"
#include "match/app_data.h"
#include "match/chat_type_enum.h"
#include "match/game_mode_enum.h"
#include "match/player_type_enum.h"
#include "menu/app_prefs.h"
#include "menu/i_menu_manager_action.h"
#include "menu/menu_state.h"
#include "rooms/button_ready.h"
#include "rooms/chat_spawner.h"
#include "rooms/event_content.h"
#include "rooms/popup_chat_wheel.h"
#include "rooms/popup_game_start.h"
#include "rooms/pun_constants.h"
#include "rooms/room_code.h"
#include "rooms/room_sound_data.h"
#include "rooms/slot_player.h"
#include "rooms/slots_manager.h"
#include "services/event_analytics.h"

namespace gallop::rooms {

using framework::LogUtils;
using match::PlayerTypeEnum;
using nlohmann::json;

namespace {

// A missing property, or one that isn't a boolean, counts as not ready, so a player whose
// properties have not arrived yet holds the start back.
bool ReadyOf(const net::Player& player) {
    const auto found = player.CustomProperties.find(PunConstants::PLAYER_PROP_READY_STATE);
    return found != player.CustomProperties.end() && found->is_boolean() && found->get<bool>();
}

// The type is tested as well as the presence, because get<int> on a value such as a string would
// throw.
int IntProp(const net::Player& player, const char* key, int fallback) {
    const auto found = player.CustomProperties.find(key);
    return found != player.CustomProperties.end() && found->is_number_integer() ? found->get<int>()
                                                                                : fallback;
}

}  // namespace

// Turns a position in the room's player list into a seat: the second to join (order 1) gets seat
// 2, so two players sit in seats 0 and 2. The table only swaps 1 and 2 and is therefore its own
// inverse, which OnTeamRemoved uses to go from seat to order. Anything outside 0 to 3 gives -1,
// which callers must not use as an index.
int RoomOnline::PlayerIndexFromJoinedGameOrder(int order) {
    static constexpr std::array<int, 4> SEATS{0, 2, 1, 3};
    return order >= 0 && order < static_cast<int>(SEATS.size())
               ? SEATS[static_cast<std::size_t>(order)]
               : -1;
}

// The subscription is made only if the SlotsManager reference has been set by the time this runs;
// otherwise removing a seat never reaches OnTeamRemoved.
void RoomOnline::Awake() {
    RoomBehavior::Awake();
    if (rooms::SlotsManager* slots = SlotsManager.Get()) {
        teamRemoved = slots->OnSlotRemoved.Connect([this](int index) { OnTeamRemoved(index); });
    }
}

// Clears the start flag first, since OnStartGameEvent ignores events while it is set and a second
// match from the same object would never begin. InitRoom comes last, so the master state it gives
// the button lands on a button that has just been reset.
void RoomOnline::SetupComponents() {
    starting = false;
    // The seats' edit mode (role badges, own-seat frame, who may remove) follows the mode.
    if (AppData != nullptr) {
        AppData->CurrentGameMode = match::GameModeEnum::MULTI_ONLINE;
    }
    RoomBehavior::SetupComponents();
    if (rooms::SlotsManager* slots = SlotsManager.Get()) {
        slots->SetOfflineMode(false);
    }
    if (ButtonReady* button = BtnReady.Get()) {
        button->ResetStates();
    }
    InitRoom();
}

void RoomOnline::InitRoom() {
    LogUtils::Log(LOG_TAG, "InitRoom");
    net::RoomClient& client = RoomClient();
    const bool master = client.IsMasterClient();
    if (ButtonReady* button = BtnReady.Get()) {
        button->SetMasterClient(master);
    }
    // Only a guest hears the join sound on entering; a device that is already master here stays
    // silent.
    if (!master && RoomSoundData) {
        PlaySound(RoomSoundData->SoundPlayerJoin);
    }
    // The seat must be known before the properties below are sent, because it is one of them.
    UpdateLocalPlayerIndexForOnlineGame();
    ShowRoomCode();
    // The master is published as ready from the start, having no ready toggle of its own. This
    // lets AllPlayersReady treat all players alike.
    SetLocalPlayerCustomProps(
        json{{PunConstants::PLAYER_PROP_PLAYER_INDEX, localSlotIndex},
             {PunConstants::PLAYER_PROP_READY_STATE, master},
             {PunConstants::PLAYER_PROP_AVATAR, MenuState != nullptr
                                                    ? MenuState->playerAvatarIdx
                                                    : menu::AppPrefs::PREF_DEFAULT_PLAYER_AVATAR},
             {PunConstants::PLAYER_PROP_ONLINE_WIN, menu::AppPrefs::LoadWinNumber(false)}});
    // Ends a loop left from an earlier setup, so two of them never write the ping side by side.
    // The flag is raised before the new routine starts because the loop tests it first.
    StopStats();
    stats = true;
    statsRoutine = StartRoutine(StatsRoutine(this));
    services::EventAnalytics::PlayerJoinOnlineGame();
}

// Shows the code strip for a hidden room and makes space for it above the seats. A missing room
// counts as public, so the name is read only when there is a room.
void RoomOnline::ShowRoomCode() {
    const net::Room* room = RoomClient().CurrentRoom();
    // Read once on entering: the room also turns hidden when its match starts.
    privateRoom = room != nullptr && !room->IsVisible;
    if (engine::SceneObject* strip = CodeStrip.Get()) {
        strip->SetActive(privateRoom);
    }
    if (engine::ui::Text* text = TxtRoomCode.Get(); text != nullptr && privateRoom) {
        text->SetText(RoomCode::Grouped(room->Name));
    }
    // The seats' top edge moves only when the strip's state changes. With a space of 80, say,
    // entering a private room lowers it by 80 and a later public one raises it by 80 again;
    // without the test, repeated entries would keep shifting it.
    if (privateRoom != codeShown) {
        if (engine::ui::RectTransform* slots = SlotsArea.Get()) {
            const float shift = privateRoom ? -codeStripSpace : codeStripSpace;
            slots->SetOffsetMax(slots->OffsetMax() + glm::vec2{0.0f, shift});
        }
        codeShown = privateRoom;
    }
}

// Rewrites the ping at a fixed interval until the flag is cleared or the connection drops. It
// works on a plain pointer to the room, so it must not outlive it.
engine::Routine RoomOnline::StatsRoutine(RoomOnline* self) {
    while (self->stats && self->RoomClient().IsConnected()) {
        if (engine::ui::Text* text = self->TxtNetworkPing.Get()) {
            // The format is checked only when this line runs, so a mistake in PING_FORMAT shows up
            // as an exception and not as a build error.
            text->SetText(fmt::format(fmt::runtime(PING_FORMAT), self->RoomClient().GetPing()));
        }
        engine::Wait wait = engine::Wait::Seconds(STATS_INTERVAL_SECONDS);
        co_await wait;
    }
    // Records that the loop ended by itself, so StopStats won't try to stop a finished routine.
    self->stats = false;
}

void RoomOnline::StopStats() {
    if (stats) {
        StopRoutine(statsRoutine);
    }
    stats = false;
}

// Copies the room's players into the session data, each at the seat that follows from the order of
// joining: the player at position 1 is written to seat 2. Seats without a player are not touched
// here. Without a room or session data nothing is written.
void RoomOnline::InitPlayerData() {
    const net::Room* room = RoomClient().CurrentRoom();
    if (AppData == nullptr || room == nullptr) {
        return;
    }
    for (int i = 0; i < room->PlayerCount() && i < match::AppData::SEAT_COUNT; ++i) {
        const net::Player& player = room->Players[static_cast<std::size_t>(i)];
        const int seat = PlayerIndexFromJoinedGameOrder(i);
        // Avatar 1 stands in until the player's own avatar property is there.
        AppData->SetPlayerData(
            seat, player.IsLocal ? PlayerTypeEnum::LOCAL_PLAYER : PlayerTypeEnum::ONLINE_PLAYER,
            player.NickName, IntProp(player, PunConstants::PLAYER_PROP_AVATAR, 1),
            player.ActorNumber == room->MasterClientId, ReadyOf(player));
        AppData->PlayerData[static_cast<std::size_t>(seat)].onlineWin =
            IntProp(player, PunConstants::PLAYER_PROP_ONLINE_WIN, 0);
    }
}

// Has to be repeated whenever someone comes or goes, because positions in the list can shift: a
// player at position 2 has seat 1, and on moving up to position 1 gets seat 2. Without a room, or
// if no local player is listed, the old seat is kept.
void RoomOnline::UpdateLocalPlayerIndexForOnlineGame() {
    const net::Room* room = RoomClient().CurrentRoom();
    if (room == nullptr) {
        return;
    }
    for (int i = 0; i < room->PlayerCount(); ++i) {
        if (room->Players[static_cast<std::size_t>(i)].IsLocal) {
            localSlotIndex = PlayerIndexFromJoinedGameOrder(i);
            LogUtils::Log(LOG_TAG, fmt::format("localSlotIndex: {0}", localSlotIndex));
            return;
        }
    }
}

void RoomOnline::SetLocalPlayerCustomProps(const json& props) {
    RoomClient().SetLocalPlayerProperties(props);
}

// A list holding one pair whose first item is a string becomes a JSON object, so this sends {key:
// value} and not a nested array.
void RoomOnline::SetLocalPlayerCustomProp(const char* key, const json& value) {
    SetLocalPlayerCustomProps(json{{key, value}});
}

void RoomOnline::SetLocalPlayerPropOfPlayerIndex() {
    SetLocalPlayerCustomProp(PunConstants::PLAYER_PROP_PLAYER_INDEX, localSlotIndex);
}

void RoomOnline::SetLocalPlayerPropOfReadyState(bool ready) {
    SetLocalPlayerCustomProp(PunConstants::PLAYER_PROP_READY_STATE, ready);
}

// Applies one player's readiness to the session data and the card, and on a guest's own device to
// the button too. The master's button is left out because it starts the match and shows no ready
// state.
void RoomOnline::UpdatePlayerReadyState(int playerIndex, bool isReady) {
    LogUtils::Log(LOG_TAG, fmt::format("HandlePlayerReady: {0} {1}", playerIndex, isReady));
    // The index can come straight from a network event, so it is checked before it is used on the
    // arrays.
    if (playerIndex < 0 || playerIndex >= match::AppData::SEAT_COUNT) {
        return;
    }
    if (AppData != nullptr) {
        AppData->PlayerData[static_cast<std::size_t>(playerIndex)].ready = isReady;
    }
    if (rooms::SlotsManager* slots = SlotsManager.Get()) {
        slots->SetReady(playerIndex, isReady);
    }
    if (playerIndex == localSlotIndex && !RoomClient().IsMasterClient()) {
        if (ButtonReady* button = BtnReady.Get()) {
            isReady ? button->StateReady() : button->StateUnready();
        }
    }
}

// Publishes this device's own seat again after the change. The cards are not redrawn here; that
// happens in OnPlayerPropertiesUpdate.
void RoomOnline::OnPlayerEnteredRoom(const net::Player& player) {
    LogUtils::Log(LOG_TAG, "OnPlayerEnteredRoom: " + player.NickName);
    if (RoomSoundData) {
        PlaySound(RoomSoundData->SoundPlayerJoin);
    }
    UpdateLocalPlayerIndexForOnlineGame();
    SetLocalPlayerPropOfPlayerIndex();
}

// Redraws the cards at once, since the seats of the remaining players may have moved.
void RoomOnline::OnPlayerLeftRoom(const net::Player& player) {
    LogUtils::Log(LOG_TAG, "OnPlayerLeftRoom: " + player.NickName);
    if (RoomSoundData) {
        PlaySound(RoomSoundData->SoundPlayerOut);
    }
    UpdateLocalPlayerIndexForOnlineGame();
    SetLocalPlayerPropOfPlayerIndex();
    UpdatePlayerSlots();
    // The one who left may have been the master. If this device now has the role, its button must
    // become the start button, and its player must count as ready, or AllPlayersReady would stay
    // false with no button left to change that.
    if (RoomClient().IsMasterClient()) {
        if (ButtonReady* button = BtnReady.Get()) {
            button->SetMasterClient(true);
        }
        SetLocalPlayerPropOfReadyState(true);
    }
}

void RoomOnline::OnPlayerPropertiesUpdate(const net::Player& /*player*/, const json& /*changed*/) {
    UpdatePlayerSlots();
}

// Sorts incoming events by code. The ready event carries [seat, ready] and the chat event [seat,
// item]; content that isn't an array is dropped. Unknown codes are only logged.
void RoomOnline::OnEvent(const net::EventData& event) {
    switch (event.Code) {
        case PunConstants::EVENT_CODE_START_GAME:
            OnStartGameEvent();
            return;
        case PunConstants::EVENT_CODE_READY:
            if (EventContent::IsArray(event.CustomData)) {
                UpdatePlayerReadyState(EventContent::IntAt(event.CustomData, 0),
                                       EventContent::BoolAt(event.CustomData, 1));
            }
            return;
        case PunConstants::EVENT_CODE_SEND_CHAT_ITEM:
            if (EventContent::IsArray(event.CustomData)) {
                OnChatReceived(EventContent::IntAt(event.CustomData, 0),
                               EventContent::IntAt(event.CustomData, 1));
            }
            return;
        case PunConstants::EVENT_CODE_CLOSE_CONNECTION:
            LogUtils::Log(LOG_TAG, "Kicked from the room");
            if (OnKickedFromRoom) {
                OnKickedFromRoom();
            }
            return;
        default:
            LogUtils::Log(LOG_TAG, "Ignored event: " + std::to_string(event.Code));
            return;
    }
}

// The master is tested like everyone else and passes because InitRoom and OnPlayerLeftRoom publish
// it as ready. Without a room the answer is no.
bool RoomOnline::AllPlayersReady() const {
    const net::Room* room = RoomClient().CurrentRoom();
    if (room == nullptr) {
        return false;
    }
    for (const net::Player& player : room->Players) {
        if (!ReadyOf(player)) {
            return false;
        }
    }
    return true;
}

// For a guest the click sets its readiness; for the master it is a request to start, and the
// argument is ignored.
void RoomOnline::OnBtnReadyClicked(bool isReady) {
    if (!RoomClient().IsMasterClient()) {
        SetLocalPlayerPropOfReadyState(isReady);
        // The button changes at once and does not wait for the network to report the new property.
        if (ButtonReady* button = BtnReady.Get()) {
            isReady ? button->StateReady() : button->StateUnready();
        }
        if (RoomSoundData) {
            PlaySound(RoomSoundData->SoundClickNormal);
        }
        return;
    }
    // The number of players is tested first, because a master alone in the room would pass the
    // ready test.
    if (!EnoughPlayersStartGame()) {
        ShowNotificationPopup(engine::Localization::Get(TERM_NOT_ENOUGH));
        if (RoomSoundData) {
            PlaySound(RoomSoundData->SoundClickNormal);
        }
        return;
    }
    if (AllPlayersReady()) {
        if (RoomSoundData) {
            PlaySound(RoomSoundData->SoundClickEpic);
        }
        StartOnlineGame();
    } else {
        if (RoomSoundData) {
            PlaySound(RoomSoundData->SoundClickNormal);
        }
        ShowNotificationPopup(engine::Localization::Get(TERM_PLAYERS_READY));
    }
}

// Only announces the start. The countdown begins in OnStartGameEvent, on this device as on the
// others.
void RoomOnline::StartOnlineGame() {
    LogUtils::Log(LOG_TAG, "StartOnlineGame");
    net::RoomClient& client = RoomClient();
    if (client.IsMasterClient()) {
        // The room is hidden and closed before the event goes out, so nobody can join between the
        // announcement and the match.
        client.SetRoomVisible(false);
        client.SetRoomOpen(false);
    }
    if (rooms::SlotsManager* slots = SlotsManager.Get()) {
        slots->Lock();
    }
    // The receivers must include the sender: nothing else starts the match on the master's device.
    client.RaiseEvent(PunConstants::EVENT_CODE_START_GAME, json(), net::ReceiverGroup::ALL);
}

// Lets only the first start event through, so a repeated one can't open a second countdown. The
// match then starts when the countdown reports its end.
void RoomOnline::OnStartGameEvent() {
    if (starting) {
        return;
    }
    starting = true;
    if (menu::IMenuManagerAction* action = MenuManagerAction()) {
        action->StopBgMusic();
    }
    if (RoomSoundData) {
        PlaySound(RoomSoundData->SoundClickEpic);
    }
    if (ButtonReady* button = BtnReady.Get()) {
        button->SetClickable(false);
    }
    engine::SceneObject* object = engine::Resources::Instantiate(gameStartTemplate, &Object());
    auto* popup = object != nullptr ? object->GetComponent<PopupGameStart>() : nullptr;
    if (popup == nullptr) {
        // Without a countdown the match starts straight away; returning here would leave this
        // device behind while the others play.
        LogUtils::Error(LOG_TAG, "'" + gameStartTemplate + "' gave no countdown; starting now");
        StartGame();
        return;
    }
    const engine::Ref<RoomOnline> self(*this);
    popup->OnCountdownDone.AddListener([self] {
        if (RoomOnline* room = self.Get()) {
            room->StartGame();
        }
    });
}

// Turns the removed seat back into a position in the player list and closes that player's
// connection. Seat 1, for example, is position 2. If the list is shorter than that, no player sits
// there and no connection is closed.
void RoomOnline::OnTeamRemoved(int slotIndex) {
    RoomBehavior::OnTeamRemoved(slotIndex);
    net::RoomClient& client = RoomClient();
    const net::Room* room = client.CurrentRoom();
    const int order = PlayerIndexFromJoinedGameOrder(slotIndex);
    if (room == nullptr || order < 0 || order >= room->PlayerCount()) {
        return;
    }
    client.CloseConnection(room->Players[static_cast<std::size_t>(order)]);
}

// Asks before leaving, and does nothing when there is no connection. The popup goes under the
// room's parent, beside the room and not inside it.
void RoomOnline::OnBtnBackClicked() {
    LogUtils::Log(LOG_TAG, "OnBtnBackClicked");
    if (!RoomClient().IsConnected()) {
        return;
    }
    engine::Transform* parent = Object().GetTransform().Parent();
    engine::SceneObject* object = engine::Resources::Instantiate(
        confirmTemplate, parent != nullptr ? &parent->Object() : nullptr);
    auto* popup =
        object != nullptr ? object->GetComponent<framework::ui::game::PopupConfirm>() : nullptr;
    if (popup == nullptr) {
        LogUtils::Error(LOG_TAG, "'" + confirmTemplate + "' gave no confirmation popup");
        return;
    }
    popup->SetMessage(engine::Localization::Get(TERM_CONFIRM_LEAVE));
    popup->SetBtnYes(engine::Localization::Get(TERM_YES));
    popup->SetBtnNo(engine::Localization::Get(TERM_NO));
    const engine::Ref<RoomOnline> self(*this);
    const engine::Ref<framework::ui::game::PopupConfirm> confirm(*popup);
    popup->OnBtnYesClickEvent.AddListener([self, confirm] {
        // The popup is closed first, even if the room has gone in the meantime.
        if (framework::ui::game::PopupConfirm* shown = confirm.Get()) {
            shown->Hide();
        }
        RoomOnline* room = self.Get();
        if (room == nullptr) {
            return;
        }
        net::RoomClient& client = room->RoomClient();
        // Checked again because the connection may have changed while the question was open.
        // Readiness is withdrawn before the call to leave, while this device is still in the room.
        if (client.IsConnectedAndReady()) {
            room->SetLocalPlayerPropOfReadyState(false);
            client.LeaveRoom();
        }
    });
}

// Stops the ping loop and takes this object off the network callbacks before anything else, then
// chooses between two ways out. Offline mode is excluded from the lost-connection case, since
// being unconnected is no failure there.
void RoomOnline::OnLeftRoom() {
    LogUtils::Log(LOG_TAG, "OnLeftRoom");
    StopStats();
    RemovePhotonCallback();
    if (!RoomClient().IsConnected() && !RoomClient().OfflineMode()) {
        // The connection itself is gone: the lobby has nothing to show, so home it is.
        ShowNotificationPopup(engine::Localization::Get(TERM_CONNECTION_LOST));
        if (menu::IMenuManagerAction* action = MenuManagerAction()) {
            action->GoHome();
        }
        return;
    }
    if (OnRoomLeft) {
        OnRoomLeft();
    }
}

// Refuses with a notice while the spawner reports spamming; otherwise it opens the wheel beside
// the room and passes the chosen item on to OnChatItemSelect.
void RoomOnline::OnBtnChatClicked() {
    if (ChatSpawner && ChatSpawner->Spamming()) {
        ShowNotificationPopup(engine::Localization::Get(TERM_CHAT_SPAM));
        return;
    }
    engine::Transform* parent = Object().GetTransform().Parent();
    engine::SceneObject* object = engine::Resources::Instantiate(
        chatWheelTemplate, parent != nullptr ? &parent->Object() : nullptr);
    auto* wheel = object != nullptr ? object->GetComponent<PopupChatWheel>() : nullptr;
    if (wheel == nullptr) {
        LogUtils::Error(LOG_TAG, "'" + chatWheelTemplate + "' gave no chat wheel");
        return;
    }
    wheel->InitLobbyChats();
    const engine::Ref<RoomOnline> self(*this);
    wheel->OnTextItemClicked.AddListener([self](int index) {
        if (RoomOnline* room = self.Get()) {
            room->OnChatItemSelect(index);
        }
    });
    // The wheel shows itself when it starts.
}

// Sends [seat, item], so [2, 5] means item 5 from seat 2. The sender's own bubble isn't shown
// here: it appears when the event comes back through OnChatReceived.
void RoomOnline::OnChatItemSelect(int itemIndex) {
    services::EventAnalytics::PlayerChatEvent(match::ChatTypeEnum::LOBBY_TEXT, itemIndex);
    RoomClient().RaiseEvent(PunConstants::EVENT_CODE_SEND_CHAT_ITEM,
                            json::array({localSlotIndex, itemIndex}), net::ReceiverGroup::ALL);
}

// The seat arrives from the network, so it is checked before it picks a card. The spawner is
// placed before the text is shown, so the bubble opens at the right seat.
void RoomOnline::OnChatReceived(int playerIndex, int chatItemIndex) {
    LogUtils::Log(LOG_TAG, fmt::format("Show chat: playerIndex-{0}, itemIndex-{1}", playerIndex,
                                       chatItemIndex));
    rooms::ChatSpawner* spawner = ChatSpawner.Get();
    if (spawner == nullptr || playerIndex < 0 || playerIndex >= SlotsManager::SLOT_COUNT) {
        return;
    }
    spawner->SetAnchoredPosition(GetChatBubblePosition(playerIndex));
    spawner->ShowLobbyText(chatItemIndex);
}

// Converts the seat's place into the coordinates of the bubbles' parent. If a part needed for this
// is missing, the result is the zero point and the bubble still appears there.
glm::vec2 RoomOnline::GetChatBubblePosition(int playerIndex) const {
    const rooms::SlotsManager* slots = SlotsManager.Get();
    const rooms::ChatSpawner* spawner = ChatSpawner.Get();
    if (slots == nullptr || spawner == nullptr || playerIndex < 0 ||
        playerIndex >= SlotsManager::SLOT_COUNT) {
        return {};
    }
    const SlotPlayer* slot = slots->SlotPlayers[static_cast<std::size_t>(playerIndex)].Get();
    const engine::ui::RectTransform* into = spawner->ChatBubbleParent.Get();
    if (slot == nullptr || into == nullptr) {
        return {};
    }
    const auto* rect = slot->Object().GetComponent<engine::ui::RectTransform>();
    const engine::Transform* parent = Object().GetTransform().Parent();
    const engine::ui::Canvas* canvas =
        parent != nullptr ? parent->Object().GetComponent<engine::ui::Canvas>() : nullptr;
    if (rect == nullptr) {
        return {};
    }
    // The menu canvas has no camera of its own: the canvas's render camera (or none, for an
    // overlay) places the seat.
    glm::vec2 point = framework::ui::RectTransformUtils::TranslateLocalPointBetweenRectangles(
        nullptr, canvas, *rect, *into);
    // The offsets are fractions of the seat's size, so the bubble keeps its relative place when
    // the cards change size: a factor of 0.25 on a seat 400 wide would move it by 100.
    point += glm::vec2(BUBBLE_OFFSET_X * rect->Size().x, BUBBLE_OFFSET_Y * rect->Size().y);
    return point;
}

}  // namespace gallop::rooms
