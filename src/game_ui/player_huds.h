#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <string>
#include <string_view>

#include "core/team_enum.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_handle.h"

namespace gallop::engine {
inline namespace scene {
class Camera;
}
}  // namespace gallop::engine
namespace gallop::engine::ui {
class Canvas;
class CanvasGroup;
}  // namespace gallop::engine::ui
namespace gallop::match {
struct PlayerData;
}

namespace gallop::game_ui {

class PlayerHud;

// The player cards of the game screen, one per joined seat, each floating by its team's yard.
// The card of the team on turn glows; the card of the team that threw last shows the dice.
class PlayerHuds : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "PlayerHuds";
    static constexpr int SEAT_COUNT = 4;
    static constexpr float HIDE_SECONDS = 1.0f;
    // The cue texts (terms) shown on a card.
    static constexpr const char* CUE_NO_MOVE_TERM = "hud_cue_no_move";
    static constexpr const char* CUE_THROW_AGAIN_TERM = "hud_cue_throw_again";

    // Set by the scene.
    engine::Ref<engine::Camera> CameraWorld;
    engine::Ref<engine::ui::Canvas> RenderCanvas;
    engine::Ref<engine::ui::CanvasGroup> CanvasGroup;
    std::string hudTemplate;
    // World offsets (x, z) from a yard's centre, by the corner of the screen the yard is in
    // (named after the team in that corner of an unturned board).
    glm::vec2 RedHudMargin{0.0f}, BlueHudMargin{0.0f}, YellowHudMargin{0.0f}, GreenHudMargin{0.0f};

    // A card for every joined seat of the session's four, none for an empty one.
    void InitPlayerHUDs(std::span<const match::PlayerData> dataPlayers);
    // The yards' centres of red, blue, yellow and green, in that order.
    void SetHudPositions(std::span<const glm::vec3> teamHomePositions, bool topView);
    void ToggleSnapPlayerHuds(bool snap);
    void ShowCurrentTurn(core::TeamEnum team);
    void ShowDiceResult(core::TeamEnum team, int dice1, int dice2);
    void HideDiceResult();
    void Hide();
    void DestroyItem(core::TeamEnum team);
    PlayerHud* GetItem(core::TeamEnum team) const;
    std::array<PlayerHud*, SEAT_COUNT> Items() const;
    // The short cues on the card of the team that just threw: its throw gave no move, or it
    // throws again.
    void ShowNoMoveCue(core::TeamEnum team);
    void ShowThrowAgainCue(core::TeamEnum team);
    // The card of a player whose connection dropped shows it is reconnecting, until it is back.
    void SetReconnecting(core::TeamEnum team, bool reconnecting);

    core::TeamEnum FocusTurn = core::TeamEnum::UNKNOWN;
    core::TeamEnum ShowDice = core::TeamEnum::UNKNOWN;

    // The world offset of a yard's card for the corner its centre lies in.
    glm::vec2 MarginFor(glm::vec3 homePosition, bool topView) const;

  private:
    std::array<engine::Ref<PlayerHud>, SEAT_COUNT> huds;
    engine::TweenHandle hideTween;
};

}  // namespace gallop::game_ui
