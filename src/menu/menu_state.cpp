/*
 * Keeps the menu controller's pointer in a shared slot and loads the session's profile.
 * RegisterMenuManager stamps the slot with a fresh number and returns a token that holds the slot
 * weakly together with that number.
 */
#include "menu/menu_state.h"

#include <utility>

#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/localisation/localization.h"

namespace gallop::menu {

MenuState::Registration::Registration(Registration&& other) noexcept
    : controller(std::move(other.controller)), id(std::exchange(other.id, 0)) {}

MenuState::Registration& MenuState::Registration::operator=(Registration&& other) noexcept {
    if (this != &other) {
        // The old registration has to end before its members are overwritten, or its pointer would
        // stay in the slot.
        Unregister();
        controller = std::move(other.controller);
        id = std::exchange(other.id, 0);
    }
    return *this;
}

void MenuState::Registration::Unregister() {
    // After registrations 1 and 2 the binding is 2, so ending token 1 leaves controller 2 in
    // place. Id 0 marks an empty or moved-from token.
    if (const auto slot = controller.lock(); slot && slot->binding == id && id != 0) {
        slot->action = nullptr;
        slot->binding = 0;
    }
    controller.reset();
    id = 0;
}

bool MenuState::Registration::IsRegistered() const {
    const auto slot = controller.lock();
    return slot && id != 0 && slot->binding == id;
}

MenuState& MenuState::Shared() {
    return engine::App::Require().SharedState().Get<MenuState>(NAME);
}

MenuState::Registration MenuState::RegisterMenuManager(IMenuManagerAction& action) {
    controller->action = &action;
    controller->binding = controller->nextBinding++;
    return Registration(controller, controller->binding);
}

void MenuState::LoadPlayerData() {
    playerName = AppPrefs::LoadPlayerName(engine::Localization::Get(DEFAULT_NAME_TERM));
    playerAvatarIdx = AppPrefs::LoadPlayerAvatar();
}

}  // namespace gallop::menu
