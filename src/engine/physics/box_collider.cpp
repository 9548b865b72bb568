/*
 * Places a box in world space from its object's transform and intersects rays with it. Raycast
 * works along the box's own axes, narrowing the stretch of ray that lies between each pair of
 * opposite faces.
 */
#include "engine/physics/box_collider.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/scene/scene_object.h"

namespace gallop::engine::inline physics {

void BoxCollider::SetSize(const glm::vec3& value) {
    size = glm::abs(value);
}

BoxCollider::Oriented BoxCollider::WorldBox() const {
    const Transform& t = GetTransform();
    const glm::quat rotation = t.Rotation();
    Oriented box;
    box.center = t.TransformPoint(Center());
    box.axes = {rotation * glm::vec3(1, 0, 0), rotation * glm::vec3(0, 1, 0),
                rotation * glm::vec3(0, 0, 1)};
    // A size of 2 under a scale of 3 gives a half extent of 3; the absolute value keeps mirrored
    // scales positive.
    box.halfExtents = 0.5f * size * glm::abs(t.LossyScale());
    return box;
}

std::optional<RaycastHit> BoxCollider::Raycast(const Ray& ray, float maxDistance) {
    const Oriented box = WorldBox();
    float entry = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int entryAxis = -1;
    float entrySign = 1.0f;
    const glm::vec3 toOrigin = ray.origin - box.center;
    for (int i = 0; i < 3; ++i) {
        const auto axis = static_cast<std::size_t>(i);
        const float origin = glm::dot(toOrigin, box.axes[axis]);
        const float direction = glm::dot(ray.direction, box.axes[axis]);
        const float half = box.halfExtents[i];
        // The ray runs parallel to this pair of faces: it either misses outright or the pair sets
        // no bound, and dividing would blow up.
        if (std::abs(direction) < 1e-8f) {
            if (origin < -half || origin > half) {
                return std::nullopt;
            }
            continue;
        }
        // With half 1, origin -5 and direction 1, the faces are met at 4 and 6, entering by the
        // negative one. From origin 5 with direction -1 they come out as 6 and 4, so the swap also
        // flips the normal.
        float t1 = (-half - origin) / direction;
        float t2 = (half - origin) / direction;
        float sign = -1.0f;  // entering through the negative face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > entry) {
            entry = t1;
            entryAxis = i;
            entrySign = sign;
        }
        exit = std::min(exit, t2);
        if (entry > exit) {
            return std::nullopt;
        }
    }
    // A negative entry means the ray starts inside the box or the box lies behind it.
    if (entryAxis < 0 || entry < 0.0f || entry > maxDistance) {
        return std::nullopt;
    }
    RaycastHit hit;
    hit.collider = this;
    hit.distance = entry;
    hit.point = ray.At(entry);
    hit.normal = box.axes[static_cast<std::size_t>(entryAxis)] * entrySign;
    return hit;
}

}  // namespace gallop::engine::physics
