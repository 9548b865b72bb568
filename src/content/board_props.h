#pragma once

namespace gallop::engine {
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine

namespace gallop::content {

// The board's smaller props, as templates:
//   "Board/TurnMarker"       a flat white arrow in a ring, pointing along its forward (+Z)
//   "Board/HighlightMove"    a flat disc marking a passed or landing square (its material's
//                            alpha is the marker's opacity)
//   "Board/HighlightKick"    a translucent red target ring (authored alpha 0.7)
//   "Effects/MoveEffect"     a puff of dust from a hop
//   "Effects/ActivateEffect" a fountain of golden sparks when a piece enters the track
//   "Effects/KickEffect"     a burst of red and orange sparks
//   "Effects/FinishLight"    a warm additive glow and light shaft with rising sparkles
class BoardProps {
  public:
    static constexpr const char* TURN_MARKER = "Board/TurnMarker";
    static constexpr const char* HIGHLIGHT_MOVE = "Board/HighlightMove";
    static constexpr const char* HIGHLIGHT_KICK = "Board/HighlightKick";
    static constexpr const char* MOVE_EFFECT = "Effects/MoveEffect";
    static constexpr const char* ACTIVATE_EFFECT = "Effects/ActivateEffect";
    static constexpr const char* KICK_EFFECT = "Effects/KickEffect";
    static constexpr const char* FINISH_LIGHT = "Effects/FinishLight";
    static constexpr float KICK_ALPHA = 0.7f;

    // The builders of the templates above (ContentManifest registers them at their paths).
    static void BuildTurnMarker(engine::SceneObject& root);
    static void BuildHighlightMove(engine::SceneObject& root);
    static void BuildHighlightKick(engine::SceneObject& root);
    static void BuildMoveEffect(engine::SceneObject& root);
    static void BuildActivateEffect(engine::SceneObject& root);
    static void BuildKickEffect(engine::SceneObject& root);
    static void BuildFinishLight(engine::SceneObject& root);
};

}  // namespace gallop::content
