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
#include "engine/animator.h"
#include "engine/app.h"
#include "engine/audio_clip_library.h"
#include "engine/audio_source.h"
#include "engine/camera.h"
#include "engine/distance_keeper.h"
#include "engine/localizer.h"
#include "engine/orbit_controller.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture_library.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "engine/shared_state_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/event_system.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_anchor.h"

namespace gallop::content {

using engine::SceneObject;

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
    ContentLibrary::RegisterSprites(engine::App::Require());
    BuildCameraRig(54.0f, 0.0f, ShowcaseController::DEFAULT_DISTANCE);
    SceneObject& board = SceneObject::Create("Board");
    BoardModel::Build(&board);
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
            object->SetName(std::string(core::ToString(piece)));
            object->GetTransform().SetPosition(
                layout.PositionPoint(core::Board::HomePositionOfPiece(piece)));
            const glm::vec3 toCentre = -layout.CornerVector(team);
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
        SceneObject* die =
            engine::Resources::Instantiate(DiceModel::TemplatePath(index), &diceParent);
        if (die == nullptr) {
            continue;
        }
        die->GetTransform().SetPosition({1.42f, 0.0f, index == 1 ? -1.42f : 1.42f});
        if (SceneObject* model = engine::SceneObject::Find(die->Path() + "/Model")) {
            animators[index - 1] = model->GetComponent<engine::Animator>();
        }
    }
    SceneObject& controller = SceneObject::Create("Showcase");
    auto& showcase = controller.AddComponent<ShowcaseController>();
    showcase.SetDice(animators[0], animators[1]);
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
    using engine::ui::Image;
    using engine::ui::RectTransform;
    auto& library = engine::App::Require().SharedState().Get<engine::TextureLibrary>(
        engine::TextureLibrary::NAME);
    SceneObject& root = SceneObject::Create(UI_NAME);
    root.AddComponent<engine::ui::Canvas>();
    auto& scaler = root.AddComponent<engine::ui::CanvasScaler>();
    // Mostly by height: a portrait phone sees the reference layout, and a landscape window
    // keeps the UI small enough to leave the board in view.
    scaler.SetMatchWidthOrHeight(0.75f);
    SceneObject::Create("EventSystem", &root).AddComponent<engine::ui::EventSystem>();
    auto element = [&](const std::string& name, SceneObject& parent) -> RectTransform& {
        SceneObject& object = SceneObject::Create(name, &parent);
        return object.AddComponent<RectTransform>();
    };
    auto image = [&](RectTransform& rect, const std::string& sprite) -> Image& {
        Image& result = rect.Object().AddComponent<Image>();
        result.SetSprite(library.Sprite(sprite));
        return result;
    };

    // Red's turn, as the game announces it, in the current language.
    const std::string language = engine::App::Require().GetLocalizer().CurrentLanguage();
    const bool english = language == "en";
    RectTransform& banner = element("TurnBanner", root);
    banner.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    banner.SetPivot({0.5f, 1.0f});
    banner.SetAnchoredPosition({0.0f, -36.0f});
    image(banner, TurnBanners::TeamBannerName(core::TeamEnum::RED, english ? "en" : "vi"))
        .SetNativeSize();

    // A strip along the bottom: the team heads and the avatars in a sliced panel.
    RectTransform& strip = element("Strip", root);
    strip.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    strip.SetPivot({0.5f, 0.0f});
    strip.SetAnchoredPosition({0.0f, 28.0f});
    Image& panel = image(strip, "Sprites/Panel");
    panel.SetType(Image::Type::SLICED);
    panel.SetColor({0.12f, 0.14f, 0.2f, 0.55f});
    panel.SetRaycastTarget(false);
    auto& row = strip.Object().AddComponent<engine::ui::HorizontalLayoutGroup>();
    row.SetPadding({22, 22, 16, 16});
    row.SetSpacing(14.0f);
    row.SetChildControlSize(false, false);
    auto& fit = strip.Object().AddComponent<engine::ui::ContentSizeFitter>();
    fit.SetHorizontalFit(engine::ui::ContentSizeFitter::FitMode::PREFERRED_SIZE);
    fit.SetVerticalFit(engine::ui::ContentSizeFitter::FitMode::PREFERRED_SIZE);
    std::vector<std::string> icons;
    for (const core::TeamEnum team : {core::TeamEnum::RED, core::TeamEnum::BLUE,
                                      core::TeamEnum::YELLOW, core::TeamEnum::GREEN}) {
        icons.push_back("Sprites/HorseHead_" + ProceduralSprites::TeamName(team));
    }
    icons.insert(icons.end(), {"Sprites/Avatar_Bot", "Sprites/Avatar_Guest", "Sprites/Avatar_1",
                               "Sprites/Avatar_4", "Sprites/Avatar_6"});
    for (const std::string& icon : icons) {
        RectTransform& cell = element(icon.substr(icon.find('/') + 1), strip.Object());
        // Nine of them fit a phone's width (1080 units).
        cell.SetSizeDelta({92.0f, 92.0f});
        image(cell, icon).SetRaycastTarget(false);
    }

    // What a tap does, above the strip, in the current language.
    RectTransform& hint = element("Hint", root);
    hint.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    hint.SetPivot({0.5f, 0.0f});
    hint.SetAnchoredPosition({0.0f, 28.0f + 92.0f + 32.0f + 18.0f});
    hint.SetSizeDelta({640.0f, 68.0f});
    Image& pill = image(hint, "Sprites/Panel");
    pill.SetType(Image::Type::SLICED);
    pill.SetColor({0.12f, 0.14f, 0.2f, 0.55f});
    pill.SetRaycastTarget(false);
    RectTransform& words = element("Text", hint.Object());
    words.Stretch();
    auto& text = words.Object().AddComponent<engine::ui::Text>();
    text.SetFontSize(38.0f);
    text.SetBold(true);
    text.SetAlignment(engine::ui::TextAnchor::MIDDLE_CENTER);
    text.SetRaycastTarget(false);
    words.Object().AddComponent<engine::ui::LocalizedText>().SetTerm(HINT_TERM);

    // The sound switch in the top-right corner: a round dark button with the speaker.
    RectTransform& button = element("SoundButton", root);
    button.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    button.SetPivot({1.0f, 1.0f});
    button.SetAnchoredPosition({-32.0f, -32.0f});
    button.SetSizeDelta({112.0f, 112.0f});
    Image& backdrop = image(button, "Sprites/Panel");
    backdrop.SetType(Image::Type::SLICED);
    backdrop.SetColor({0.12f, 0.14f, 0.2f, 0.6f});
    RectTransform& iconRect = element("Icon", button.Object());
    iconRect.Stretch();
    iconRect.SetOffsetMin({20.0f, 20.0f});
    iconRect.SetOffsetMax({-20.0f, -20.0f});
    Image& icon = image(iconRect, "Sprites/Icon_Sound");
    icon.SetRaycastTarget(false);
    controller.SetSoundButton(&button.Object().AddComponent<engine::ui::Button>(), &icon);
}

}  // namespace gallop::content
