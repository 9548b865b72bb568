/*
 * Mirrors AppData's seat array in the slot widgets and gives a room its client registration,
 * sounds, notices and hand-over to the match. SetupComponents opens a visit with cleared slots and
 * a registration; StartGame closes it by unregistering and calling the menu. AppData, the slots
 * manager, the sounds and the menu controller may each be null, and the work that needs them is
 * then skipped.
 */
#include "rooms/room_behavior.h"

#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/log_utils.h"
#include "framework/ui/popup_notification.h"
#include "game_ui/animations.h"
#include "match/app_data.h"
#include "match/game_mode_enum.h"
#include "menu/i_menu_manager_action.h"
#include "menu/menu_state.h"
#include "net/network.h"
#include "rooms/room_sound_data.h"
#include "rooms/slot_player.h"
#include "rooms/slots_manager.h"

namespace gallop::rooms {

using framework::LogUtils;

void RoomBehavior::Awake() {
    // A client set before Awake is kept.
    if (Client == nullptr) {
        Client = &net::Network::Client();
    }
}

net::RoomClient& RoomBehavior::RoomClient() const {
    // The fallback covers a call made before Awake has filled Client.
    return Client != nullptr ? *Client : net::Network::Client();
}

void RoomBehavior::RegisterPhotonCallback() {
    callbackRegistration = RoomClient().AddCallbackTarget(*this);
    LogUtils::Log(LogTag(), "RegisterPhotonCallback");
}

void RoomBehavior::RemovePhotonCallback() {
    callbackRegistration.Unregister();
    LogUtils::Log(LogTag(), "RemovePhotonCallback");
}

void RoomBehavior::SetupComponents() {
    if (rooms::SlotsManager* slots = SlotsManager.Get()) {
        slots->ClearAll();
    }
    RegisterPhotonCallback();
}

void RoomBehavior::OnTeamRemoved(int slotIndex) {
    if (AppData != nullptr) {
        // The seat is emptied as well as the slot: the next UpdatePlayerSlotsByLocalData redraws
        // from AppData and would bring back a player removed from the widget alone.
        AppData->ClearPlayerData(slotIndex);
    }
    if (RoomSoundData) {
        PlaySound(RoomSoundData->SoundPlayerOut);
    }
    if (rooms::SlotsManager* slots = SlotsManager.Get()) {
        slots->Deactivate(slotIndex);
    }
}

void RoomBehavior::OnBtnBackClicked() {}

// Without an override, UpdatePlayerSlots shows the seats as ClearLocalData left them: empty.
void RoomBehavior::InitPlayerData() {}

void RoomBehavior::ClearLocalData() {
    if (AppData == nullptr) {
        return;
    }
    for (match::PlayerData& seat : AppData->PlayerData) {
        seat.Empty();
    }
}

void RoomBehavior::UpdatePlayerSlotsByLocalData() {
    if (AppData == nullptr) {
        return;
    }
    for (int i = 0; i < static_cast<int>(AppData->PlayerData.size()); ++i) {
        UpdateSlotByLocalData(i);
    }
    LogUtils::Log(LogTag(), "Slots updated by AppData.");
}

void RoomBehavior::UpdateSlotByLocalData(int slotIndex) {
    rooms::SlotsManager* slots = SlotsManager.Get();
    SlotPlayer* slot = slots != nullptr ? slots->Slot(slotIndex) : nullptr;
    // The slot and the seat come from separate lists, so the index is checked against both before
    // either is touched.
    if (slot == nullptr || AppData == nullptr || slotIndex < 0 ||
        slotIndex >= static_cast<int>(AppData->PlayerData.size())) {
        return;
    }
    const match::PlayerData& seat = AppData->PlayerData[static_cast<std::size_t>(slotIndex)];
    slot->SetMasterClient(seat.masterClient);
    const bool online = AppData->CurrentGameMode == match::GameModeEnum::MULTI_ONLINE;
    // Online only the room's master may remove others, and never the host's own seat 0.
    const bool removable = !online || (slotIndex != 0 && RoomClient().IsMasterClient());
    // Offline both flags are true for each seat. Online the first is false, and the second depends
    // on the seat: the master gets true for seat 2 but false for seat 0, and other clients get
    // false for both.
    slot->SetEditMode(!online, removable);
    if (seat.IsJoined()) {
        slot->Activate(seat.name, seat.LocalPlayer(), seat.ready);
    } else {
        slot->Deactivate();
    }
}

void RoomBehavior::UpdatePlayerSlots() {
    // Clearing comes first because InitPlayerData need not write each seat; one it leaves out
    // would otherwise keep its player from before.
    ClearLocalData();
    InitPlayerData();
    UpdatePlayerSlotsByLocalData();
}

void RoomBehavior::StartGame() {
    // Unregistering first means the room no longer hears the client by the time the menu starts
    // the match.
    RemovePhotonCallback();
    if (menu::IMenuManagerAction* action = MenuManagerAction()) {
        action->StartGame();
    }
}

void RoomBehavior::ShowNotificationPopup(const std::string& message) {
    engine::Transform* parent = Object().GetTransform().Parent();
    engine::SceneObject* object = engine::Resources::Instantiate(
        notificationTemplate, parent != nullptr ? &parent->Object() : nullptr);
    auto* notification =
        object != nullptr ? object->GetComponent<framework::ui::PopupNotification>() : nullptr;
    // One check covers both failures: a template that gave no object, and an object without the
    // notification component.
    if (notification == nullptr) {
        LogUtils::Error(LogTag(), "'" + notificationTemplate + "' gave no notification popup");
        return;
    }
    notification->SetMessage(message);
    game_ui::Animations::AnimShowPopupNotificationShort(*notification);
}

bool RoomBehavior::EnoughPlayersStartGame() const {
    // The minimum itself is enough: with a minimum of 2, two joined seats may start. Without
    // AppData the answer is no.
    return AppData != nullptr && AppData->CountJoinedTeam() >= AppData->GameMinPlayerNumber;
}

void RoomBehavior::PlaySound(const std::shared_ptr<const engine::AudioClip>& clip) {
    engine::AudioSource* source = AudioSource.Get();
    if (source != nullptr && clip) {
        source->PlayOneShot(clip);
    }
}

menu::IMenuManagerAction* RoomBehavior::MenuManagerAction() const {
    menu::IMenuManagerAction* action =
        MenuState != nullptr ? MenuState->MenuManagerAction() : nullptr;
    if (action == nullptr) {
        // Logged here so that callers need only skip their step on null.
        LogUtils::Error(LogTag(), "no menu controller to ask");
    }
    return action;
}

}  // namespace gallop::rooms
