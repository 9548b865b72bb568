#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "board/camera_manager.h"
#include "content/game_hud.h"
#include "core/board.h"
#include "engine/app/display.h"
#include "engine/scene/camera.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game_ui/player_hud.h"
#include "game_ui/player_huds.h"
#include "support/game_scene_harness.h"

namespace gallop::game_ui::testing {

struct ScreenRect {
    glm::vec2 min;
    glm::vec2 max;
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    bool Overlaps(const ScreenRect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    glm::vec2 Centre() const { return (min + max) * 0.5f; }
};

// On a screen-overlay canvas a rectangle's world corners are screen pixels.
inline ScreenRect RectOf(const engine::ui::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return {glm::vec2(corners[0]), glm::vec2(corners[2])};
}

// A headless game scene on a chosen screen, with the game screen's HUD layer on a canvas as
// the in-game UI lays it out: seats, the cards, their anchors and tracking.
class GameHudFixture {
  public:
    explicit GameHudFixture(engine::Display::Metrics screen) : ui(harness.driver) {
        harness.driver.GetApp().GetDisplay().SetOverride(screen);
    }

    void Start(const std::vector<match::PlayerTypeEnum>& seats) {
        harness.Seat(seats);
        harness.Load();
        using namespace engine::ui;
        engine::SceneObject& canvasObject = Widgets::Create(
            CanvasDef{.name = "CanvasMainUI",
                      .matchWidthOrHeight = 0.75f,
                      .eventSystem = true,
                      .children = {RectDef{.name = "Hud", .rect = Placement::Fill()}}});
        canvas = canvasObject.GetComponent<Canvas>();
        layer = content::GameHud::BuildLayer(Widgets::Find(canvasObject, "Hud"),
                                             Camera().CameraWorld.Get(), canvas);
        layer.PlayerHuds->InitPlayerHUDs(harness.AppData().PlayerData);
        Anchor();
        harness.driver.Step(2);
    }

    board::CameraManager& Camera() { return *harness.Manager().CameraManager; }
    board::BoardBehavior& Board() { return harness.Board(); }

    std::array<glm::vec3, 4> Homes() {
        std::array<glm::vec3, 4> homes{};
        const std::array<core::TeamEnum, 4> teams = {core::TeamEnum::RED, core::TeamEnum::BLUE,
                                                     core::TeamEnum::YELLOW, core::TeamEnum::GREEN};
        for (std::size_t i = 0; i < homes.size(); ++i) {
            homes[i] = Board().GetTeamHomeCenterPoint(teams[i]);
        }
        return homes;
    }

    // What the game UI does when the HUDs are created and when the view changes.
    void Anchor() {
        const auto homes = Homes();
        layer.PlayerHuds->SetHudPositions(homes, Camera().IsTopView);
        layer.PlayerHuds->ToggleSnapPlayerHuds(true);
    }

    glm::vec2 Screen(glm::vec3 world) {
        return glm::vec2(Camera().CameraWorld->WorldToScreenPoint(world));
    }

    // The screen points of every square a piece can stand on outside the yards.
    std::vector<glm::vec2> SquaresInPlay() {
        std::vector<glm::vec2> squares;
        for (int position = 0; position < core::Board::TOTAL_MOVEMENT_POSITIONS; ++position) {
            squares.push_back(Screen(Board().PositionPoint(position)));
        }
        for (int position = 72; position < 96; ++position) {
            squares.push_back(Screen(Board().PositionPoint(position)));
        }
        return squares;
    }

    gallop::testing::GameSceneHarness harness;
    engine::UiDriver ui;
    engine::ui::Canvas* canvas = nullptr;
    content::GameHud::Layer layer;
};

}  // namespace gallop::game_ui::testing
