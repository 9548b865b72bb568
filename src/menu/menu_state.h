#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "menu/app_prefs.h"
#include "menu/menu_enum.h"

namespace gallop::menu {

class IMenuManagerAction;

// What the menu scene's panels and rooms share (a state asset that outlives scene loads): the
// profile's name and avatar for the session, the panel now shown, and the menu controller,
// which they reach only through IMenuManagerAction.
class MenuState {
  public:
    static constexpr std::string_view LOG_TAG = "MenuState";
    // Its name among the app's shared state.
    static constexpr const char* NAME = "MenuState";
    // The term of the name a profile has before the player gives one.
    static constexpr const char* DEFAULT_NAME_TERM = "label_playername_human";

  private:
    struct Controller {
        IMenuManagerAction* action = nullptr;
        std::uint64_t binding = 0;
        std::uint64_t nextBinding = 1;
    };

  public:
    // The controller's registration: MenuManagerAction points at it while this lives. Ending it
    // clears only its own setting, never a later controller's; it may outlive the state.
    class Registration {
      public:
        Registration() = default;
        Registration(Registration&& other) noexcept;
        Registration& operator=(Registration&& other) noexcept;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration() { Unregister(); }

        void Unregister();
        bool IsRegistered() const;

      private:
        friend class MenuState;
        Registration(std::weak_ptr<Controller> controller, std::uint64_t id)
            : controller(std::move(controller)), id(id) {}

        std::weak_ptr<Controller> controller;
        std::uint64_t id = 0;
    };

    MenuState() = default;
    // Panels point at the one state; a copy would share its controller's registration.
    MenuState(const MenuState&) = delete;
    MenuState& operator=(const MenuState&) = delete;

    // The current app's shared menu state.
    static MenuState& Shared();

    std::string playerName;
    int playerAvatarIdx = AppPrefs::PREF_DEFAULT_PLAYER_AVATAR;
    // The panel now shown; the controller sets it as it switches panels.
    MenuEnum CurrentMenu = MenuEnum::Home;

    // The menu controller, or null before it has registered (and after it is gone).
    IMenuManagerAction* MenuManagerAction() const { return controller->action; }
    // Registering again hands the field over to the newer controller.
    [[nodiscard]] Registration RegisterMenuManager(IMenuManagerAction& action);

    // The profile from the preferences: the stored name (the localised default name when there
    // is none) and the stored avatar.
    void LoadPlayerData();

  private:
    std::shared_ptr<Controller> controller = std::make_shared<Controller>();
};

}  // namespace gallop::menu
