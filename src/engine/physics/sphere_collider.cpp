/*
 * Computes a sphere's world centre and radius from its object's transform on every call and tests
 * rays against the result, so moving or rescaling the object takes effect at the next cast.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/scene/scene_object.h"

namespace gallop::engine::inline physics {

void SphereCollider::SetRadius(float value) {
    radius = std::abs(value);
}

glm::vec3 SphereCollider::WorldCenter() const {
    return GetTransform().TransformPoint(Center());
}

float SphereCollider::WorldRadius() const {
    const glm::vec3 scale = glm::abs(GetTransform().LossyScale());
    return radius * std::max({scale.x, scale.y, scale.z});
}

std::optional<RaycastHit> SphereCollider::Raycast(const Ray& ray, float maxDistance) {
    const glm::vec3 center = WorldCenter();
    const float r = WorldRadius();
    const glm::vec3 toOrigin = ray.origin - center;
    const float c = glm::dot(toOrigin, toOrigin) - r * r;
    if (c <= 0.0f) {
        return std::nullopt;  // starts inside
    }
    const float b = glm::dot(toOrigin, ray.direction);
    // With a unit-length direction, the distances t to the surface solve t*t + 2*b*t + c = 0. From
    // 5 units away, aimed at the centre of a sphere of radius 1: b = -5, c = 24, discriminant 1,
    // so t = 4.
    const float discriminant = b * b - c;
    // A positive b means the ray heads away from the centre.
    if (b > 0.0f || discriminant < 0.0f) {
        return std::nullopt;
    }
    const float t = -b - std::sqrt(discriminant);
    if (t < 0.0f || t > maxDistance) {
        return std::nullopt;
    }
    RaycastHit hit;
    hit.collider = this;
    hit.distance = t;
    hit.point = ray.At(t);
    hit.normal = glm::normalize(hit.point - center);
    return hit;
}

}  // namespace gallop::engine::physics
