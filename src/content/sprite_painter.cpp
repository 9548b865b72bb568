#include "content/sprite_painter.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace gallop::content {
namespace {

using Cover = SpritePainter::Cover;

// Every point of a pixel lies within half its diagonal of the pixel's centre, so a shape whose
// distance to the centre is known tells the whole pixel from that: a distance function moves
// by at most as much as the point does. A little is added against rounding.
constexpr float HALF_DIAGONAL = 0.7072f;

// The distance from p to the segment a-b.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 d = b - a;
    const float length2 = glm::dot(d, d);
    const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, d) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + d * t));
}

// The nearest and farthest distances from `centre` to the pixel square at (x, y).
glm::vec2 PixelDistances(glm::vec2 centre, float x, float y) {
    const float nearX = std::max({0.0f, x - centre.x, centre.x - (x + 1.0f)});
    const float nearY = std::max({0.0f, y - centre.y, centre.y - (y + 1.0f)});
    const float farX = std::max(std::abs(x - centre.x), std::abs(x + 1.0f - centre.x));
    const float farY = std::max(std::abs(y - centre.y), std::abs(y + 1.0f - centre.y));
    return {std::sqrt(nearX * nearX + nearY * nearY), std::sqrt(farX * farX + farY * farY)};
}

}  // namespace

template <class Inside, class Covers>
void SpritePainter::Fill(glm::vec2 min, glm::vec2 max, const engine::Color& color, Inside inside,
                         Covers cover) {
    constexpr int GRID = 4;
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y)));
    const int x1 = std::min(target.Width() - 1, static_cast<int>(std::ceil(max.x)));
    const int y1 = std::min(target.Height() - 1, static_cast<int>(std::ceil(max.y)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Pixels wholly inside or outside the shape need no samples (most of a large one).
            const Cover covered = cover(static_cast<float>(x), static_cast<float>(y));
            if (covered == Cover::NONE) {
                continue;
            }
            if (covered == Cover::WHOLE) {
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

std::shared_ptr<engine::Texture> SpritePainter::Canvas(int width, int height) {
    return std::make_shared<engine::Texture>(width, height, CLEAR);
}

void SpritePainter::Circle(glm::vec2 centre, float radius, const engine::Color& color) {
    Fill(
        centre - radius, centre + radius, color,
        [=](glm::vec2 p) { return glm::length(p - centre) <= radius; },
        [=](float x, float y) {
            // Outside when its nearest point is, inside when its farthest corner is.
            const glm::vec2 distances = PixelDistances(centre, x, y);
            if (distances.x > radius) {
                return Cover::NONE;
            }
            return distances.y <= radius ? Cover::WHOLE : Cover::SAMPLE;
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
        [=](float x, float y) {
            // The pixel's distances from the centre form one interval.
            const glm::vec2 distances = PixelDistances(centre, x, y);
            if (distances.x > outerRadius || distances.y < innerRadius) {
                return Cover::NONE;
            }
            return Cover::SAMPLE;
        });
}

void SpritePainter::RoundedRect(glm::vec2 min, glm::vec2 max, float radius,
                                const engine::Color& color) {
    const auto inside = [=](glm::vec2 p) {
        const glm::vec2 inner = glm::clamp(p, min + radius, max - radius);
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y &&
               glm::length(p - inner) <= radius;
    };
    // When the corners fit, the shape is every point within `radius` of the inner rectangle:
    // most pixels lie in the cross of its two straight bands or beyond a corner, which a few
    // comparisons tell. (A larger radius makes another shape, measured at the corners.)
    const bool cross =
        radius >= 0.0f && 2.0f * radius <= max.x - min.x && 2.0f * radius <= max.y - min.y;
    const glm::vec2 innerMin = min + radius;
    const glm::vec2 innerMax = max - radius;
    Fill(min, max, color, inside, [&](float x, float y) {
        if (x >= max.x || x + 1.0f <= min.x || y >= max.y || y + 1.0f <= min.y) {
            return Cover::NONE;
        }
        if (cross) {
            const bool inWideBand =
                x >= min.x && x + 1.0f <= max.x && y >= innerMin.y && y + 1.0f <= innerMax.y;
            const bool inTallBand =
                x >= innerMin.x && x + 1.0f <= innerMax.x && y >= min.y && y + 1.0f <= max.y;
            if (inWideBand || inTallBand) {
                return Cover::WHOLE;
            }
            const float gapX = std::max({0.0f, innerMin.x - (x + 1.0f), x - innerMax.x});
            const float gapY = std::max({0.0f, innerMin.y - (y + 1.0f), y - innerMax.y});
            if (gapX * gapX + gapY * gapY > radius * radius * 1.0001f + 0.0001f) {
                return Cover::NONE;
            }
        }
        // Convex: a pixel whose four corners are inside is wholly inside.
        return inside({x, y}) && inside({x + 1.0f, y}) && inside({x, y + 1.0f}) &&
                       inside({x + 1.0f, y + 1.0f})
                   ? Cover::WHOLE
                   : Cover::SAMPLE;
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
    const auto inside = [&](glm::vec2 p) {
        bool in = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const glm::vec2 a = points[i];
            const glm::vec2 b = points[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                in = !in;
            }
        }
        return in;
    };
    Fill(min, max, color, inside, [&](float x, float y) {
        // A pixel that no edge comes near lies wholly on the side its centre does.
        const glm::vec2 centre{x + 0.5f, y + 0.5f};
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            if (SegmentDistance(centre, points[i], points[j]) <= HALF_DIAGONAL) {
                return Cover::SAMPLE;
            }
        }
        return inside(centre) ? Cover::WHOLE : Cover::NONE;
    });
}

void SpritePainter::Line(glm::vec2 from, glm::vec2 to, float width, const engine::Color& color) {
    const float r = width * 0.5f;
    Fill(
        glm::min(from, to) - r, glm::max(from, to) + r, color,
        [=](glm::vec2 p) { return SegmentDistance(p, from, to) <= r; },
        [=](float x, float y) {
            const float d = SegmentDistance({x + 0.5f, y + 0.5f}, from, to);
            if (d > r + HALF_DIAGONAL) {
                return Cover::NONE;
            }
            return d + HALF_DIAGONAL <= r ? Cover::WHOLE : Cover::SAMPLE;
        });
}

}  // namespace gallop::content
