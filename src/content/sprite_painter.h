#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/base/color.h"
#include "engine/render/texture.h"

namespace gallop::content {

// Anti-aliased vector shapes painted into a texture (4x4 samples per pixel), in pixel
// coordinates with the origin at the bottom-left.
class SpritePainter {
  public:
    // What a painted sprite starts from: white at no opacity, so anti-aliased edges fade to the
    // paint's own colour rather than darken.
    static constexpr engine::Color CLEAR{1, 1, 1, 0};
    static constexpr engine::Color WHITE{1, 1, 1, 1};
    // The dark ink of faces, marks and outlines on the painted sprites.
    static constexpr engine::Color INK{0.16f, 0.14f, 0.2f, 1};
    // A clear texture of the given size to paint into.
    static std::shared_ptr<engine::Texture> Canvas(int width, int height);

    explicit SpritePainter(engine::Texture& target) : target(target) {}

    void Circle(glm::vec2 centre, float radius, const engine::Color& color);
    void Ring(glm::vec2 centre, float innerRadius, float outerRadius, const engine::Color& color);
    void RoundedRect(glm::vec2 min, glm::vec2 max, float radius, const engine::Color& color);
    // Any simple polygon (even-odd rule).
    void Polygon(const std::vector<glm::vec2>& points, const engine::Color& color);
    // A thick segment with round ends.
    void Line(glm::vec2 from, glm::vec2 to, float width, const engine::Color& color);

    // How much of a pixel a shape covers, where that can be told without sampling it.
    enum class Cover { NONE, WHOLE, SAMPLE };

  private:
    // `cover(x, y)` tells when pixel (x, y) lies wholly inside or wholly outside the shape, so
    // it needs no samples; `inside(p)` is sampled for the rest.
    template <class Inside, class Covers>
    void Fill(glm::vec2 min, glm::vec2 max, const engine::Color& color, Inside inside,
              Covers cover);
    engine::Texture& target;
};

}  // namespace gallop::content
