/*
 * Shows the offline or the online group of an empty seat and runs the add button's chooser. A
 * click creates the popup under the main canvas, and the popup's answer is raised again as this
 * face's own event; filling the seat is left to the listener.
 */
#include "rooms/slot_player_inactive.h"

#include "engine/assets/resources.h"
#include "engine/scene/scene_object.h"
#include "framework/common_tags.h"
#include "framework/log_utils.h"
#include "menu/popup_player_type.h"

namespace gallop::rooms {

void SlotPlayerInactive::UpdateState() {
    if (engine::SceneObject* offline = OfflineGroup.Get()) {
        offline->SetActive(offlineMode);
    }
    if (engine::SceneObject* online = OnlineGroup.Get()) {
        online->SetActive(!offlineMode);
    }
}

void SlotPlayerInactive::SetOfflineMode(bool value) {
    offlineMode = value;
    UpdateState();
}

void SlotPlayerInactive::OnBtnAddClicked() {
    engine::SceneObject* canvas =
        engine::SceneObject::FindWithTag(framework::CommonTags::MainCanvas);
    if (canvas == nullptr) {
        framework::LogUtils::Error(LOG_TAG, "no main canvas to open the seat-type chooser on");
        return;
    }
    engine::SceneObject* object = engine::Resources::Instantiate(popupPlayerTypeTemplate, canvas);
    auto* chooser = object != nullptr ? object->GetComponent<menu::PopupPlayerType>() : nullptr;
    // One test covers both failures: no object came from the template, or the object has no
    // PopupPlayerType.
    if (chooser == nullptr) {
        framework::LogUtils::Error(LOG_TAG,
                                   "'" + popupPlayerTypeTemplate + "' gave no seat-type chooser");
        return;
    }
    // The choice comes after this method has returned, so the connections are kept in members;
    // each new chooser overwrites the previous pair.
    botSelected = chooser->OnBotSelected.Connect([this] { OnBotAdded.Invoke(); });
    humanSelected = chooser->OnHumanSelected.Connect([this] { OnHumanAdded.Invoke(); });
}

}  // namespace gallop::rooms
