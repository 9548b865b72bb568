#include "content/menu_scene.h"

#include <string>

#include "content/game_scene.h"
#include "content/loading_art.h"
#include "content/menu_scene_controller.h"
#include "content/procedural_sprites.h"
#include "content/team_palette.h"
#include "core/team_enum.h"
#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/render/texture_library.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets.h"
#include "framework/ui/loading/safe_area_frame.h"
#include "match/app_data.h"
#include "match/game_state.h"

namespace gallop::content {

using engine::SceneObject;
using engine::ui::Anchor;
using engine::ui::ButtonDef;
using engine::ui::CanvasDef;
using engine::ui::Image;
using engine::ui::ImageDef;
using engine::ui::Placement;
using engine::ui::PointerFilter;
using engine::ui::RectDef;
using engine::ui::RowDef;
using engine::ui::TextDef;
using engine::ui::WidgetDef;
using engine::ui::Widgets;

namespace {

constexpr engine::Color NIGHT{0.09f, 0.10f, 0.16f, 1.0f};
constexpr engine::Color SOFT_WHITE{1.0f, 1.0f, 1.0f, 0.8f};

engine::Color ToColor(const glm::vec4& c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

void MenuScene::Build() {
    engine::App& app = engine::App::Require();
    LoadingArt::Register(app);
    const auto& library =
        app.SharedState().Get<engine::TextureLibrary>(engine::TextureLibrary::NAME);
    const auto sprite = [&library](const std::string& name) { return library.Sprite(name); };

    // The four team heads in a row above the title: what the game is about, at a glance.
    std::vector<WidgetDef> heads;
    for (const core::TeamEnum team : {core::TeamEnum::RED, core::TeamEnum::BLUE,
                                      core::TeamEnum::YELLOW, core::TeamEnum::GREEN}) {
        heads.push_back(
            ImageDef{.name = "Head_" + ProceduralSprites::TeamName(team),
                     .rect = {.size = {120.0f, 120.0f}},
                     .sprite = sprite("Sprites/HorseHead_" + ProceduralSprites::TeamName(team)),
                     .preserveAspect = true});
    }

    auto* appData = &app.SharedState().Get<match::AppData>(GameScene::APP_DATA);
    auto* gameState = &app.SharedState().Get<match::GameState>(GameScene::GAME_STATE);
    Widgets::
        Create(CanvasDef{.name = CANVAS,
                         .matchWidthOrHeight = 0.5f,
                         .eventSystem = true,
                         .children =
                             {
                                 ImageDef{.name = "Background",
                                          .rect = Placement::Fill(),
                                          .color = NIGHT},
                                 ImageDef{.name = "Glow",
                                          .rect = {.size = {1400.0f, 1400.0f}},
                                          .sprite = sprite(LoadingArt::GLOW),
                                          .color = {0.35f, 0.45f, 0.9f, 0.35f}},
                                 RectDef{.name = "Safe",
                                         .rect = Placement::Fill(),
                                         .children =
                                             {
                                                 RectDef{.name = "Heads",
                                                         .rect =
                                                             {
                                                                 .position = {0.0f, 300.0f},
                                                                 .size = {600.0f, 120.0f}},
                                                         .layout = RowDef{.spacing = 24.0f,
                                                                          .controlWidth = false,
                                                                          .controlHeight = false},
                                                         .children = heads},
                                                 TextDef{.name = "Title",
                                                         .rect = {.position = {0.0f, 150.0f}, .size = {900.0f, 120.0f}},
                                                         .term = "menu_title",
                                                         .fontSize = 96.0f,
                                                         .bold = true},
                                                 TextDef{.name = "Hint",
                                                         .rect = {.position = {0.0f, 40.0f},
                                                                  .size = {900.0f, 60.0f}},
                                                         .term = "menu_hint",
                                                         .fontSize = 34.0f,
                                                         .color = SOFT_WHITE},
                                                 ButtonDef{
                                                     .name = "BtnPlayAgain",
                                                     .rect = {.position = {0.0f, -120.0f},
                                                              .size = {560.0f, 130.0f}},
                                                     .sprite = sprite("Sprites/Button"),
                                                     .color = ToColor(
                                                         TeamPalette::Main(core::TeamEnum::GREEN)),
                                                     .term = "menu_play_again",
                                                     .fontSize = 48.0f},
                                             },
                                         .setup =
                                             [](SceneObject& object) {
                                                 object.AddComponent<
                                                     framework::ui::loading::SafeAreaFrame>();
                                             }},
                             },
                         .setup = [appData, gameState](SceneObject& object) {
                             auto& controller = object.AddComponent<MenuSceneController>();
                             controller.AppData = appData;
                             controller.GameState = gameState;
                             const engine::Ref<MenuSceneController> ref(controller);
                             Widgets::Get<engine::ui::Button>(object, "Safe/BtnPlayAgain")
                                 .onClick.AddListener([ref] {
                                     if (MenuSceneController* menu = ref.Get()) {
                                         menu->OnBtnPlayAgainClicked();
                                     }
                                 });
                         }});
}

}  // namespace gallop::content
