/*
 * Fills a versus card in two stages: SetData copies the seat's values into the component, then
 * UpdateComponents draws the card from those fields and the shared look data. Missing references
 * and list entries are skipped one by one, so a partly wired card still shows the rest.
 * UpdateComponents can also be called alone after the fields are changed.
 */
#include "framework/ui/loading/versus_player.h"

#include <cstddef>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "framework/log_utils.h"
#include "framework/ui_sprites.h"
#include "menu/app_prefs.h"

namespace gallop::framework::ui::loading {

namespace {

// Team values start at 1 for list lookups: value 3 reads index 2, and gives null if the list holds
// only two entries. The pointer refers into the list, so it must not outlive it.
template <class T>
const T* ByTeam(const std::vector<T>& list, core::TeamEnum team) {
    const int index = static_cast<int>(team) - 1;
    if (index < 0 || index >= static_cast<int>(list.size())) {
        return nullptr;
    }
    return &list[static_cast<std::size_t>(index)];
}

void Recolor(engine::ui::Image* image, const engine::Color* color) {
    if (image != nullptr && color != nullptr) {
        image->SetColor(*color);
    }
}

}  // namespace

void VersusPlayer::SetData(const match::PlayerData& playerData, match::GameModeEnum mode) {
    Team = playerData.team;
    PlayerName = playerData.name;
    PlayerType = playerData.type;
    Avatar = playerData.avatar;
    gameMode = mode;
    // Both conditions must hold for the saved count; a bot in a single-player match falls through
    // to onlineWin.
    WinNumber = mode == match::GameModeEnum::SINGLE_OFFLINE && playerData.LocalPlayer()
                    ? menu::AppPrefs::LoadWinNumber(true)
                    : playerData.onlineWin;
    UpdateComponents();
}

void VersusPlayer::UpdateComponents() {
    if (engine::ui::Text* name = TxtName.Get()) {
        name->SetText(PlayerName);
    }
    // The name is already set by now, so a card without look data still shows it while everything
    // below is skipped.
    const VersusUIData* data = UIData.get();
    if (data == nullptr) {
        LogUtils::Error(LOG_TAG, "'" + Object().Path() + "' has no VersusUIData");
        return;
    }
    if (engine::ui::Image* character = ImgCharacter.Get()) {
        if (const auto* sprite = ByTeam(data->Characters, Team)) {
            character->SetSprite(*sprite);
        }
    }
    // The index is checked against both ends before the cast, so an avatar outside the list keeps
    // the current image.
    if (engine::ui::Image* avatar = ImgAvatar.Get();
        avatar != nullptr && Sprites != nullptr && Avatar >= 0 &&
        Avatar < static_cast<int>(Sprites->Avatars.size())) {
        avatar->SetSprite(Sprites->Avatars[static_cast<std::size_t>(Avatar)]);
    }

    // The icon and the win count exclude each other, so one flag drives both objects, and the
    // inactive one's contents are left alone.
    const bool showIcon =
        gameMode == match::GameModeEnum::MULTI_OFFLINE || PlayerType == match::PlayerTypeEnum::BOT;
    engine::SceneObject* winObject = WinNumberObj.Get();
    engine::SceneObject* iconObject = IconPlayerType.Get();
    if (iconObject != nullptr) {
        iconObject->SetActive(showIcon);
    }
    if (winObject != nullptr) {
        winObject->SetActive(!showIcon);
    }
    if (!showIcon && winObject != nullptr) {
        if (engine::Transform* child = winObject->GetTransform().Find(WIN_NUMBER_TEXT)) {
            if (auto* text = child->Object().GetComponent<engine::ui::Text>()) {
                text->SetText(std::to_string(WinNumber));
            }
        }
    } else if (showIcon && iconObject != nullptr) {
        const bool bot = PlayerType == match::PlayerTypeEnum::BOT;
        // Only a human's icon is assigned here; a bot's image keeps the sprite it already has.
        if (auto* icon = iconObject->GetComponent<engine::ui::Image>(); icon != nullptr && !bot) {
            icon->SetSprite(data->spritesOfflinePlayer);
        }
        if (engine::Transform* child = iconObject->GetTransform().Find(PLAYER_TYPE_TEXT)) {
            if (auto* label = child->Object().GetComponent<engine::ui::LocalizedText>()) {
                label->SetTerm(bot ? BOT_TERM : HUMAN_TERM);
            }
        }
    }

    Recolor(BackgroundColor.Color1.Get(), ByTeam(data->BgColor1, Team));
    Recolor(BackgroundColor.Color2.Get(), ByTeam(data->BgColor2, Team));
    Recolor(BottomGlow.Get(), ByTeam(data->BottomGlowColor, Team));
    // One colour tints both the name and the direct children of the light-ray object; without an
    // entry for the team, both keep their colours.
    if (const engine::Color* rays = ByTeam(data->FxLightRayColor, Team)) {
        if (engine::ui::Text* name = TxtName.Get()) {
            name->SetColor(*rays);
        }
        if (engine::SceneObject* fx = FxLightRays.Get()) {
            for (engine::Transform* child : fx->GetTransform().Children()) {
                Recolor(child->Object().GetComponent<engine::ui::Image>(), rays);
            }
        }
    }
}

}  // namespace gallop::framework::ui::loading
