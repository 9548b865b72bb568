/*
 * Keeps a seat's two faces in step with Joined and passes their requests on. Activate, Deactivate
 * and Clear set Joined and end in UpdateState, which switches the faces; the other setters go to
 * the faces and leave Joined alone. A click travels the other way, from a face's event through a
 * Handle method to the seat's own event. It does not change Joined by itself: whoever listens has
 * to call back.
 */
#include "rooms/slot_player.h"

#include "engine/scene/scene_object.h"
#include "match/player_data.h"
#include "rooms/slot_player_active.h"
#include "rooms/slot_player_inactive.h"

namespace gallop::rooms {

void SlotPlayer::Awake() {
    if (SlotPlayerInactive* empty = slotPlayerInactive.Get()) {
        // The handlers read slotIndex when they run, not now, so the seat may still be numbered
        // after this Awake.
        botAdded = empty->OnBotAdded.Connect([this] { HandleAddBot(); });
        humanAdded = empty->OnHumanAdded.Connect([this] { HandleAddHuman(); });
    }
    if (SlotPlayerActive* taken = slotPlayerActive.Get()) {
        removed = taken->OnPlayerRemoved.Connect([this] { HandleRemoveTeam(); });
    }
}

void SlotPlayer::Activate(const match::PlayerData& playerData) {
    Activate(playerData.name, playerData.LocalPlayer(), playerData.ready);
}

void SlotPlayer::Activate(const std::string& playerName, bool isLocalPlayer, bool isReady) {
    Joined = true;
    if (SlotPlayerActive* taken = slotPlayerActive.Get()) {
        // The name and the local flag are plain fields that redraw nothing; the UpdateState at the
        // end shows them, so it must come after.
        taken->PlayerName = playerName;
        taken->LocalPlayer = isLocalPlayer;
        taken->SetIsReady(isReady);
    }
    UpdateState();
}

void SlotPlayer::Deactivate() {
    // Ready() reads the taken face's flag without looking at Joined, so an emptied seat would
    // still count as ready if this were left out.
    SetReady(false);
    Joined = false;
    UpdateState();
}

// Goes further than Deactivate: it also wipes the name and the local flag and puts the empty face
// in online mode.
void SlotPlayer::Clear() {
    Joined = false;
    if (SlotPlayerActive* taken = slotPlayerActive.Get()) {
        taken->LocalPlayer = false;
        taken->PlayerName.clear();
        taken->SetIsReady(false);
    }
    if (SlotPlayerInactive* empty = slotPlayerInactive.Get()) {
        empty->SetOfflineMode(false);
    }
    UpdateState();
}

void SlotPlayer::UpdateState() {
    SlotPlayerActive* taken = slotPlayerActive.Get();
    SlotPlayerInactive* empty = slotPlayerInactive.Get();
    // The face about to show is refreshed before it is switched on. The switching below stands
    // outside this choice, so a seat with only one face still hides it when it should.
    if (Joined && taken != nullptr) {
        taken->UpdateState();
    } else if (!Joined && empty != nullptr) {
        empty->UpdateState();
    }
    if (taken != nullptr) {
        taken->Object().SetActive(Joined);
    }
    if (empty != nullptr) {
        empty->Object().SetActive(!Joined);
    }
}

void SlotPlayer::SetEditMode(bool isOfflineMode, bool removable) {
    if (SlotPlayerActive* taken = slotPlayerActive.Get()) {
        taken->SetOfflineMode(isOfflineMode);
        taken->SetRemovable(removable);
    }
    if (SlotPlayerInactive* empty = slotPlayerInactive.Get()) {
        empty->SetOfflineMode(isOfflineMode);
    }
}

void SlotPlayer::LockState() {
    // Locks only a seat taken at this moment; the taken face of an empty seat keeps its flag. A
    // later SetEditMode can bring the button back.
    if (!Joined) {
        return;
    }
    if (SlotPlayerActive* taken = slotPlayerActive.Get()) {
        taken->SetRemovable(false);
    }
}

void SlotPlayer::SetMasterClient(bool value) {
    if (SlotPlayerActive* taken = slotPlayerActive.Get()) {
        taken->SetMasterClient(value);
    }
}

void SlotPlayer::SetOfflineMode(bool value) {
    if (SlotPlayerActive* taken = slotPlayerActive.Get()) {
        taken->SetOfflineMode(value);
    }
    if (SlotPlayerInactive* empty = slotPlayerInactive.Get()) {
        empty->SetOfflineMode(value);
    }
}

bool SlotPlayer::Ready() const {
    const SlotPlayerActive* taken = slotPlayerActive.Get();
    return taken != nullptr && taken->IsReady();
}

void SlotPlayer::SetReady(bool value) {
    if (SlotPlayerActive* taken = slotPlayerActive.Get()) {
        taken->SetIsReady(value);
    }
}

void SlotPlayer::HandleAddBot() {
    OnBotAdded.Invoke(slotIndex);
}

void SlotPlayer::HandleAddHuman() {
    OnHumanAdded.Invoke(slotIndex);
}

void SlotPlayer::HandleRemoveTeam() {
    OnTeamRemoved.Invoke(slotIndex);
}

}  // namespace gallop::rooms
