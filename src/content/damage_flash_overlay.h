#pragma once

namespace gallop::engine {
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine
namespace gallop::game_ui {
class DamageScreenFX;
}

namespace gallop::content {

// The red wash over the whole game screen that flashes when a local player's piece is kicked
// ("DamageScreenFX" under the given UI parent): translucent enough to keep the board in
// sight, and never in the way of a tap.
class DamageFlashOverlay {
  public:
    static constexpr const char* NAME = "DamageScreenFX";
    static game_ui::DamageScreenFX& Build(engine::SceneObject& parent);
};

}  // namespace gallop::content
