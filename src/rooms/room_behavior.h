#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "net/room_client.h"
#include "net/target_registration.h"

namespace gallop::engine {
inline namespace audio {
class AudioClip;
class AudioSource;
}
}  // namespace gallop::engine
namespace gallop::match {
class AppData;
}
namespace gallop::menu {
class IMenuManagerAction;
class MenuState;
}  // namespace gallop::menu

namespace gallop::rooms {

class ButtonReady;
class SlotsManager;
struct RoomSoundData;

// What the offline and online rooms share. The seats' truth is AppData's seat array; the slot
// widgets only mirror it. A room hears the room client only between its explicit
// RegisterPhotonCallback and RemovePhotonCallback: enabling or disabling the room's object
// changes nothing, since the panel fades in and out while the registration must follow the
// menu's flow instead.
class RoomBehavior : public engine::Component, public net::RoomClient::ICallbacks {
  public:
    static constexpr std::string_view TERM_NOT_ENOUGH = "msg_error_player_not_enough";

    void RegisterPhotonCallback();
    void RemovePhotonCallback();
    bool PhotonCallbackRegistered() const { return callbackRegistration.IsRegistered(); }

    virtual void SetupComponents();
    virtual void OnTeamRemoved(int slotIndex);
    virtual void OnBtnBackClicked();
    virtual void InitPlayerData();
    virtual std::string_view LogTag() const = 0;

    // Empties every seat of AppData.
    void ClearLocalData();
    void UpdatePlayerSlotsByLocalData();
    // Mirrors one seat of AppData in its slot.
    void UpdateSlotByLocalData(int slotIndex);
    void UpdatePlayerSlots();
    // Stops hearing the client and asks the menu to start the match.
    void StartGame();
    // A short notice under the room panel's parent, gone after 1.25 s.
    void ShowNotificationPopup(const std::string& message);
    bool EnoughPlayersStartGame() const;

    match::AppData* AppData = nullptr;
    menu::MenuState* MenuState = nullptr;
    std::shared_ptr<const rooms::RoomSoundData> RoomSoundData;
    engine::Ref<rooms::SlotsManager> SlotsManager;
    engine::Ref<ButtonReady> BtnReady;
    engine::Ref<engine::AudioSource> AudioSource;
    // The template of the notice (a PopupNotification).
    std::string notificationTemplate;
    // The client whose callbacks the room hears; the app's when left unset.
    net::RoomClient* Client = nullptr;

  protected:
    void Awake() override;
    // Registration is explicit (see above): these stay empty on purpose.
    void OnEnable() override {}
    void OnDisable() override {}

    void PlaySound(const std::shared_ptr<const engine::AudioClip>& clip);
    // The menu controller, or null (logged) before it has registered.
    menu::IMenuManagerAction* MenuManagerAction() const;
    net::RoomClient& RoomClient() const;

  private:
    net::TargetRegistration callbackRegistration;
};

}  // namespace gallop::rooms
