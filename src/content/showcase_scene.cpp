#include "content/showcase_scene.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "content/board_layout.h"
#include "content/board_model.h"
#include "content/board_props.h"
#include "content/dice_model.h"
#include "content/piece_model.h"
#include "content/procedural_sprites.h"
#include "engine/render/texture_library.h"
#include "content/showcase_controller.h"
#include "core/board.h"
#include "core/enum_utils.h"
#include "engine/animator.h"
#include "engine/app.h"
#include "engine/camera.h"
#include "engine/distance_keeper.h"
#include "engine/orbit_controller.h"
#include "engine/render/render_settings.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/shared_state_store.h"

namespace gallop::content {

using engine::SceneObject;

void ShowcaseScene::Register(engine::App& app) {
    BoardProps::Register(app);
    PieceModel::Register(app);
    DiceModel::Register(app);
    app.GetScenes().Register(NAME, &ShowcaseScene::Build);
}

SceneObject& ShowcaseScene::BuildCameraRig(float pitch, float yaw, float distance) {
    SceneObject& rig = SceneObject::Create("CameraRig");
    auto& orbit = rig.AddComponent<engine::OrbitController>();
    orbit.SetPitchLimits(25.0f, 89.0f);
    orbit.SetDefaultRotation(pitch, yaw);
    orbit.SetRotation(pitch, yaw);
    SceneObject& cameraObject = SceneObject::Create("MainCamera", &rig);
    cameraObject.SetTag(engine::Camera::MAIN_CAMERA_TAG);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetFieldOfView(36.0f);
    camera.SetClipPlanes(0.5f, 200.0f);
    auto& keeper = cameraObject.AddComponent<engine::DistanceKeeper>();
    keeper.SetLimits(9.0f, 45.0f);
    keeper.SetDistance(distance);
    return rig;
}

void ShowcaseScene::Build() {
    auto& settings = engine::App::Require().SharedState().Get<engine::RenderSettings>(
        engine::RenderSettings::NAME);
    settings = engine::RenderSettings{};
    auto& sprites = engine::App::Require().SharedState().Get<engine::TextureLibrary>(
        engine::TextureLibrary::NAME);
    if (sprites.Find("Sprites/Frame") == nullptr) {
        ProceduralSprites::Register(sprites);
    }
    BuildCameraRig(54.0f, 0.0f, ShowcaseController::DEFAULT_DISTANCE);
    SceneObject& board = SceneObject::Create("Board");
    BoardModel::Build(&board);
    DiceModel::BuildGround(&board, BoardModel::DEFAULT_RADIUS);

    // Every piece in its yard, facing the board centre (the yard's diagonal).
    const BoardLayout layout(BoardModel::DEFAULT_RADIUS);
    SceneObject& pieces = SceneObject::Create("Pieces");
    for (const core::TeamEnum team : {core::TeamEnum::RED, core::TeamEnum::BLUE,
                                      core::TeamEnum::YELLOW, core::TeamEnum::GREEN}) {
        for (const core::PieceEnum piece : core::EnumUtils::TeamPieces(team)) {
            SceneObject* object = engine::Resources::Instantiate(PieceModel::TemplatePath(team), &pieces);
            if (object == nullptr) {
                continue;
            }
            object->SetName(std::string(core::ToString(piece)));
            object->GetTransform().SetPosition(
                layout.PositionPoint(core::Board::HomePositionOfPiece(piece)));
            const glm::vec3 toCentre = -BoardLayout::CornerVector(team);
            // Yaw 0 faces +X; a positive yaw turns clockwise seen from above (+X toward -Z).
            const float yaw = glm::degrees(std::atan2(-toCentre.z, toCentre.x));
            if (SceneObject* model = engine::SceneObject::Find(object->Path() + "/model")) {
                model->GetTransform().SetEulerAngles({0, yaw, 0});
            }
        }
    }

    // Red's turn: the marker on the diagonal toward its yard, pointing along red's way.
    if (SceneObject* marker = engine::Resources::Instantiate(BoardProps::TURN_MARKER)) {
        marker->GetTransform().SetPosition(layout.TurnMarkerPoint(core::TeamEnum::RED));
        marker->GetTransform().SetEulerAngles({0, -270.0f, 0});
    }

    // The dice rest in the open corners between the track and the right-hand yards (red's
    // turn marker takes the left front one).
    SceneObject& diceParent = SceneObject::Create("Dice");
    engine::Animator* animators[2] = {nullptr, nullptr};
    for (const int index : {1, 2}) {
        SceneObject* die = engine::Resources::Instantiate(DiceModel::TemplatePath(index), &diceParent);
        if (die == nullptr) {
            continue;
        }
        die->GetTransform().SetPosition({1.42f, 0.0f, index == 1 ? -1.42f : 1.42f});
        if (SceneObject* model = engine::SceneObject::Find(die->Path() + "/Model")) {
            animators[index - 1] = model->GetComponent<engine::Animator>();
        }
    }
    SceneObject& controller = SceneObject::Create("Showcase");
    controller.AddComponent<ShowcaseController>().SetDice(animators[0], animators[1]);
}

}  // namespace gallop::content
