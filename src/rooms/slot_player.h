#pragma once

#include <string>

#include "engine/base/connection.h"
#include "engine/base/event_types.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::match {
struct PlayerData;
}

namespace gallop::rooms {

class SlotPlayerActive;
class SlotPlayerInactive;

// One seat of a room with its two faces: exactly one shows, the taken face while Joined. The
// faces' requests (add a human or a bot, remove the seat) come out of here with the seat index.
class SlotPlayer : public engine::Component {
  public:
    void Activate(const match::PlayerData& playerData);
    void Activate(const std::string& playerName, bool isLocalPlayer, bool isReady);
    void Deactivate();
    void Clear();
    void UpdateState();
    void SetEditMode(bool isOfflineMode, bool removable);
    // Hides the remove button of a taken seat.
    void LockState();

    void SetMasterClient(bool value);
    void SetOfflineMode(bool value);
    bool Ready() const;
    void SetReady(bool value);

    void HandleAddBot();
    void HandleAddHuman();
    void HandleRemoveTeam();

    engine::Ref<SlotPlayerInactive> slotPlayerInactive;
    engine::Ref<SlotPlayerActive> slotPlayerActive;
    int slotIndex = 0;
    bool Joined = false;

    engine::IntEvent OnBotAdded;
    engine::IntEvent OnHumanAdded;
    engine::IntEvent OnTeamRemoved;

  protected:
    void Awake() override;

  private:
    engine::Connection botAdded;
    engine::Connection humanAdded;
    engine::Connection removed;
};

}  // namespace gallop::rooms
