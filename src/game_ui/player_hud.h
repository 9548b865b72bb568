#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/routine/routine.h"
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
class Image;
class RectTransform;
class Text;
}  // namespace gallop::engine::ui
namespace gallop::framework {
struct UISprites;
}
namespace gallop::match {
struct PlayerData;
}

namespace gallop::game_ui {

// One player's card on the game screen: name, avatar and team colours, a glow while the team
// is on turn, the last throw, and a short cue ("no move", "throw again"). It follows a world
// point (its team's yard) through the world camera, clamped so the whole card stays inside
// the screen's safe area.
class PlayerHud : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "PlayerHud";
    static constexpr float TRACK_INTERVAL = 0.016f;
    static constexpr float FOCUS_SECONDS = 0.25f;
    // How long a cue stays, and how long it takes to fade in and out.
    static constexpr float CUE_SECONDS = 1.5f;
    static constexpr float CUE_FADE_SECONDS = 0.15f;
    static constexpr const char* RECONNECTING_TERM = "label_reconnecting";
    // Room kept between a card and the screen's (safe) edges, in canvas units.
    static constexpr float EDGE_PADDING = 16.0f;
    // Chat bubbles appear away from the board: above a card near the top of the screen, below
    // one near the bottom, else beside it toward the nearer side edge; where the screen's
    // edges leave no room, toward the screen's middle: sideways on a tall screen (between the
    // cards above and below the board), up or down on a wide one (beside the board). Half the
    // bubble's size, and the gap to the card.
    static constexpr float BUBBLE_HALF_WIDTH = 150.0f;
    static constexpr float BUBBLE_HALF_HEIGHT = 52.0f;
    static constexpr float BUBBLE_GAP = 12.0f;

    // Set by the template.
    std::shared_ptr<const framework::UISprites> UISprites;
    engine::Ref<engine::ui::Image> ImgBackgroundColor, ImgBackGlow, ImgBottomFade, ImgFrameName,
        ImgAvatar;
    engine::Ref<engine::ui::CanvasGroup> TurnFocus;
    engine::Ref<engine::ui::Text> TxtName;
    engine::Ref<engine::ui::CanvasGroup> DiceResult;
    engine::Ref<engine::ui::Image> ImgDice1, ImgDice2;
    engine::Ref<engine::ui::RectTransform> ChatBubbleAnchored;
    engine::Ref<engine::ui::CanvasGroup> Cue;
    engine::Ref<engine::ui::Text> TxtCue;
    // Over the whole card while the player's connection is down: the card dims and says so.
    engine::Ref<engine::ui::CanvasGroup> Reconnecting;
    engine::Ref<engine::ui::Text> TxtReconnecting;

    bool LocalPlayer = false;

    // The world camera, the render canvas and the rectangle the card is placed in (its
    // parent, whose origin is the canvas's centre).
    void InitComponents(engine::Camera* camera, engine::ui::Canvas* canvas,
                        engine::ui::RectTransform* parentRectTrans);
    void SetPlayerData(const match::PlayerData& playerData);
    void SetSnapWorldPosition(glm::vec3 targetWorldPos);
    void ToggleSnapToWorldPosition(bool snap);
    void ShowDiceResult(int dice1, int dice2);
    void HideDiceResult();
    void CurrentTurnFocus();
    void CurrentTurnUnfocus();
    // Shows the text on the card for CUE_SECONDS; a new cue replaces the one showing.
    void ShowCue(const std::string& text);
    // The player's connection dropped (the referee plays the seat meanwhile) or is back.
    void SetReconnecting(bool reconnecting);
    bool IsReconnecting() const { return reconnectingShown; }

    engine::ui::RectTransform* GetRectTransform() const { return rectTransform.Get(); }
    glm::vec3 SnappedWorldPosition() const { return snappedWorldPosition; }
    bool IsTracking() const { return trackingRoutine.has_value(); }
    // Maximum y, maximum x, minimum y, minimum x of the anchored position, in the parent's units.
    glm::vec4 PositionMargin() const { return positionMargin; }
    // One step of the follow: the snapped point's place on the canvas, clamped; the chat
    // bubbles' anchor moves to the side facing the screen's middle.
    void SnapToWorldPosition();

  protected:
    void Awake() override;

  private:
    static engine::Routine Track(PlayerHud* self);
    void FadeFocus(float to);
    // The limits of the anchored position: the canvas, and inside it the safe area.
    void UpdateLimits();
    void PlaceChatBubbleAnchor();

    engine::Ref<engine::ui::RectTransform> rectTransform;
    float width = 0.0f;
    float height = 0.0f;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::ui::Canvas> uiCanvas;
    engine::Ref<engine::ui::RectTransform> parentRectTrans;
    engine::Ref<engine::ui::RectTransform> CanvasRect;
    glm::vec3 snappedWorldPosition{0.0f};
    glm::vec4 positionMargin{0.0f};
    std::optional<engine::RoutineId> trackingRoutine;
    engine::TweenHandle focusTween;
    engine::TweenHandle cueTween;
    bool reconnectingShown = false;
};

}  // namespace gallop::game_ui
