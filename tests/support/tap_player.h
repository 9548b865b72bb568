#pragma once

#include <cstddef>
#include <glm/vec3.hpp>

#include "board/board_behavior.h"
#include "board/camera_manager.h"
#include "board/piece_behavior.h"
#include "engine/app/app_scope.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/testing/test_driver.h"
#include "game_ui/popup_tooltips.h"
#include "match/game_manager.h"

namespace gallop::testing {

// A person's taps on the game screen of one app: one to end the first-play tips, one to throw
// on a local human's turn, one on a highlighted piece to move it. Play is called once a frame.
class TapPlayer {
  public:
    void Play(engine::TestDriver& driver) {
        const engine::AppScope scope(driver.GetApp());
        if (engine::SceneObject::FindComponentOfType<game_ui::PopupTooltips>() != nullptr) {
            driver.TapScreen({40.0f, 40.0f});
            return;
        }
        engine::SceneObject* object = driver.Find("GameManager");
        auto* manager = object != nullptr ? object->GetComponent<match::GameManager>() : nullptr;
        if (manager == nullptr || !manager->IsLoopRunning() || !manager->IsLocalPlayerTurn()) {
            return;
        }
        using Phase = match::BaseGameManager::GamePhrase;
        if (manager->Phase() == Phase::WAIT_ROLL_DICE) {
            ++throwTaps;
            driver.TapScreen({40.0f, 40.0f});
        } else if (manager->Phase() == Phase::MAKE_MOVE) {
            const core::MoveList& moves = manager->BoardBehavior->GetRecentAvailableMoves();
            if (moves.empty()) {
                return;
            }
            // Another movable piece on every attempt, in case one hides behind a neighbour.
            const core::PieceMovementDto& move =
                moves[static_cast<std::size_t>(pieceTaps++) % moves.size()];
            // A piece hidden behind others from this side: the top view shows every piece.
            if (pieceTaps > 8 && manager->CameraManager && !manager->CameraManager->IsTopView) {
                manager->CameraManager->SwitchView();
            }
            board::PieceBehavior* piece = manager->BoardBehavior->GetPiece(move.piece);
            if (piece != nullptr && piece->model) {
                driver.TapWorld(piece->model->GetTransform().Position() + glm::vec3(0, 0.3f, 0),
                                manager->CameraManager->CameraWorld.Get());
            }
        }
    }

    int throwTaps = 0;
    int pieceTaps = 0;
};

}  // namespace gallop::testing
