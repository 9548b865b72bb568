#include "content/showcase_scene.h"

#include "content/board_model.h"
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

void ShowcaseScene::Register(engine::App& app) { app.GetScenes().Register(NAME, &ShowcaseScene::Build); }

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
    keeper.SetLimits(9.0f, 30.0f);
    keeper.SetDistance(distance);
    return rig;
}

void ShowcaseScene::Build() {
    auto& settings = engine::App::Require().SharedState().Get<engine::RenderSettings>(
        engine::RenderSettings::NAME);
    settings = engine::RenderSettings{};
    BuildCameraRig(58.0f, 0.0f, 19.0f);
    SceneObject& board = SceneObject::Create("Board");
    BoardModel::Build(&board);
}

}  // namespace gallop::content
