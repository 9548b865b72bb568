#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/base/color.h"
#include "engine/render/texture.h"

namespace gallop::content {

// Anti-aliased vector shapes painted into a texture (4x4 samples per pixel), in pixel
// coordinates with the origin at the bottom-left.
class SpritePainter {
  public:
    explicit SpritePainter(engine::Texture& target) : target(target) {}

    void Circle(glm::vec2 centre, float radius, const engine::Color& color);
    void Ring(glm::vec2 centre, float innerRadius, float outerRadius, const engine::Color& color);
    void RoundedRect(glm::vec2 min, glm::vec2 max, float radius, const engine::Color& color);
    // Any simple polygon (even-odd rule).
    void Polygon(const std::vector<glm::vec2>& points, const engine::Color& color);
    // A thick segment with round ends.
    void Line(glm::vec2 from, glm::vec2 to, float width, const engine::Color& color);

  private:
    // `whole(x, y)` tells when pixel (x, y) lies wholly inside, so it needs no samples.
    template <class Inside, class Whole>
    void Fill(glm::vec2 min, glm::vec2 max, const engine::Color& color, Inside inside, Whole whole);
    engine::Texture& target;
};

}  // namespace gallop::content
