/*
 * Shows the profile and carries its edits to the preferences. Open creates the popup, fills it and
 * connects the listeners that save. The button handlers open an editor or a picker, whose answer
 * updates the view and raises an update event for those listeners. The shared MenuState does not
 * follow each edit; it is read again from the preferences when the popup hides.
 */
#include "menu/popup_profile_user.h"

#include "engine/assets/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/log_utils.h"
#include "framework/ui_sprites.h"
#include "menu/app_prefs.h"
#include "menu/match_statistics.h"
#include "menu/menu_popup_templates.h"
#include "menu/menu_state.h"
#include "menu/popup_edit_name.h"
#include "menu/popup_select_avatar.h"

namespace gallop::menu {

PopupProfileUser* PopupProfileUser::Open(engine::SceneObject& parent, MenuState& state) {
    engine::SceneObject* object =
        engine::Resources::Instantiate(MenuPopupTemplates::PROFILE_USER, &parent);
    if (object == nullptr) {
        return nullptr;
    }
    auto* popup = object->GetComponent<PopupProfileUser>();
    if (popup == nullptr) {
        framework::LogUtils::Error(LOG_TAG, "'" + object->Path() + "' is not a profile popup");
        return nullptr;
    }
    popup->InitData(state.playerName, state.playerAvatarIdx);
    const MatchStatistics::Counts counts = MatchStatistics::Load();
    popup->SetStats(counts.onlineWins, counts.onlineMatches, counts.offlineWins,
                    counts.offlineMatches);
    popup->storeName = popup->OnUpdateName.Connect(
        [](const std::string& name) { AppPrefs::SavePlayerName(name); });
    popup->storeAvatar =
        popup->OnUpdateAvatar.Connect([](int avatar) { AppPrefs::SavePlayerAvatar(avatar); });
    // The lambda keeps a reference to the state, so the state has to outlive this connection. The
    // listeners above write only to the preferences, and this reload brings their changes into the
    // session.
    popup->reloadState = popup->OnPanelHide.Connect([&state] { state.LoadPlayerData(); });
    return popup;
}

void PopupProfileUser::OnCreated() {
    BaseAnimationPopup::OnCreated();
    // A sprite set assigned beforehand is kept; only an unset one is loaded.
    if (!UISprites) {
        UISprites = engine::Resources::Load<framework::UISprites>(framework::UISprites::NAME);
    }
}

void PopupProfileUser::InitData(const std::string& playerName, int avatarIdx) {
    if (engine::ui::Text* text = txtPlayerName.Get()) {
        text->SetText(playerName);
    }
    ShowAvatar(avatarIdx);
}

void PopupProfileUser::ShowAvatar(int avatarIdx) {
    const int count = UISprites ? static_cast<int>(UISprites->Avatars.size()) : 0;
    // With 8 sprites the accepted range is 2 to 7, as 0 and 1 lie below preservedAvatarCount.
    // Without a sprite set count is 0, so every index ends up as the default.
    if (avatarIdx < preservedAvatarCount || avatarIdx >= count) {
        // Not a profile avatar: show (and edit from) the default rather than fail.
        framework::LogUtils::Warning(LOG_TAG, "avatar " + std::to_string(avatarIdx) +
                                                  " is not a profile avatar; showing the default");
        avatarIdx = AppPrefs::PREF_DEFAULT_PLAYER_AVATAR;
    }
    playerAvatarIdx = avatarIdx;
    engine::ui::Image* image = ImgAvatar.Get();
    // The default has not been checked against count, hence this second test: with no sprites the
    // index is still recorded, but the image stays as it was.
    if (image != nullptr && avatarIdx < count) {
        image->SetSprite(UISprites->Avatars[static_cast<std::size_t>(avatarIdx)]);
    }
}

void PopupProfileUser::SetStats(int onlineWins, int onlineMatches, int offlineWins,
                                int offlineMatches) {
    // The order has to match the Stat enum, because the loop pairs texts and TxtStats by index:
    // texts[2] lands in ONLINE_PERCENT.
    const std::array<std::string, STAT_COUNT> texts = {
        std::to_string(onlineWins),
        std::to_string(onlineMatches),
        MatchStatistics::WinPercentage(onlineWins, onlineMatches),
        std::to_string(offlineWins),
        std::to_string(offlineMatches),
        MatchStatistics::WinPercentage(offlineWins, offlineMatches),
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (engine::ui::Text* text = TxtStats[i].Get()) {
            text->SetText(texts[i]);
        }
    }
}

// Makes the editor and the picker siblings of this popup rather than its children. Null when this
// popup has no parent.
engine::SceneObject* PopupProfileUser::PopupParent() {
    engine::Transform* parent = Object().GetTransform().Parent();
    return parent != nullptr ? &parent->Object() : nullptr;
}

void PopupProfileUser::OnBtnEditNameClicked() {
    engine::SceneObject* object = engine::Resources::Instantiate(editNameTemplate, PopupParent());
    auto* editor = object != nullptr ? object->GetComponent<PopupEditName>() : nullptr;
    if (editor == nullptr) {
        return;
    }
    // Editing starts from the name on screen, which includes an earlier edit made while this popup
    // was open.
    const engine::ui::Text* shown = txtPlayerName.Get();
    editor->SetName(shown != nullptr ? shown->GetText() : std::string());
    // The lambda uses this popup, so its connection is held in a member and ends with it.
    nameApplied = editor->OnNameApplied.Connect([this](const std::string& name) {
        if (engine::ui::Text* text = txtPlayerName.Get()) {
            text->SetText(name);
        }
        OnUpdateName.Invoke(name);
    });
}

void PopupProfileUser::OnBtnAvatarClicked() {
    engine::SceneObject* object =
        engine::Resources::Instantiate(selectAvatarTemplate, PopupParent());
    auto* picker = object != nullptr ? object->GetComponent<PopupSelectAvatar>() : nullptr;
    if (picker == nullptr) {
        return;
    }
    // Picker items leave out the first two avatars: avatar 5 is item 3, and choosing item 3 gives
    // avatar 5 again.
    picker->SetSelectItem(playerAvatarIdx - preservedAvatarCount);
    avatarSelected = picker->OnAvatarSelected.Connect([this](int item) {
        ShowAvatar(item + preservedAvatarCount);
        // Raises the index ShowAvatar settled on, so after a fallback the default is what gets
        // stored.
        OnUpdateAvatar.Invoke(playerAvatarIdx);
    });
}

}  // namespace gallop::menu
