/*
 * Pairs the name of each menu popup with the function that builds it, and registers the list with
 * the app.
 */
#include "menu/menu_manifest.h"

#include "engine/assets/manifest.h"
#include "menu/menu_popup_templates.h"

namespace gallop::menu {

engine::Manifest MenuManifest::Build() {
    engine::Manifest manifest(NAME);
    // Only function addresses are passed, so no popup is built here. MenuManager falls back on
    // PROGRESS and HOST, so those two entries must stay.
    manifest.Template(MenuPopupTemplates::PROFILE_USER, &MenuPopupTemplates::BuildProfileUser)
        .Template(MenuPopupTemplates::EDIT_NAME, &MenuPopupTemplates::BuildEditName)
        .Template(MenuPopupTemplates::SELECT_AVATAR, &MenuPopupTemplates::BuildSelectAvatar)
        .Template(MenuPopupTemplates::PLAYER_TYPE, &MenuPopupTemplates::BuildPlayerType)
        .Template(MenuPopupTemplates::PROGRESS, &MenuPopupTemplates::BuildProgress)
        .Template(MenuPopupTemplates::GAME_RULES, &MenuPopupTemplates::BuildGameRules)
        .Template(MenuPopupTemplates::SERVER_SETTINGS, &MenuPopupTemplates::BuildServerSettings)
        .Template(MenuPopupTemplates::HOST, &MenuPopupTemplates::BuildHost);
    return manifest;
}

void MenuManifest::Register(engine::App& app) {
    Build().Register(app);
}

}  // namespace gallop::menu
