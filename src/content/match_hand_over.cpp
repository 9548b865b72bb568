/*
 * Polls each frame until the game scene is active and its loop has registered, then has the
 * loading screen run to its end and tells the loop that the UI is ready. With or without a screen,
 * the path ends in ReportReady, which destroys the object.
 */
#include "content/match_hand_over.h"

#include "content/game_scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "framework/log_utils.h"
#include "framework/ui/loading/base_progress_screen.h"
#include "match/game_state.h"
#include "match/game_ui_events.h"

namespace gallop::content {

using framework::LogUtils;
using framework::ui::loading::BaseProgressScreen;

void MatchHandOver::Awake() {
    engine::SceneObject::KeepAcrossLoads(&Object());
}

void MatchHandOver::Update() {
    if (waitingForScreen || GameState == nullptr || GameState->GameManagerInvoker() == nullptr ||
        engine::Scenes::ActiveSceneName() != GameScene::NAME) {
        return;
    }
    BaseProgressScreen* screen = BaseProgressScreen::Instance();
    if (screen == nullptr) {
        ReportReady();
        return;
    }
    // Set so that later frames don't subscribe again. The handler is connected before the progress
    // is queued, so a completion can't be missed.
    waitingForScreen = true;
    screenCompleted = screen->OnProgressCompleted.Connect([this] { ReportReady(); });
    screen->QueueProgressToEnd();
}

void MatchHandOver::ReportReady() {
    screenCompleted.Disconnect();
    // Read again, because the loop may have gone while the screen was finishing.
    if (match::IGameUIEvents* loop = GameState->GameManagerInvoker()) {
        LogUtils::Log(LOG_TAG, "OnUIReady");
        loop->OnUIReady();
    } else {
        LogUtils::Warning(LOG_TAG, "the game loop went before the match could start");
    }
    engine::SceneObject::Destroy(&Object());
}

}  // namespace gallop::content
