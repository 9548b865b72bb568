/*
 * Starts both scene changes by creating a loading screen from a template and handing it the load
 * as a callback, so the screen's progress decides when the load runs. When no usable screen is
 * found, either path starts its load directly and returns null. The two loads take different
 * routes: the match goes through PhotonNetworkUtils, the menu through the engine's own scene
 * loader.
 */
#include "match/scene_navigation.h"

#include <fmt/format.h>

#include <cstddef>

#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "framework/log_utils.h"
#include "framework/resource_utils.h"
#include "framework/ui/anim_fade_canvas_group.h"
#include "framework/ui/loading/base_progress_screen.h"
#include "framework/ui/loading/versus_player.h"
#include "framework/ui/loading/versus_screen.h"
#include "framework/ui/ui_panel.h"
#include "rooms/photon_network_utils.h"

namespace gallop::match {

using framework::LogUtils;
using framework::ui::loading::BaseProgressScreen;
using framework::ui::loading::VersusScreen;

std::string SceneNavigation::VersusScreenName(int players) {
    return fmt::format(fmt::runtime(ScreenVersusFormat), players);
}

BaseProgressScreen* SceneNavigation::LoadGameScene(std::span<const PlayerData> players,
                                                   GameModeEnum gameMode) {
    // Shared by the fallback and the queued path, so both load the same scene in the same way.
    const auto loadLevel = [] { rooms::PhotonNetworkUtils::LoadLevel(GameScene); };
    const int count = static_cast<int>(players.size());
    engine::SceneObject* object =
        framework::ResourceUtils::CreateObjectFromTemplate(VersusScreenName(count));
    VersusScreen* screen = object != nullptr ? object->GetComponent<VersusScreen>() : nullptr;
    if (screen == nullptr) {
        // Without a screen there is nothing to wait for: the match still starts.
        LogUtils::Error(LOG_TAG, fmt::format("no versus screen for {} players", count));
        // An object created without a VersusScreen component is removed, or it would stay in the
        // scene with nothing here to drive it.
        if (object != nullptr) {
            engine::SceneObject::Destroy(object);
        }
        loadLevel();
        return nullptr;
    }
    // Bounded by both lists: with 4 players and 3 panels the fourth player is not shown, and a
    // panel left over gets no data.
    for (std::size_t i = 0; i < players.size() && i < screen->Players.size(); ++i) {
        if (auto* player = screen->Players[i].Get()) {
            player->SetData(players[i], gameMode);
        }
    }
    screen->QueueProgressToApproxMiddle(loadLevel);
    return screen;
}

BaseProgressScreen* SceneNavigation::LoadMenuSceneFromGame() {
    engine::SceneObject* object =
        framework::ResourceUtils::CreateObjectFromTemplate(ScreenLoadingReturnToMenu);
    // The existing instance stands in only when the template gives no object; an object without
    // the component still leads to the fallback.
    BaseProgressScreen* screen = object != nullptr ? object->GetComponent<BaseProgressScreen>()
                                                   : BaseProgressScreen::Instance();
    if (screen == nullptr) {
        LogUtils::Error(LOG_TAG, "no loading screen to return to the menu behind");
        engine::Scenes::LoadSceneAsync(MenuScene);
        return nullptr;
    }
    if (framework::ui::UIPanel* panel = screen->MenuPanel.Get()) {
        if (framework::ui::AnimFadeCanvasGroup* fader = panel->Fader()) {
            fader->fadeOutDuration = RETURN_FADE_OUT;
        }
    }
    screen->QueueProgressToApproxLowerThird([] { engine::Scenes::LoadSceneAsync(MenuScene); });
    return screen;
}

}  // namespace gallop::match
