/*
 * Passes the room's calls down to the seats and their requests back up. The position in
 * SlotPlayers is the seat's number both ways, so an index received from an event can go straight
 * into Activate or Deactivate. Seats are reached through Slot, and a call for a bad index or an
 * unset seat does nothing.
 */
#include "rooms/slots_manager.h"

#include "match/player_data.h"
#include "rooms/slot_player.h"

namespace gallop::rooms {

void SlotsManager::Awake() {
    // Seats must be in SlotPlayers before this runs, or they get neither number nor forwarding. An
    // unset one keeps its place: without seat 1 the others are 0, 2 and 3.
    for (int i = 0; i < SLOT_COUNT; ++i) {
        SlotPlayer* slot = Slot(i);
        if (slot == nullptr) {
            continue;
        }
        slot->slotIndex = i;
        forwards.push_back(
            slot->OnHumanAdded.Connect([this](int index) { OnSlotAddedHuman.Invoke(index); }));
        forwards.push_back(
            slot->OnBotAdded.Connect([this](int index) { OnSlotAddedBot.Invoke(index); }));
        forwards.push_back(
            slot->OnTeamRemoved.Connect([this](int index) { OnSlotRemoved.Invoke(index); }));
    }
}

SlotPlayer* SlotsManager::Slot(int index) const {
    // Tested while still signed: cast first, -1 would become a huge index.
    if (index < 0 || index >= SLOT_COUNT) {
        return nullptr;
    }
    return SlotPlayers[static_cast<std::size_t>(index)].Get();
}

void SlotsManager::Activate(int index, const match::PlayerData& playerData) {
    if (SlotPlayer* slot = Slot(index)) {
        slot->Activate(playerData.name, playerData.LocalPlayer(), playerData.ready);
    }
}

void SlotsManager::Deactivate(int index) {
    if (SlotPlayer* slot = Slot(index)) {
        slot->Deactivate();
    }
}

void SlotsManager::SetOfflineMode(bool offline) {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (SlotPlayer* slot = Slot(i)) {
            slot->SetOfflineMode(offline);
        }
    }
}

void SlotsManager::SetReady(int index, bool ready) {
    if (SlotPlayer* slot = Slot(index)) {
        slot->SetReady(ready);
    }
}

void SlotsManager::Lock() {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (SlotPlayer* slot = Slot(i)) {
            slot->LockState();
        }
    }
}

void SlotsManager::ClearAll() {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (SlotPlayer* slot = Slot(i)) {
            slot->Clear();
        }
    }
}

}  // namespace gallop::rooms
