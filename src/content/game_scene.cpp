/*
 * Assembles a playable match in code: it creates the scene objects, adds their components and
 * connects them through Ref handles and shared pointers. GameScene::Build runs the helpers in
 * dependency order, board first, then dice, camera rig and game manager, because each later step
 * takes what the earlier ones return. The match data lives in the app's shared state, and the
 * manager and the optional game screen get pointers to the same AppData and GameState. The audio
 * data loaded for the board is handed on to both as well.
 */
#include "content/game_scene.h"

#include <string>

#include "board/board_behavior.h"
#include "board/camera_manager.h"
#include "board/camera_shaker.h"
#include "board/dice_model.h"
#include "board/dice_simulated.h"
#include "content/board_model.h"
#include "content/board_props.h"
#include "content/dice_model.h"
#include "content/game_screen.h"
#include "content/piece_model.h"
#include "content/procedural_sprites.h"
#include "content/scene_audio.h"
#include "content/showcase_scene.h"
#include "core/enum_utils.h"
#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_source.h"
#include "engine/input/auto_rotator.h"
#include "engine/input/distance_keeper.h"
#include "engine/input/orbit_controller.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture_library.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "match/app_data.h"
#include "match/game_data.h"
#include "match/game_manager.h"
#include "match/game_state.h"
#include "net/network_view.h"

namespace gallop::content {

using engine::Ref;
using engine::SceneObject;

namespace {

// The normal view looks at the board from the local player's side; the top view from above.
constexpr float VIEW_PITCH = 54.0f;
constexpr float TOP_VIEW_PITCH = 89.0f;
// The authored distance until the camera manager fits the board to the screen.
constexpr float VIEW_DISTANCE = 16.5f;
// The auto-rotation of the finish sequence swings between these yaws.
constexpr float YAW_LIMIT = 80.0f;
constexpr float AUTO_ROTATE_SPEED = 12.0f;
// The dice rest in the open corners on the right-hand side of the board.
constexpr float DICE_CORNER = 1.42f;

// Creates the helper objects first and adds BoardBehavior last, so every reference it needs
// already exists when its fields are filled. The returned reference points to a component that
// belongs to the scene, not to the caller.
board::BoardBehavior& BuildBoard() {
    Ref<board::TurnMarker> turnMarkerRef;
    SceneObject& root = SceneObject::Create("Board");
    SceneObject& model = BoardModel::Build(&root);
    DiceModel::BuildGround(&root, BoardModel::DEFAULT_RADIUS);

    // The marker is placed in world space at every turn.
    if (SceneObject* marker = engine::Resources::Instantiate(BoardProps::TURN_MARKER)) {
        // If the template can't be instantiated, this block is skipped and the board receives an
        // empty turnMarkerRef, so users of board.turnMarker must allow for that.
        auto& turnMarker = marker->AddComponent<board::TurnMarker>();
        turnMarker.turnMarkerObj = marker->GetRef();
        turnMarker.audioSource =
            Ref<engine::AudioSource>(SceneAudio::AddSource(*marker, "Sounds/Click"));
        turnMarkerRef = Ref<board::TurnMarker>(turnMarker);
    }

    // Markers take world coordinates as local ones: their parent stays at the origin, unturned.
    SceneObject& highlights = SceneObject::Create("Highlights");
    auto& highlight = highlights.AddComponent<board::BoardPositionHighlight>();
    highlight.moveHighlightTemplate = BoardProps::HIGHLIGHT_MOVE;
    highlight.kickHighlightTemplate = BoardProps::HIGHLIGHT_KICK;

    SceneObject& effects = SceneObject::Create("Effects");
    auto& visualEffects = effects.AddComponent<board::BoardVisualEffects>();
    // The effects object is its own effectParent, which keeps spawned effects apart from the
    // "Board" hierarchy.
    visualEffects.effectParent = effects.GetRef();
    visualEffects.activateEffectTemplate = BoardProps::ACTIVATE_EFFECT;
    visualEffects.moveEffectTemplate = BoardProps::MOVE_EFFECT;
    visualEffects.kickEffectTemplate = BoardProps::KICK_EFFECT;

    SceneObject& pieces = SceneObject::Create("Pieces");
    // Each running sound gets its own object and source under the board, so the two can be
    // controlled independently.
    SceneObject& run1 = SceneObject::Create("AudioRun1", &root);
    SceneObject& run2 = SceneObject::Create("AudioRun2", &root);

    auto& board = root.AddComponent<board::BoardBehavior>();
    board.boardModelObj = model.GetRef();
    board.pieceParent = pieces.GetRef();
    board.turnMarker = turnMarkerRef;
    board.boardPositionHighlight = Ref<board::BoardPositionHighlight>(highlight);
    board.boardVisualEffects = Ref<board::BoardVisualEffects>(visualEffects);
    board.AudioSource1 = Ref<engine::AudioSource>(SceneAudio::AddSource(run1));
    board.AudioSource2 = Ref<engine::AudioSource>(SceneAudio::AddSource(run2));
    board.AudioData = engine::Resources::Load<board::TarnAudioData>(board::TarnAudioData::NAME);
    // The slot comes from IndexOfTeam, not from the position in this list, so reordering the list
    // changes nothing, but leaving a team out would leave its template unset.
    for (const core::TeamEnum team : {core::TeamEnum::RED, core::TeamEnum::BLUE,
                                      core::TeamEnum::YELLOW, core::TeamEnum::GREEN}) {
        board.pieceTemplates[static_cast<std::size_t>(core::EnumUtils::IndexOfTeam(team))] =
            PieceModel::TemplatePath(team);
    }
    return board;
}

// Builds one die and returns null when its template can't be instantiated. Index 1 goes to the
// corner with negative z and any other index to the one with positive z: die 1 rests at (1.42, 0,
// -1.42) and die 2 at (1.42, 0, 1.42).
board::DiceSimulated* BuildDie(SceneObject& parent, int index) {
    SceneObject* die = engine::Resources::Instantiate(DiceModel::TemplatePath(index), &parent);
    if (die == nullptr) {
        return nullptr;
    }
    const glm::vec3 rest{DICE_CORNER, 0.0f, index == 1 ? -DICE_CORNER : DICE_CORNER};
    die->GetTransform().SetPosition(rest);
    SceneAudio::AddSource(*die, "Sounds/DiceLanding");
    auto& dice = die->AddComponent<board::DiceSimulated>();
    // The rest pose repeats the position given to the transform above; both come from one value so
    // that the component's idea of the resting place matches where the die stands.
    dice.initGroundPosition = rest;
    dice.initGroundRotation = glm::vec3(0.0f);
    // Above the painted squares, which would otherwise cover it.
    dice.ShadowHeight = BoardModel::SQUARE_TOP + board::DiceSimulated::SHADOW_HEIGHT;
    // The contact component has to sit on the "Model" child, while DiceSimulated sits on the die's
    // root, hence the listener that passes ground hits from one to the other. Without a "Model"
    // child the die is still returned, but no ground contact reaches it.
    if (engine::Transform* model = die->GetTransform().Find("Model")) {
        dice.Model = model->Object().GetRef();
        auto& contact = model->Object().AddComponent<board::DiceModel>();
        // The listener captures a Ref instead of the local reference and resolves it at each hit,
        // so a contact with no die behind it any more is ignored.
        const Ref<board::DiceSimulated> target(dice);
        contact.OnGroundCollided.AddListener([target] {
            if (board::DiceSimulated* simulated = target.Get()) {
                simulated->OnGroundCollied();
            }
        });
    }
    if (engine::Transform* shadow = die->GetTransform().Find("Shadow")) {
        dice.Shadow = shadow->Object().GetRef();
    }
    return &dice;
}

// Relies on the shared rig bringing an OrbitController on its root and a "MainCamera" child that
// carries the Camera and DistanceKeeper. Renaming that child or dropping the controller in the rig
// builder breaks this function.
board::CameraManager& BuildCamera(const board::BoardBehavior& board) {
    SceneObject& rig = ShowcaseScene::BuildCameraRig(VIEW_PITCH, 0.0f, VIEW_DISTANCE);
    auto* orbit = rig.GetComponent<engine::OrbitController>();
    orbit->SetYawLimits(-YAW_LIMIT, YAW_LIMIT);
    SceneObject& cameraObject = rig.GetTransform().Find("MainCamera")->Object();
    auto& shaker = cameraObject.AddComponent<board::CameraShaker>();
    shaker.strength = glm::vec3(0.25f, 0.25f, 0.0f);
    auto& autoRotator = rig.AddComponent<engine::AutoRotator>();
    // The rotator turns the same orbit controller that received the yaw limits above, so automatic
    // and manual turning act on one yaw.
    autoRotator.SetOrbit(orbit);
    autoRotator.SetSpeed(AUTO_ROTATE_SPEED);

    auto& cameraManager = rig.AddComponent<board::CameraManager>();
    cameraManager.CameraWorld = Ref<engine::Camera>(cameraObject.GetComponent<engine::Camera>());
    cameraManager.cameraShaker = Ref<board::CameraShaker>(shaker);
    cameraManager.orbit = Ref<engine::OrbitController>(orbit);
    cameraManager.distanceKeeper =
        Ref<engine::DistanceKeeper>(cameraObject.GetComponent<engine::DistanceKeeper>());
    cameraManager.autoRotator = Ref<engine::AutoRotator>(autoRotator);
    // These are the values the rig was built with, so the camera manager's initial view equals the
    // rig's starting pose. Change both through the constants, not here alone.
    cameraManager.InitViewConfigs = {VIEW_PITCH, 0.0f, VIEW_DISTANCE};
    cameraManager.TopViewConfigs = {TOP_VIEW_PITCH, 0.0f, 0.0f};
    // The model with its frame and the four yards.
    cameraManager.FitTarget = board.boardModelObj;
    return cameraManager;
}

}  // namespace

// Needs a current app, since App::Require supplies the shared state everything below reads.
void GameScene::Build() {
    engine::App& app = engine::App::Require();
    // Assigning a default-constructed value drops any render settings left behind by a previously
    // shown scene.
    app.SharedState().Get<engine::RenderSettings>(engine::RenderSettings::NAME) =
        engine::RenderSettings{};
    auto& sprites = app.SharedState().Get<engine::TextureLibrary>(engine::TextureLibrary::NAME);
    // One sprite stands for the whole set: if "Sprites/Frame" is found, registration is skipped,
    // so rebuilding the scene doesn't register the sprites again.
    if (sprites.Find("Sprites/Frame") == nullptr) {
        ProceduralSprites::Register(sprites);
    }

    // The board wakes before the manager: the manager's first act is to set the board up.
    board::BoardBehavior& board = BuildBoard();
    SceneObject& diceParent = SceneObject::Create("Dice");
    // Either die may be null here; the pointers are passed on unchecked to the manager and the
    // screen.
    board::DiceSimulated* dice1 = BuildDie(diceParent, 1);
    board::DiceSimulated* dice2 = BuildDie(diceParent, 2);
    board::CameraManager& cameraManager = BuildCamera(board);

    SceneObject& managerObject = SceneObject::Create("GameManager");
    auto& view = managerObject.AddComponent<net::NetworkView>();
    view.SetViewId(GAME_MANAGER_VIEW_ID);
    engine::AudioSource& resetSource = SceneAudio::AddSource(managerObject);
    auto& manager = managerObject.AddComponent<match::GameManager>();
    // These are pointers into the shared state, not copies, so the manager and the screen see each
    // other's changes.
    manager.AppData = &app.SharedState().Get<match::AppData>(APP_DATA);
    manager.GameState = &app.SharedState().Get<match::GameState>(GAME_STATE);
    manager.AudioData = board.AudioData;
    manager.CameraManager = Ref<board::CameraManager>(cameraManager);
    manager.BoardBehavior = Ref<board::BoardBehavior>(board);
    manager.dice1 = Ref<board::DiceSimulated>(dice1);
    manager.dice2 = Ref<board::DiceSimulated>(dice2);
    manager.AudioSource = Ref<engine::AudioSource>(resetSource);

    // With the option off, neither the canvas nor the UI manager is created, and the caller has to
    // start the loop.
    if (app.SharedState().Get<Settings>(SETTINGS).gameScreen) {
        GameScreen::Build({.AppData = manager.AppData,
                           .GameState = manager.GameState,
                           .AudioData = board.AudioData,
                           .CameraManager = &cameraManager,
                           .BoardBehavior = &board,
                           .Dice1 = dice1,
                           .Dice2 = dice2});
    }
}

}  // namespace gallop::content
