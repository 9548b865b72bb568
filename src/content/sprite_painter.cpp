#include "content/sprite_painter.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace gallop::content {
namespace {

// For shapes that are not convex: every pixel is sampled.
constexpr auto NEVER_WHOLE = [](float, float) { return false; };

}  // namespace

template <class Inside, class Whole>
void SpritePainter::Fill(glm::vec2 min, glm::vec2 max, const engine::Color& color, Inside inside,
                         Whole whole) {
    constexpr int GRID = 4;
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y)));
    const int x1 = std::min(target.Width() - 1, static_cast<int>(std::ceil(max.x)));
    const int y1 = std::min(target.Height() - 1, static_cast<int>(std::ceil(max.y)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Pixels wholly inside the shape need no samples (most of a large shape).
            if (whole(static_cast<float>(x), static_cast<float>(y))) {
                target.BlendPixel(x, y, color, 1.0f);
                continue;
            }
            int hits = 0;
            for (int sy = 0; sy < GRID; ++sy) {
                for (int sx = 0; sx < GRID; ++sx) {
                    const glm::vec2 p{
                        static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / GRID,
                        static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / GRID};
                    hits += inside(p) ? 1 : 0;
                }
            }
            if (hits > 0) {
                target.BlendPixel(x, y, color, static_cast<float>(hits) / (GRID * GRID));
            }
        }
    }
}

void SpritePainter::Circle(glm::vec2 centre, float radius, const engine::Color& color) {
    Fill(
        centre - radius, centre + radius, color,
        [=](glm::vec2 p) { return glm::length(p - centre) <= radius; },
        [=](float x, float y) {
            // The pixel's farthest corner from the centre is inside.
            const float dx = std::max(std::abs(x - centre.x), std::abs(x + 1.0f - centre.x));
            const float dy = std::max(std::abs(y - centre.y), std::abs(y + 1.0f - centre.y));
            return dx * dx + dy * dy <= radius * radius;
        });
}

void SpritePainter::Ring(glm::vec2 centre, float innerRadius, float outerRadius,
                         const engine::Color& color) {
    Fill(
        centre - outerRadius, centre + outerRadius, color,
        [=](glm::vec2 p) {
            const float d = glm::length(p - centre);
            return d <= outerRadius && d >= innerRadius;
        },
        NEVER_WHOLE);
}

void SpritePainter::RoundedRect(glm::vec2 min, glm::vec2 max, float radius,
                                const engine::Color& color) {
    const auto inside = [=](glm::vec2 p) {
        const glm::vec2 inner = glm::clamp(p, min + radius, max - radius);
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y &&
               glm::length(p - inner) <= radius;
    };
    // Convex: a pixel whose four corners are inside is wholly inside.
    Fill(min, max, color, inside, [&](float x, float y) {
        return inside({x, y}) && inside({x + 1.0f, y}) && inside({x, y + 1.0f}) &&
               inside({x + 1.0f, y + 1.0f});
    });
}

void SpritePainter::Polygon(const std::vector<glm::vec2>& points, const engine::Color& color) {
    if (points.size() < 3) {
        return;
    }
    glm::vec2 min = points[0];
    glm::vec2 max = points[0];
    for (const glm::vec2 p : points) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    Fill(
        min, max, color,
        [&](glm::vec2 p) {
            bool inside = false;
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const glm::vec2 a = points[i];
                const glm::vec2 b = points[j];
                if ((a.y > p.y) != (b.y > p.y) &&
                    p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                    inside = !inside;
                }
            }
            return inside;
        },
        NEVER_WHOLE);
}

void SpritePainter::Line(glm::vec2 from, glm::vec2 to, float width, const engine::Color& color) {
    const float r = width * 0.5f;
    Fill(
        glm::min(from, to) - r, glm::max(from, to) + r, color,
        [=](glm::vec2 p) {
            const glm::vec2 d = to - from;
            const float length2 = glm::dot(d, d);
            const float t =
                length2 > 0.0f ? std::clamp(glm::dot(p - from, d) / length2, 0.0f, 1.0f) : 0.0f;
            return glm::length(p - (from + d * t)) <= r;
        },
        NEVER_WHOLE);
}

}  // namespace gallop::content
