#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event_types.h"
#include "engine/base/ref.h"
#include "framework/ui/game/base_animation_popup.h"

namespace gallop::engine::ui {
class Text;
}

namespace gallop::menu {

// "Host on this computer", once this game's room service is up for the network: the
// addresses to give a friend (who types one into their server setting), then either into the
// lobby on this service or stop hosting. Both buttons hide the popup and raise their event.
class PopupHost : public framework::ui::game::BaseAnimationPopup {
  public:
    static constexpr std::string_view LOG_TAG = "PopupHost";

    // One address a line.
    void SetAddresses(const std::vector<std::string>& addresses);
    void OnBtnOpenLobbyClicked();
    void OnBtnStopClicked();

    engine::Ref<engine::ui::Text> txtAddresses;
    engine::VoidEvent OnOpenLobby;
    engine::VoidEvent OnStopHosting;
};

}  // namespace gallop::menu
