#pragma once

#include <functional>

#include "menu/menu_enum.h"

namespace gallop::menu {

// What the panels and rooms may ask of the menu controller, and nothing more: they reach it
// only through MenuState, so they never depend on the controller itself.
class IMenuManagerAction {
  public:
    virtual ~IMenuManagerAction() = default;

    // Shows another panel.
    virtual void GoTo(MenuEnum menu) = 0;
    // Shows the home panel.
    virtual void GoHome() = 0;
    // Leaves the menu for the game scene with the seats now in AppData.
    virtual void StartGame() = 0;
    // Shows an interstitial advertisement, then runs the action.
    virtual void ShowAdThenTakeAction(std::function<void()> action) = 0;
    // Fades the background music out.
    virtual void StopBgMusic() = 0;
};

}  // namespace gallop::menu
