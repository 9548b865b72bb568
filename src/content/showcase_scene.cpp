/*
 * Builds the showcase scene from code: camera rig, board, pieces, turn marker, dice, the
 * controller with its music, and last the UI. Later steps rely on this order: sprites are
 * registered before BuildUi looks them up, and the dice animators are collected before the
 * controller receives them. BuildUi describes the canvas as one nested value and then ties its
 * sound button to the controller. A piece, marker or die whose template gives no object is left
 * out, and the rest is still built.
 */
#include "content/showcase_scene.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "board/board_geometry.h"
#include "content/board_model.h"
#include "content/board_props.h"
#include "content/content_library.h"
#include "content/dice_model.h"
#include "content/piece_model.h"
#include "content/procedural_sprites.h"
#include "content/showcase_controller.h"
#include "content/turn_banners.h"
#include "core/board.h"
#include "core/enum_utils.h"
#include "engine/animation/animator.h"
#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_source.h"
#include "engine/input/distance_keeper.h"
#include "engine/input/orbit_controller.h"
#include "engine/localisation/localizer.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture_library.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets.h"

namespace gallop::content {

using engine::SceneObject;

// The camera hangs below the rig as a child, which keeps turning and zooming apart:
// OrbitController sits on the rig and DistanceKeeper on the camera. The same angles serve as the
// default and the current rotation.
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
    // ShowcaseController::LateUpdate clamps its fitted distance to these limits, so a very narrow
    // screen gets at most 45.
    keeper.SetLimits(9.0f, 45.0f);
    keeper.SetDistance(distance);
    return rig;
}

void ShowcaseScene::Build() {
    auto& settings = engine::App::Require().SharedState().Get<engine::RenderSettings>(
        engine::RenderSettings::NAME);
    // Writes through the reference into the shared store, so settings left by an earlier scene do
    // not carry over.
    settings = engine::RenderSettings{};
    ContentLibrary::RegisterSprites(engine::App::Require());
    BuildCameraRig(54.0f, 0.0f, ShowcaseController::DEFAULT_DISTANCE);
    SceneObject& board = SceneObject::Create("Board");
    BoardModel::Build(&board);
    // The layout below is given the same radius, so the ground, the pieces and the turn marker
    // share one scale.
    DiceModel::BuildGround(&board, BoardModel::DEFAULT_RADIUS);

    // Every piece in its yard, facing the board centre (the yard's diagonal).
    const board::BoardGeometry layout(BoardModel::DEFAULT_RADIUS);
    SceneObject& pieces = SceneObject::Create("Pieces");
    for (const core::TeamEnum team : {core::TeamEnum::RED, core::TeamEnum::BLUE,
                                      core::TeamEnum::YELLOW, core::TeamEnum::GREEN}) {
        for (const core::PieceEnum piece : core::EnumUtils::TeamPieces(team)) {
            SceneObject* object =
                engine::Resources::Instantiate(PieceModel::TemplatePath(team), &pieces);
            if (object == nullptr) {
                continue;
            }
            // Renamed before the path lookup below: a team's pieces come from one template, and
            // the path has to tell them apart.
            object->SetName(std::string(core::ToString(piece)));
            object->GetTransform().SetPosition(
                layout.PositionPoint(core::Board::HomePositionOfPiece(piece)));
            // The corner vector points from the centre to the team's yard, so its negative looks
            // back at the centre. Only the ratio of x and z matters to the angle: a direction of
            // (1, 0, -1) gives atan2(1, 1), a yaw of 45 degrees, and (1, 0, 1) gives -45.
            const glm::vec3 toCentre = -layout.CornerVector(team);
            // Yaw 0 faces +X; a positive yaw turns clockwise seen from above (+X toward -Z).
            const float yaw = glm::degrees(std::atan2(-toCentre.z, toCentre.x));
            // Only the child is turned; the piece's root keeps the rotation it was instantiated
            // with.
            if (SceneObject* model = engine::SceneObject::Find(object->Path() + "/model")) {
                model->GetTransform().SetEulerAngles({0, yaw, 0});
            }
        }
    }

    // Red's turn: the marker on the diagonal toward its yard, pointing along red's way.
    if (SceneObject* marker = engine::Resources::Instantiate(BoardProps::TURN_MARKER)) {
        marker->GetTransform().SetPosition(layout.TurnMarkerPoint(core::TeamEnum::RED));
        // -270 is the same heading as +90, so by the yaw rule above the marker's +X side ends up
        // along -Z.
        marker->GetTransform().SetEulerAngles({0, -270.0f, 0});
    }

    // The dice rest in the open corners between the track and the right-hand yards (red's
    // turn marker takes the left front one).
    SceneObject& diceParent = SceneObject::Create("Dice");
    // An entry stays null for a die that was not created or has no animator; the controller skips
    // such a die.
    engine::Animator* animators[2] = {nullptr, nullptr};
    for (const int index : {1, 2}) {
        SceneObject* die =
            engine::Resources::Instantiate(DiceModel::TemplatePath(index), &diceParent);
        if (die == nullptr) {
            continue;
        }
        die->GetTransform().SetPosition({1.42f, 0.0f, index == 1 ? -1.42f : 1.42f});
        // The animator sits on this child, and the controller steps back to its parent to find the
        // shadow. The name is "Model" here but "model" on the pieces.
        if (SceneObject* model = engine::SceneObject::Find(die->Path() + "/Model")) {
            animators[index - 1] = model->GetComponent<engine::Animator>();
        }
    }
    SceneObject& controller = SceneObject::Create("Showcase");
    auto& showcase = controller.AddComponent<ShowcaseController>();
    showcase.SetDice(animators[0], animators[1]);
    // The music gets its own object and source because the controller plays its one-shots through
    // the source on its own object; looping and the 0.45 volume then touch the music alone.
    SceneObject& music = SceneObject::Create("Music", &controller);
    auto& source = music.AddComponent<engine::AudioSource>();
    source.SetClip(engine::App::Require()
                       .SharedState()
                       .Get<engine::AudioClipLibrary>(engine::AudioClipLibrary::NAME)
                       .Find(ContentLibrary::MENU_MUSIC));
    source.SetLoop(true);
    source.SetVolume(0.45f);
    showcase.SetMusic(&source);
    BuildUi(showcase);
}

void ShowcaseScene::BuildUi(ShowcaseController& controller) {
    using engine::ui::Anchor;
    using engine::ui::ButtonDef;
    using engine::ui::CanvasDef;
    using engine::ui::Fit;
    using engine::ui::Image;
    using engine::ui::ImageDef;
    using engine::ui::Placement;
    using engine::ui::RowDef;
    using engine::ui::TextDef;
    using engine::ui::WidgetDef;
    using engine::ui::Widgets;
    auto& library = engine::App::Require().SharedState().Get<engine::TextureLibrary>(
        engine::TextureLibrary::NAME);
    const auto sprite = [&library](const std::string& name) { return library.Sprite(name); };
    const engine::Color shade{0.12f, 0.14f, 0.2f, 0.55f};
    // Red's turn, as the game announces it, in the current language.
    const bool english = engine::App::Require().GetLocalizer().CurrentLanguage() == "en";
    // Any current language other than "en" gets the "vi" banner.
    const std::string banner =
        TurnBanners::TeamBannerName(core::TeamEnum::RED, english ? "en" : "vi");
    // The team heads, then the avatars; nine of them fit a phone's width (1080 units).
    std::vector<WidgetDef> heads;
    // Four heads and five avatars make nine: 9 * 92 plus 8 gaps of 14 plus 44 of side padding is
    // 984 units, inside the 1080.
    for (const core::TeamEnum team : {core::TeamEnum::RED, core::TeamEnum::BLUE,
                                      core::TeamEnum::YELLOW, core::TeamEnum::GREEN}) {
        heads.push_back(
            ImageDef{.name = "HorseHead_" + ProceduralSprites::TeamName(team),
                     .rect = {.size = {92.0f, 92.0f}},
                     .sprite = sprite("Sprites/HorseHead_" + ProceduralSprites::TeamName(team))});
    }
    for (const char* avatar : {"Avatar_Bot", "Avatar_Guest", "Avatar_1", "Avatar_4", "Avatar_6"}) {
        heads.push_back(ImageDef{.name = avatar,
                                 .rect = {.size = {92.0f, 92.0f}},
                                 .sprite = sprite(std::string("Sprites/") + avatar)});
    }

    // The strip sizes itself to its row, but the hint's place above it is worked out by hand: 28
    // offset + 92 head + 32 padding + 18 gap = 170. A change to the head size or the strip's
    // padding needs the same change there. The icon starts as Icon_Sound to match the controller,
    // which starts with the sound on.
    SceneObject& ui = Widgets::Create(CanvasDef{
        .name = UI_NAME,
        // Mostly by height: a portrait phone sees the reference layout, and a landscape window
        // keeps the UI small enough to leave the board in view.
        .matchWidthOrHeight = 0.75f,
        .eventSystem = true,
        .children = {
            ImageDef{.name = "TurnBanner",
                     .rect = {.anchor = Anchor::TOP, .position = {0.0f, -36.0f}},
                     .sprite = sprite(banner),
                     .nativeSize = true},
            // A strip along the bottom: the team heads and the avatars in a sliced panel.
            ImageDef{.name = "Strip",
                     .rect = {.anchor = Anchor::BOTTOM, .position = {0.0f, 28.0f}},
                     .sprite = sprite("Sprites/Panel"),
                     .color = shade,
                     .type = Image::Type::SLICED,
                     .layout = RowDef{.padding = {22, 22, 16, 16},
                                      .spacing = 14.0f,
                                      .controlWidth = false,
                                      .controlHeight = false},
                     .fit = Fit::PREFERRED_SIZE,
                     .children = heads},
            // What a tap does, above the strip, in the current language.
            ImageDef{.name = "Hint",
                     .rect = {.anchor = Anchor::BOTTOM,
                              .position = {0.0f, 28.0f + 92.0f + 32.0f + 18.0f},
                              .size = {640.0f, 68.0f}},
                     .sprite = sprite("Sprites/Panel"),
                     .color = shade,
                     .type = Image::Type::SLICED,
                     .children = {TextDef{
                         .name = "Text", .term = HINT_TERM, .fontSize = 38.0f, .bold = true}}},
            // The sound switch in the top-right corner: a round dark button with the speaker.
            ButtonDef{.name = "SoundButton",
                      .rect = {.anchor = Anchor::TOP_RIGHT,
                               .position = {-32.0f, -32.0f},
                               .size = {112.0f, 112.0f}},
                      .sprite = sprite("Sprites/Panel"),
                      .color = {0.12f, 0.14f, 0.2f, 0.6f},
                      .children = {ImageDef{.name = "Icon",
                                            .rect = Placement::Fill(20.0f),
                                            .sprite = sprite("Sprites/Icon_Sound")}}},
        }});
    // These paths repeat the widget names given above, so renaming the button or its icon means
    // changing them here too.
    controller.SetSoundButton(&Widgets::Get<engine::ui::Button>(ui, "SoundButton"),
                              &Widgets::Get<Image>(ui, "SoundButton/Icon"));
}

}  // namespace gallop::content
