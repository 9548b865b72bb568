/*
 * Runs the home panel: shows the player's name and avatar, turns button presses into navigation,
 * callbacks or links, and opens popups by name. Awake fills in the dependencies, and the later
 * methods rely on it, using MenuState without a null test. The offline button navigates through
 * the action held by MenuState, while the online and host buttons only call handlers set from
 * outside.
 */
#include "menu/menu_home.h"

#include "engine/assets/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/app_common_data.h"
#include "framework/link_utils.h"
#include "framework/log_utils.h"
#include "framework/ui_sprites.h"
#include "menu/i_menu_manager_action.h"
#include "menu/menu_popup_templates.h"
#include "menu/menu_state.h"
#include "menu/popup_profile_user.h"

namespace gallop::menu {

using framework::LogUtils;

void MenuHome::Awake() {
    // Each dependency is filled only while it is empty, so one assigned before Awake is kept.
    if (MenuState == nullptr) {
        // Before the :: the name means the type; to the left of the = it is the member.
        MenuState = &MenuState::Shared();
    }
    if (!UISprites) {
        UISprites = engine::Resources::Load<framework::UISprites>(framework::UISprites::NAME);
    }
    if (!AppCommonData) {
        AppCommonData =
            engine::Resources::Load<framework::AppCommonData>(framework::AppCommonData::ASSET_NAME);
    }
    if (rulesPopupTemplate.empty()) {
        rulesPopupTemplate = MenuPopupTemplates::GAME_RULES;
    }
    if (serverSettingsTemplate.empty()) {
        serverSettingsTemplate = MenuPopupTemplates::SERVER_SETTINGS;
    }
}

void MenuHome::Start() {
    ReloadProfileUser();
}

void MenuHome::ReloadProfileUser() {
    // Loaded first, so the name and avatar shown below are the current ones each time the profile
    // popup closes.
    MenuState->LoadPlayerData();
    if (engine::ui::Text* text = txtPlayerName.Get()) {
        text->SetText(MenuState->playerName);
    }
    engine::ui::Image* image = ImgPlayerAvatar.Get();
    const int avatar = MenuState->playerAvatarIdx;
    // An index outside the list leaves the present sprite in place. The sign is tested before the
    // cast, which would turn -1 into a huge index.
    if (image != nullptr && UISprites && avatar >= 0 &&
        avatar < static_cast<int>(UISprites->Avatars.size())) {
        image->SetSprite(UISprites->Avatars[static_cast<std::size_t>(avatar)]);
    }
}

void MenuHome::OnBtnPlayOfflineClicked() {
    // Without an action in MenuState the press does nothing.
    if (IMenuManagerAction* action = MenuState->MenuManagerAction()) {
        action->GoTo(MenuEnum::OfflineModes);
    }
}

void MenuHome::OnBtnPlayOnlineClicked() {
    // The handler is optional; while none is set, the press is ignored.
    if (OnOnlineGameSelected) {
        OnOnlineGameSelected();
    }
}

void MenuHome::OnBtnHostClicked() {
    if (OnHostSelected) {
        OnHostSelected();
    }
}

void MenuHome::OnBtnRateGameClicked() {
    if (AppCommonData) {
        framework::LinkUtils::OpenAppURL(AppCommonData->AppIdAndroid, AppCommonData->AppIdIOS);
    }
}

void MenuHome::OnBtnMoreGamesClicked() {
    if (AppCommonData) {
        framework::LinkUtils::OpenDeveloperURL(AppCommonData->DeveloperIdAndroid,
                                               AppCommonData->DeveloperIdIOS);
    }
}

engine::SceneObject* MenuHome::PopupParent() {
    // Popups go under the panel's parent, beside the panel and not inside it; a panel without a
    // parent holds them itself.
    engine::SceneObject* parent = Object().GetTransform().Parent() != nullptr
                                      ? &Object().GetTransform().Parent()->Object()
                                      : nullptr;
    return parent != nullptr ? parent : &Object();
}

void MenuHome::ShowPopup(const std::string& popupName) {
    if (popupName == POPUP_PROFILE_USER) {
        PopupProfileUser* popup = PopupProfileUser::Open(*PopupParent(), *MenuState);
        if (popup == nullptr) {
            return;
        }
        // The listener keeps a Ref and looks the panel up when the popup hides, since the panel
        // may be gone by then.
        const engine::Ref<MenuHome> home(*this);
        popup->OnPanelHide.AddListener([home] {
            if (MenuHome* self = home.Get()) {
                self->ReloadProfileUser();
            }
        });
    } else if (popupName == POPUP_GAME_RULES) {
        engine::Resources::Instantiate(rulesPopupTemplate, PopupParent());
    } else if (popupName == POPUP_SERVER_SETTINGS) {
        engine::Resources::Instantiate(serverSettingsTemplate, PopupParent());
    } else {
        // An unknown name opens nothing and only leaves this warning.
        LogUtils::Warning(LOG_TAG, "no popup named " + popupName);
    }
}

}  // namespace gallop::menu
