#pragma once

#include <string>
#include <string_view>

#include "engine/base/connection.h"
#include "engine/base/event_types.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::rooms {

// The face of an empty seat. Offline it offers to fill the seat (the add button asks for a
// human or a bot); online it only shows that the seat is free.
class SlotPlayerInactive : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "SlotPlayerInactive";

    void UpdateState();
    // Opens the seat-type chooser on the main canvas; its answer raises OnBotAdded or
    // OnHumanAdded.
    void OnBtnAddClicked();

    bool OfflineMode() const { return offlineMode; }
    void SetOfflineMode(bool value);

    // The template of the seat-type chooser (a PopupPlayerType).
    std::string popupPlayerTypeTemplate;
    engine::Ref<engine::SceneObject> OfflineGroup;
    engine::Ref<engine::SceneObject> OnlineGroup;

    engine::VoidEvent OnHumanAdded;
    engine::VoidEvent OnBotAdded;

  private:
    bool offlineMode = false;
    engine::Connection botSelected;
    engine::Connection humanSelected;
};

}  // namespace gallop::rooms
