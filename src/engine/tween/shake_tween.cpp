/*
 * Moves a transform along a zigzag of offsets around its starting position. Startup records that
 * position and draws the offsets from the seeded generator; Apply only interpolates between them,
 * so the frame rate does not change the path.
 */
#include "engine/tween/shake_tween.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/transform.h"

namespace gallop::engine::inline tween {

ShakeTween::ShakeTween(Transform& transform, float duration, glm::vec3 strength, int vibrato,
                       float randomness, bool fadeOut, std::uint32_t seed)
    : Tween(duration),
      transform(transform),
      strength(strength),
      vibrato(std::max(vibrato, 1)),
      randomness(std::clamp(randomness, 0.0f, 180.0f)),
      fadeOut(fadeOut),
      random(seed) {
    // Keeps the direction changes evenly spaced; the base default would crowd them towards the
    // beginning.
    SetEase(Ease::LINEAR);
}

void ShakeTween::Startup() {
    origin = transform.LocalPosition();
    const int count =
        std::max(2, static_cast<int>(std::round(static_cast<float>(vibrato) * Duration())));
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    points.clear();
    glm::vec3 direction(unit(random), unit(random), unit(random));
    if (glm::length(direction) < 1e-4f) {
        // Normalising a vector of almost no length would give unusable values.
        direction = {1.0f, 0.0f, 0.0f};
    }
    direction = glm::normalize(direction);
    // With 5 points the fade factors are 1, 0.75, 0.5 and 0.25.
    for (int i = 0; i < count - 1; ++i) {
        const float fade =
            fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count - 1) : 1.0f;
        points.push_back(direction * strength * fade);
        // Next direction: roughly opposite, turned by up to `randomness` degrees.
        const float yaw = glm::radians(unit(random) * randomness);
        const float pitch = glm::radians(unit(random) * randomness);
        const glm::quat turn =
            glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitch, glm::vec3(1, 0, 0));
        direction = glm::normalize(turn * -direction);
    }
    points.emplace_back(0.0f);
}

void ShakeTween::Apply(float eased, int) {
    if (points.empty()) {
        return;
    }
    // Piecewise linear from the origin through the points; ends exactly at the origin.
    const float scaled = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(points.size());
    // At full progress scaled equals the number of points, hence the cap. With 5 points, progress
    // 0.5 gives 2.5: halfway from points[1] to points[2].
    const std::size_t index = std::min(static_cast<std::size_t>(scaled), points.size() - 1);
    const float within = scaled - static_cast<float>(index);
    const glm::vec3 previous = index == 0 ? glm::vec3(0.0f) : points[index - 1];
    const glm::vec3 offset =
        eased >= 1.0f ? glm::vec3(0.0f) : previous + (points[index] - previous) * within;
    // Added to the recorded origin, not the current position, so offsets do not pile up.
    transform.SetLocalPosition(origin + offset);
}

}  // namespace gallop::engine::tween
