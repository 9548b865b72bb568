#pragma once

#include <random>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/tween/tween.h"

namespace gallop::engine::inline scene {
class Transform;
}

namespace gallop::engine::inline tween {

// Shakes a transform's local position around where it was when the shake started, and puts
// it back there at the end. `vibrato` is the number of direction changes per second,
// `randomness` (0..180 degrees) how far each new direction may turn from the opposite of
// the last, and with fade out the amplitude falls to 0 over the duration.
class ShakeTween final : public Tween {
  public:
    ShakeTween(Transform& transform, float duration, glm::vec3 strength, int vibrato,
               float randomness, bool fadeOut, std::uint32_t seed);

    glm::vec3 Origin() const { return origin; }

  protected:
    void Startup() override;
    void Apply(float eased, int run) override;

  private:
    Transform& transform;
    glm::vec3 strength;
    int vibrato;
    float randomness;
    bool fadeOut;
    std::mt19937 random;
    glm::vec3 origin{0.0f};
    std::vector<glm::vec3> points;  // offsets at evenly spaced times; the last is 0
};

}  // namespace gallop::engine::tween
