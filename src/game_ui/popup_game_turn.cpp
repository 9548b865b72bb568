/*
 * Announces a turn by putting a sprite on one image, then playing the animator state and the
 * sound. Awake settles the language once, before Start and TeamBanner rely on it, so a later
 * language change is not picked up. Show(team) swaps the sprite first; plain Show replays whatever
 * the image holds.
 */
#include "game_ui/popup_game_turn.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/localisation/localization.h"
#include "engine/ui/image.h"

namespace gallop::game_ui {

void PopupGameTurn::Awake() {
    if (!Animator) {
        Animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    }
    std::string language = engine::Localization::CurrentLanguage();
    // Lowercasing lets "EN" match, but the whole code is compared, so "en-us" selects the Vi
    // sprites. The unsigned char parameter matters because tolower is undefined for negative
    // values.
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    IsUsingEnglish = language == "en";
}

void PopupGameTurn::Start() {
    if (IsUsingEnglish) {
        ShowSprite(spriteYourTurnEn);
    }
}

PopupGameTurn::SpriteRef PopupGameTurn::TeamBanner(core::TeamEnum team) const {
    switch (team) {
        case core::TeamEnum::RED:
            return IsUsingEnglish ? spriteRedTurnEn : spriteRedTurnVi;
        case core::TeamEnum::BLUE:
            return IsUsingEnglish ? spriteBlueTurnEn : spriteBlueTurnVi;
        case core::TeamEnum::YELLOW:
            return IsUsingEnglish ? spriteYellowTurnEn : spriteYellowTurnVi;
        case core::TeamEnum::GREEN:
            return IsUsingEnglish ? spriteGreenTurnEn : spriteGreenTurnVi;
        default:
            return nullptr;
    }
}

void PopupGameTurn::ShowSprite(const SpriteRef& sprite) {
    engine::ui::Image* image = ImgTurnNotice.Get();
    if (image == nullptr) {
        return;
    }
    // A null sprite, as TeamBanner gives for a team outside the four, leaves the previous banner
    // in place.
    if (sprite) {
        image->SetOverrideSprite(sprite);
    }
    image->SetNativeSize();
}

void PopupGameTurn::Show(core::TeamEnum team) {
    ShowSprite(TeamBanner(team));
    Show();
}

void PopupGameTurn::Show() {
    if (engine::Animator* a = Animator.Get()) {
        a->Play(SHOW_STATE);
    }
    if (engine::AudioSource* source = AudioSource.Get()) {
        source->Play();
    }
}

}  // namespace gallop::game_ui
