#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/event_types.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine::ui {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace gallop::engine::ui

namespace gallop::rooms {

// The face of a taken seat: its name, the ready mark, the remove button, and online the role
// badge (host or guest) and the frame around this device's own seat. The setters store their
// flag and refresh only what it drives; UpdateState refreshes everything.
class SlotPlayerActive : public engine::Component {
  public:
    // The name colour of a seat that is not a local human.
    static constexpr std::string_view ColorTextDim = "76C7FF";
    static constexpr std::string_view TERM_HOST = "label_client_host";
    static constexpr std::string_view TERM_GUEST = "label_client_guess";

    void UpdateState();
    void UpdatePlayerName();
    void UpdateMasterClient();
    void OnBtnRemoveClicked();

    bool IsReady() const { return isReady; }
    void SetIsReady(bool value);
    bool OfflineMode() const { return offlineMode; }
    void SetOfflineMode(bool value);
    bool Removable() const { return removable; }
    void SetRemovable(bool value);
    bool MasterClient() const { return masterClient; }
    void SetMasterClient(bool value);

    // Role badge backgrounds: [0] host, [1] guest.
    std::array<std::shared_ptr<const engine::ui::Sprite>, 2> ClientTypeBg;
    std::shared_ptr<const engine::ui::Sprite> spriteBotReady, spriteHumanReady;
    engine::Ref<engine::ui::Image> imgClientTypeBg;
    engine::Ref<engine::ui::Text> TxtClientType;
    engine::Ref<engine::ui::Text> txtPlayerName;
    engine::Ref<engine::SceneObject> FrameFocus;
    engine::Ref<engine::ui::Button> BtnDeactivate;
    engine::Ref<engine::ui::Image> ImgReady;

    std::string PlayerName;
    bool LocalPlayer = false;

    engine::VoidEvent OnPlayerRemoved;

  private:
    void UpdateFrameFocus();
    void UpdateReadyMark();

    bool offlineMode = false;
    bool removable = false;
    bool isReady = false;
    bool masterClient = false;
};

}  // namespace gallop::rooms
