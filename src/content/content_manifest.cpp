/*
 * Lists what this folder offers an app, pairing each template, scene and clip name with the
 * function that makes it. Build hands over functions and not finished objects, and returns the
 * list by value; Register makes such a list and passes it to the app. Fixed names are listed
 * directly, while pieces, dice, versus screens and sounds are added in loops whose lambdas carry
 * the value they were made for.
 */
#include "content/content_manifest.h"

#include <memory>
#include <string>

#include "content/board_props.h"
#include "content/boot_scene.h"
#include "content/confirm_popup_template.h"
#include "content/consent_popups.h"
#include "content/dice_model.h"
#include "content/finish_popup_template.h"
#include "content/finished_label.h"
#include "content/game_hud.h"
#include "content/game_scene.h"
#include "content/loading_screens.h"
#include "content/menu_scene.h"
#include "content/notification_popup_template.h"
#include "content/pause_popup_template.h"
#include "content/piece_model.h"
#include "content/showcase_scene.h"
#include "content/sound_synth.h"
#include "content/splash_screens.h"
#include "content/tooltips_popup_template.h"
#include "core/team_enum.h"
#include "engine/assets/manifest.h"
#include "match/scene_navigation.h"
#include "services/app_tracking_manager.h"

namespace gallop::content {

engine::Manifest ContentManifest::Build() {
    using engine::SceneObject;
    engine::Manifest manifest(NAME);
    manifest.Template(BoardProps::TURN_MARKER, &BoardProps::BuildTurnMarker)
        .Template(BoardProps::HIGHLIGHT_MOVE, &BoardProps::BuildHighlightMove)
        .Template(BoardProps::HIGHLIGHT_KICK, &BoardProps::BuildHighlightKick)
        .Template(BoardProps::MOVE_EFFECT, &BoardProps::BuildMoveEffect)
        .Template(BoardProps::ACTIVATE_EFFECT, &BoardProps::BuildActivateEffect)
        .Template(BoardProps::KICK_EFFECT, &BoardProps::BuildKickEffect)
        .Template(BoardProps::FINISH_LIGHT, &BoardProps::BuildFinishLight)
        .Template(FinishedLabel::TEMPLATE, &FinishedLabel::Build)
        .Template(SplashScreens::LOGO_TEMPLATE, &SplashScreens::BuildLogo)
        .Template(ConsentPopups::EXPLAIN_TEMPLATE, &ConsentPopups::BuildExplain)
        .Template(services::AppTrackingManager::DummyDialogResDir, &ConsentPopups::BuildDummyNative)
        .Template(ConsentPopups::PRIVACY_TEMPLATE, &ConsentPopups::BuildPrivacy)
        .Template(PausePopupTemplate::TEMPLATE, &PausePopupTemplate::Build)
        .Template(FinishPopupTemplate::TEMPLATE, &FinishPopupTemplate::Build)
        .Template(TooltipsPopupTemplate::TEMPLATE, &TooltipsPopupTemplate::Build)
        .Template(ConfirmPopupTemplate::TEMPLATE, &ConfirmPopupTemplate::Build)
        .Template(NotificationPopupTemplate::TEMPLATE, &NotificationPopupTemplate::Build)
        .Template(GameHud::PLAYER_HUD, &GameHud::BuildPlayerHud)
        .Template(GameHud::ARROW_POINTER, &GameHud::BuildArrowPointer)
        .Template(GameHud::KICK_MARKER, &GameHud::BuildKickMarker)
        .Template(GameHud::CHAT_BUBBLE, &GameHud::BuildChatBubble)
        .Template(GameHud::CHAT_WHEEL, &GameHud::BuildChatWheel);
    // "Board/Piece_<Team>" and "Board/Dice_<index>".
    for (const core::TeamEnum team : {core::TeamEnum::RED, core::TeamEnum::BLUE,
                                      core::TeamEnum::YELLOW, core::TeamEnum::GREEN}) {
        // The team is captured by value, since the lambda is kept beyond this pass of the loop and
        // a reference would dangle. One builder thus serves four paths.
        manifest.Template(PieceModel::TemplatePath(team),
                          [team](SceneObject& root) { PieceModel::Build(root, team); });
    }
    // The dice are numbered from 1, and the same index goes into both the path and the model.
    for (const int index : {1, 2}) {
        manifest.Template(DiceModel::TemplatePath(index),
                          [index](SceneObject& root) { DiceModel::Build(root, index); });
    }

    // "Screen_Versus_2P" .. "_4P" and the way back to the menu.
    for (const int players : {2, 3, 4}) {
        // Gives three screens, for 2, 3 and 4 players. The name and the builder get the same
        // count, so the screen found under a name always has that number of players.
        manifest.Template(
            match::SceneNavigation::VersusScreenName(players),
            [players](SceneObject& root) { LoadingScreens::BuildVersus(root, players); });
    }
    manifest.Template(match::SceneNavigation::ScreenLoadingReturnToMenu,
                      &LoadingScreens::BuildReturnToMenu);

    manifest.Scene(ShowcaseScene::NAME, &ShowcaseScene::Build)
        .Scene(MenuScene::NAME, &MenuScene::Build)
        .Scene(GameScene::NAME, &GameScene::Build)
        .Scene(BootScene::NAME, &BootScene::Build);

    for (const std::string& name : SoundSynth::Names()) {
        // The clip is listed under the prefixed path, but ByName is given the bare name. The
        // lambda keeps its own copy of that string, as the loop's reference ends with the loop.
        // The sound is fetched only when the lambda is called.
        manifest.Clip(std::string(SoundSynth::RESOURCE_PREFIX) + name,
                      [name]() -> std::shared_ptr<const engine::AudioClip> {
                          return SoundSynth::ByName(name);
                      });
    }
    return manifest;
}

void ContentManifest::Register(engine::App& app) {
    // A new list is built on each call and lasts only for this statement.
    Build().Register(app);
}

}  // namespace gallop::content
