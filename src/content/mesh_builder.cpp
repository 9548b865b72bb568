/*
 * Builds simple solids and flat shapes by appending vertices and triangles to one mesh, so several
 * calls add up to one model. Every vertex goes through Add, which stamps it with the current color
 * and returns the index the triangles refer to. Surfaces that meet at a hard edge get vertices of
 * their own, because a vertex holds a single normal. Box, RoundedSlab, Disc and Ring are placed by
 * a centre, while Lathe, Extrude and Billboard work around the origin. Extrude takes its caps from
 * Triangulate, which itself adds nothing to the mesh.
 */
#include "content/mesh_builder.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace gallop::content {
namespace {

// The z part of the 3D cross product: positive when b lies counter-clockwise of a, zero when the
// two are parallel. The area, ear and inside tests below all rest on this sign.
float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. The unit
// square (0,0), (1,0), (1,1), (0,1) sums to 0 + 1 + 1 + 0 = 2, so its area is 1. An empty outline
// gives 0.
float SignedArea(const std::vector<glm::vec2>& outline) {
    float area = 0.0f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        area += Cross(outline[i], outline[(i + 1) % outline.size()]);
    }
    return area * 0.5f;
}

// Expects a, b, c counter-clockwise, so that an inside point lies to the left of all three edges.
// Points on the border count as inside.
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const float d1 = Cross(b - a, p - a);
    const float d2 = Cross(c - b, p - b);
    const float d3 = Cross(a - c, p - c);
    return d1 >= 0.0f && d2 >= 0.0f && d3 >= 0.0f;
}

}  // namespace

std::uint32_t MeshBuilder::Add(const glm::vec3& position, const glm::vec3& normal, glm::vec2 uv) {
    return mesh.AddVertex({position, normal, uv, color});
}

void MeshBuilder::Box(const glm::vec3& center, const glm::vec3& size) {
    const glm::vec3 h = size * 0.5f;
    static constexpr float FACES[6][3] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                          {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const auto& f : FACES) {
        const glm::vec3 n{f[0], f[1], f[2]};
        // Two axes spanning the face, ordered so the winding is counter-clockwise from outside.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(n, u);
        // The products work per component, so n * h moves out by half the size along this axis
        // alone. For size (2, 4, 6) and the +Y face, c is 2 above the centre, du is (1, 0, 0) and
        // dv is (0, 0, -3).
        const glm::vec3 c = center + n * h;
        const glm::vec3 du = u * h;
        const glm::vec3 dv = v * h;
        const auto a = Add(c - du - dv, n, {0, 0});
        const auto b = Add(c + du - dv, n, {1, 0});
        const auto cc = Add(c + du + dv, n, {1, 1});
        const auto d = Add(c - du + dv, n, {0, 1});
        mesh.AddTriangle(a, b, cc);
        mesh.AddTriangle(a, cc, d);
    }
}

// The corners go round the quad in order: a gets uvMin and c, opposite it, uvMax. The normal is
// straight up whatever the corners are, so they should lie at one height; the winding follows the
// caller's order.
void MeshBuilder::FlatQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                           const glm::vec3& d, glm::vec2 uvMin, glm::vec2 uvMax) {
    const glm::vec3 up{0, 1, 0};
    const auto ia = Add(a, up, {uvMin.x, uvMin.y});
    const auto ib = Add(b, up, {uvMax.x, uvMin.y});
    const auto ic = Add(c, up, {uvMax.x, uvMax.y});
    const auto id = Add(d, up, {uvMin.x, uvMax.y});
    mesh.AddTriangle(ia, ib, ic);
    mesh.AddTriangle(ia, ic, id);
}

// Makes the top and the side walls but no underside. Only x and z of the centre are used, since
// the heights come from bottom and top. The corner angles are divided by cornerSegments, so it
// must be at least 1.
void MeshBuilder::RoundedSlab(const glm::vec3& center, glm::vec2 size, float cornerRadius,
                              float bottom, float top, int cornerSegments) {
    const glm::vec2 half = size * 0.5f;
    // A radius above half the shorter side would push the corner centres past the middle and make
    // the outline cross itself.
    const float r = std::min(cornerRadius, std::min(half.x, half.y));
    std::vector<glm::vec2> outline;
    static constexpr float CORNERS[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (int corner = 0; corner < 4; ++corner) {
        // Each corner sweeps a quarter turn around its own centre, both ends included. With size
        // (4, 2), radius 0.5 and 4 segments, the first centre is (1.5, 0.5) and its 5 points run
        // from (2, 0.5) to (1.5, 1); the outline has 20 points.
        const glm::vec2 c{CORNERS[corner][0] * (half.x - r), CORNERS[corner][1] * (half.y - r)};
        for (int s = 0; s <= cornerSegments; ++s) {
            const float angle = glm::half_pi<float>() *
                                (static_cast<float>(corner) +
                                 static_cast<float>(s) / static_cast<float>(cornerSegments));
            outline.push_back(c + r * glm::vec2(std::cos(angle), std::sin(angle)));
        }
    }
    // The outline runs counter-clockwise in (x, z); the top is a fan around the centre.
    const glm::vec3 up{0, 1, 0};
    const auto middle = Add({center.x, top, center.z}, up, {0.5f, 0.5f});
    std::vector<std::uint32_t> rim;
    for (const glm::vec2 p : outline) {
        rim.push_back(Add({center.x + p.x, top, center.z + p.y}, up,
                          {0.5f + p.x / size.x, 0.5f + p.y / size.y}));
    }
    for (std::size_t i = 0; i < rim.size(); ++i) {
        mesh.AddTriangle(middle, rim[i], rim[(i + 1) % rim.size()]);
    }
    // Without height there are no walls to build, and the slab stays a flat sheet at top.
    if (top - bottom <= 0.0f) {
        return;
    }
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 p = outline[i];
        const glm::vec2 q = outline[(i + 1) % outline.size()];
        const glm::vec2 edge = glm::normalize(q - p);
        // A quarter turn of the edge points outward because the outline is counter-clockwise: on
        // the +x side the edge (0, 1) gives (1, 0, 0).
        const glm::vec3 n{edge.y, 0, -edge.x};
        const auto a = Add({center.x + p.x, bottom, center.z + p.y}, n);
        const auto b = Add({center.x + q.x, bottom, center.z + q.y}, n);
        const auto c = Add({center.x + q.x, top, center.z + q.y}, n);
        const auto d = Add({center.x + p.x, top, center.z + p.y}, n);
        mesh.AddTriangle(a, c, b);
        mesh.AddTriangle(a, d, c);
    }
}

// A fan around a middle vertex. The last rim vertex joins the first by the modulo, and the texture
// is laid flat over the disc, so angle 0 maps to (1, 0.5).
void MeshBuilder::Disc(const glm::vec3& center, float radius, int segments) {
    const glm::vec3 up{0, 1, 0};
    const auto middle = Add(center, up, {0.5f, 0.5f});
    std::vector<std::uint32_t> rim;
    for (int s = 0; s < segments; ++s) {
        const float angle =
            glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        const glm::vec2 dir{std::cos(angle), std::sin(angle)};
        rim.push_back(Add(center + radius * glm::vec3(dir.x, 0, dir.y), up,
                          {0.5f + 0.5f * dir.x, 0.5f + 0.5f * dir.y}));
    }
    for (std::size_t i = 0; i < rim.size(); ++i) {
        mesh.AddTriangle(middle, rim[i], rim[(i + 1) % rim.size()]);
    }
}

void MeshBuilder::Ring(const glm::vec3& center, float innerRadius, float outerRadius,
                       int segments) {
    const glm::vec3 up{0, 1, 0};
    std::vector<std::uint32_t> inner;
    std::vector<std::uint32_t> outer;
    for (int s = 0; s < segments; ++s) {
        const float angle =
            glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        const glm::vec3 dir{std::cos(angle), 0, std::sin(angle)};
        inner.push_back(Add(center + innerRadius * dir, up));
        outer.push_back(Add(center + outerRadius * dir, up));
    }
    // Each step joins two neighbouring spokes with two triangles, the last step wrapping to the
    // first spoke. The inner radius has to be the smaller one, or the triangles turn over.
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const std::size_t j = (i + 1) % inner.size();
        mesh.AddTriangle(inner[i], outer[j], outer[i]);
        mesh.AddTriangle(inner[i], inner[j], outer[j]);
    }
}

// Turns a profile of (radius, height) points around the y axis. The profile's direction decides
// which side is out: going up, the tangent (0, 1) gives the outward (1, 0), and going down gives
// an inner wall. Both segments and the profile's step count are divisors, so segments must be
// positive.
void MeshBuilder::Lathe(const std::vector<glm::vec2>& profile, int segments) {
    if (profile.size() < 2) {
        return;
    }
    // Smooth normals from the profile's tangent; rings share the seam's position but not its
    // texture coordinate.
    std::vector<std::vector<std::uint32_t>> rings;
    for (std::size_t i = 0; i < profile.size(); ++i) {
        // An inner point takes the direction between its two neighbours, and an end point that of
        // its only segment.
        const glm::vec2 before = profile[i == 0 ? 0 : i - 1];
        const glm::vec2 after = profile[i + 1 < profile.size() ? i + 1 : i];
        glm::vec2 tangent = after - before;
        // Coinciding neighbours give no direction and could not be normalized, so the normal falls
        // back to pointing straight out from the axis.
        if (glm::length(tangent) <= 0.0f) {
            tangent = {0, 1};
        }
        tangent = glm::normalize(tangent);
        const glm::vec2 outward{tangent.y, -tangent.x};
        std::vector<std::uint32_t> ring;
        // One vertex more than segments, because the seam needs both u = 0 and u = 1. Three
        // profile points with 8 segments make 27 vertices and 32 triangles.
        for (int s = 0; s <= segments; ++s) {
            const float angle =
                glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 dir{std::cos(angle), 0, std::sin(angle)};
            const glm::vec3 normal = glm::normalize(dir * outward.x + glm::vec3(0, outward.y, 0));
            ring.push_back(Add(dir * profile[i].x + glm::vec3(0, profile[i].y, 0), normal,
                               {static_cast<float>(s) / static_cast<float>(segments),
                                static_cast<float>(i) / static_cast<float>(profile.size() - 1)}));
        }
        rings.push_back(std::move(ring));
    }
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
        for (int s = 0; s < segments; ++s) {
            const auto k = static_cast<std::size_t>(s);
            const auto a = rings[i][k];
            const auto b = rings[i][k + 1];
            const auto c = rings[i + 1][k + 1];
            const auto d = rings[i + 1][k];
            mesh.AddTriangle(a, c, b);
            mesh.AddTriangle(a, d, c);
        }
    }
}

// Returns indices into outline, three per triangle and counter-clockwise whichever way the outline
// runs. A convex pentagon given counter-clockwise yields (4,0,1), (4,1,2) and (2,3,4).
std::vector<std::uint32_t> MeshBuilder::Triangulate(const std::vector<glm::vec2>& outline) {
    std::vector<std::uint32_t> triangles;
    if (outline.size() < 3) {
        return triangles;
    }
    std::vector<std::uint32_t> remaining;
    for (std::uint32_t i = 0; i < outline.size(); ++i) {
        remaining.push_back(i);
    }
    if (SignedArea(outline) < 0.0f) {
        std::reverse(remaining.begin(), remaining.end());
    }
    // Ear clipping: cut off a convex corner whose triangle holds no other vertex. A simple
    // polygon always has one; the guard stops on a self-intersecting outline.
    std::size_t guard = remaining.size() * remaining.size();
    std::size_t i = 0;
    while (remaining.size() > 3 && guard-- > 0) {
        const std::size_t n = remaining.size();
        const auto ia = remaining[(i + n - 1) % n];
        const auto ib = remaining[i % n];
        const auto ic = remaining[(i + 1) % n];
        const glm::vec2 a = outline[ia];
        const glm::vec2 b = outline[ib];
        const glm::vec2 c = outline[ic];
        // Strictly positive, so inward and straight corners are passed over: (0,0), (1,0), (2,0)
        // gives 0.
        bool ear = Cross(b - a, c - b) > 0.0f;
        for (std::size_t k = 0; ear && k < n; ++k) {
            const auto other = remaining[k];
            if (other != ia && other != ib && other != ic && InTriangle(outline[other], a, b, c)) {
                ear = false;
            }
        }
        if (ear) {
            triangles.insert(triangles.end(), {ia, ib, ic});
            // Only the corner's tip leaves the list; its neighbours stay and become adjacent. i is
            // kept and wraps by the new count.
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i % n));
        } else {
            ++i;
        }
    }
    // If the guard ran out, more than three indices remain and the caller gets only the triangles
    // cut so far.
    if (remaining.size() == 3) {
        triangles.insert(triangles.end(), {remaining[0], remaining[1], remaining[2]});
    }
    return triangles;
}

// Stretches an outline in the xy plane along z, half the depth to each side of 0. With no cap
// triangles it adds nothing at all.
void MeshBuilder::Extrude(const std::vector<glm::vec2>& outline, float depth) {
    const std::vector<std::uint32_t> cap = Triangulate(outline);
    if (cap.empty()) {
        return;
    }
    const bool counterClockwise = SignedArea(outline) > 0.0f;
    const float half = depth * 0.5f;
    for (const float side : {-1.0f, 1.0f}) {
        // The cap indices count from the outline's first point, so they are shifted by the
        // vertices already in the mesh. Nothing else may be added between this line and the cap's
        // vertices.
        const auto base = static_cast<std::uint32_t>(mesh.Vertices().size());
        for (const glm::vec2 p : outline) {
            Add({p.x, p.y, side * half}, {0, 0, side}, p);
        }
        for (std::size_t t = 0; t < cap.size(); t += 3) {
            if (side > 0.0f) {
                mesh.AddTriangle(base + cap[t], base + cap[t + 2], base + cap[t + 1]);
            } else {
                mesh.AddTriangle(base + cap[t], base + cap[t + 1], base + cap[t + 2]);
            }
        }
    }
    for (std::size_t i = 0; i < outline.size(); ++i) {
        glm::vec2 p = outline[i];
        glm::vec2 q = outline[(i + 1) % outline.size()];
        // Swapping the ends makes the walls of a clockwise outline run counter-clockwise too,
        // which the normal below needs: the edge (1, 0) along the bottom gives (0, -1, 0), away
        // from the shape.
        if (!counterClockwise) {
            std::swap(p, q);
        }
        const glm::vec2 edge = q - p;
        // A repeated point has no direction to normalize, so it gets no wall.
        if (glm::length(edge) <= 0.0f) {
            continue;
        }
        const glm::vec2 e = glm::normalize(edge);
        const glm::vec3 n{e.y, -e.x, 0};
        const auto a = Add({p.x, p.y, -half}, n);
        const auto b = Add({q.x, q.y, -half}, n);
        const auto c = Add({q.x, q.y, half}, n);
        const auto d = Add({p.x, p.y, half}, n);
        mesh.AddTriangle(a, b, c);
        mesh.AddTriangle(a, c, d);
    }
}

// An upright quad around the origin that faces -z. The order a, c, b winds it to that side as
// well: with h = (1, 1), (2, 2, 0) x (2, 0, 0) is (0, 0, -4).
void MeshBuilder::Billboard(glm::vec2 size) {
    const glm::vec3 n{0, 0, -1};
    const glm::vec2 h = size * 0.5f;
    const auto a = Add({-h.x, -h.y, 0}, n, {0, 0});
    const auto b = Add({h.x, -h.y, 0}, n, {1, 0});
    const auto c = Add({h.x, h.y, 0}, n, {1, 1});
    const auto d = Add({-h.x, h.y, 0}, n, {0, 1});
    mesh.AddTriangle(a, c, b);
    mesh.AddTriangle(a, d, c);
}

}  // namespace gallop::content
