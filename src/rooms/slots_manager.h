#pragma once

#include <array>
#include <vector>

#include "engine/base/connection.h"
#include "engine/base/event_types.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::match {
struct PlayerData;
}

namespace gallop::rooms {

class SlotPlayer;

// The four seat widgets of a room, in seat order. It numbers them and forwards their requests
// with the seat index; the room answers by filling or emptying its seats and calling back.
class SlotsManager : public engine::Component {
  public:
    static constexpr int SLOT_COUNT = 4;

    void Activate(int index, const match::PlayerData& playerData);
    void Deactivate(int index);
    void SetOfflineMode(bool offline);
    void SetReady(int index, bool ready);
    // Hides every taken seat's remove button.
    void Lock();
    void ClearAll();
    // Null for an index outside the seats.
    SlotPlayer* Slot(int index) const;

    std::array<engine::Ref<SlotPlayer>, SLOT_COUNT> SlotPlayers;

    engine::IntEvent OnSlotAddedHuman;
    engine::IntEvent OnSlotAddedBot;
    engine::IntEvent OnSlotRemoved;

  protected:
    void Awake() override;

  private:
    std::vector<engine::Connection> forwards;
};

}  // namespace gallop::rooms
