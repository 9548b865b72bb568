#pragma once

#include <glm/vec2.hpp>
#include <random>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine::ui {
class RectTransform;
}

namespace gallop::game_ui {

// Confetti over the finish screen: paper bits in the given colours that flutter down across
// the object's rectangle (which fills the screen), spinning and swaying. It starts whenever
// the object becomes active and rains for `duration` seconds; the bits in the air then fall
// out. Real time, so it rains the same under any time scale.
class ConfettiFx : public engine::Component {
  public:
    int count = 90;
    float duration = 6.0f;
    // Fall speed range, UI units per second.
    float minSpeed = 260.0f;
    float maxSpeed = 520.0f;
    glm::vec2 pieceSize{18.0f, 30.0f};
    std::vector<engine::Color> colors{{1, 1, 1, 1}};

    // Pieces on screen now.
    int ActivePieces() const;
    bool IsRaining() const { return pending || elapsed < duration; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    struct Piece {
        engine::Ref<engine::ui::RectTransform> rect;
        glm::vec2 position{0.0f};
        float speed = 0.0f;
        float spin = 0.0f;  // degrees per second
        float swayPhase = 0.0f;
        float angle = 0.0f;
        bool falling = false;
    };
    void Spawn(float height);
    void Launch(Piece& piece, float height, bool spread);
    void Clear();

    std::vector<Piece> pieces;
    std::mt19937 random{20260};
    float elapsed = 0.0f;
    bool pending = false;
};

}  // namespace gallop::game_ui
