/*
 * Keeps the list of registered colliders, answers ray casts against them and reports when trigger
 * pairs start to overlap. CheckTriggers tests the pairs, compares the result with the touching set
 * left by the previous call, and then notifies both sides of each new pair. Serials identify
 * colliders in that set, while the list holds plain pointers, so a collider must be unregistered
 * before it is destroyed.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/base/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene_object.h"

namespace gallop::engine::inline physics {

void PhysicsWorld::Register(Collider& collider) {
    // Zero marks a collider not registered before; the serial then survives disabling and
    // enabling.
    if (collider.serial == 0) {
        collider.serial = nextSerial++;
    }
    if (std::find(colliders.begin(), colliders.end(), &collider) == colliders.end()) {
        colliders.push_back(&collider);
    }
}

// Its touching pairs are forgotten too, so a collider enabled again while still overlapping counts
// as entering anew.
void PhysicsWorld::Unregister(Collider& collider) {
    std::erase(colliders, &collider);
    const std::uint64_t serial = collider.Serial();
    std::erase_if(touching, [serial](const auto& pair) {
        return pair.first == serial || pair.second == serial;
    });
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance,
                                                 std::uint32_t layerMask,
                                                 bool includeTriggers) const {
    std::vector<RaycastHit> hits;
    // A direction of almost zero length cannot be normalised, so it hits nothing.
    if (glm::length(ray.direction) < 1e-8f) {
        return hits;
    }
    // With a unit direction, hit distances and maxDistance are in world units whatever length the
    // caller passed.
    const Ray unit{ray.origin, glm::normalize(ray.direction)};
    for (Collider* collider : colliders) {
        // Layer 3 is tested against mask bit 8; the shift needs a layer from 0 to 31.
        if ((layerMask & (1u << static_cast<unsigned>(collider->Layer()))) == 0 ||
            (!includeTriggers && collider->IsTrigger())) {
            continue;
        }
        if (auto hit = collider->Raycast(unit, maxDistance)) {
            hits.push_back(*hit);
        }
    }
    // Stable, so hits at equal distance stay in registration order.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance,
                                                std::uint32_t layerMask,
                                                bool includeTriggers) const {
    const std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask, includeTriggers);
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

// A disabled or inactive body counts as none.
bool PhysicsWorld::HasBody(const Collider& collider) {
    const RigidBody* body = collider.Object().GetComponentInParent<RigidBody>();
    return body != nullptr && body->IsActiveAndEnabled();
}

void PhysicsWorld::CheckTriggers() {
    std::set<std::pair<std::uint64_t, std::uint64_t>> now;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entered;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        for (std::size_t j = i + 1; j < colliders.size(); ++j) {
            Collider& a = *colliders[i];
            Collider& b = *colliders[j];
            // A pair needs at least one trigger, two different objects and at least one active
            // body. The shape test is last because it costs the most.
            if ((!a.IsTrigger() && !b.IsTrigger()) || &a.Object() == &b.Object() ||
                (!HasBody(a) && !HasBody(b)) || !Overlaps(a, b)) {
                continue;
            }
            const std::uint64_t sa = a.Serial();
            const std::uint64_t sb = b.Serial();
            // Smaller serial first: colliders 7 and 3 give {3, 7} whichever comes first in the
            // list, so the key still matches after one is registered again.
            const std::pair<std::uint64_t, std::uint64_t> key{std::min(sa, sb), std::max(sa, sb)};
            now.insert(key);
            if (!touching.contains(key)) {
                entered.emplace_back(Ref<Collider>(a), Ref<Collider>(b));
            }
        }
    }
    // Pairs that came apart drop out here and can enter again later. Storing the set before the
    // callbacks also lets an Unregister made by one of them remove its pairs from it.
    touching = std::move(now);
    // Callbacks run after the scan: they may destroy or move anything.
    for (const auto& [first, second] : entered) {
        for (int side = 0; side < 2; ++side) {
            // Looked up afresh for each side, since callbacks of the first side may have destroyed
            // either collider.
            Collider* self = side == 0 ? first.Get() : second.Get();
            Collider* other = side == 0 ? second.Get() : first.Get();
            if (self == nullptr || other == nullptr) {
                break;
            }
            const auto components = self->Object().Components();
            for (const auto& component : components) {
                // Checked just before each call, because an earlier callback may have destroyed or
                // disabled this component.
                if (!component->IsDestroyed() && component->IsActiveAndEnabled()) {
                    try {
                        component->OnTriggerEnter(*other);
                    } catch (const std::exception& e) {
                        Log::Error("PhysicsWorld", "OnTriggerEnter of '" + component->Name() +
                                                       "' failed: " + e.what());
                    }
                }
            }
        }
    }
}

// Picks the test by the concrete shapes, passing the sphere first for mixed pairs. A new collider
// type overlaps nothing until it gets a case here.
bool PhysicsWorld::Overlaps(const Collider& a, const Collider& b) {
    const auto* sa = dynamic_cast<const SphereCollider*>(&a);
    const auto* sb = dynamic_cast<const SphereCollider*>(&b);
    const auto* ba = dynamic_cast<const BoxCollider*>(&a);
    const auto* bb = dynamic_cast<const BoxCollider*>(&b);
    if (sa && sb) {
        return SphereSphere(*sa, *sb);
    }
    if (sa && bb) {
        return SphereBox(*sa, *bb);
    }
    if (ba && sb) {
        return SphereBox(*sb, *ba);
    }
    if (ba && bb) {
        return BoxBox(*ba, *bb);
    }
    return false;
}

bool PhysicsWorld::SphereSphere(const SphereCollider& a, const SphereCollider& b) {
    const float reach = a.WorldRadius() + b.WorldRadius();
    const glm::vec3 d = a.WorldCenter() - b.WorldCenter();
    // Squares avoid a root, and contact counts as overlap: radii 1 and 2 with centres 3 apart give
    // 9 <= 9.
    return glm::dot(d, d) <= reach * reach;
}

bool PhysicsWorld::SphereBox(const SphereCollider& sphere, const BoxCollider& box) {
    const BoxCollider::Oriented o = box.WorldBox();
    const glm::vec3 center = sphere.WorldCenter();
    glm::vec3 closest = o.center;
    for (std::size_t i = 0; i < 3; ++i) {
        const float half = o.halfExtents[static_cast<int>(i)];
        // Clamping the offset along each axis yields the box point nearest to the sphere. With
        // half 1 and the sphere's centre 3 away along one axis, that point is at 1, so a radius of
        // 2 just touches. A centre inside the box is its own nearest point and overlaps.
        const float along = std::clamp(glm::dot(center - o.center, o.axes[i]), -half, half);
        closest += o.axes[i] * along;
    }
    const glm::vec3 d = center - closest;
    const float r = sphere.WorldRadius();
    return glm::dot(d, d) <= r * r;
}

bool PhysicsWorld::BoxBox(const BoxCollider& first, const BoxCollider& second) {
    // Separating axis test over the 15 candidate axes.
    const BoxCollider::Oriented a = first.WorldBox();
    const BoxCollider::Oriented b = second.WorldBox();
    const glm::vec3 between = b.center - a.center;
    auto separated = [&](const glm::vec3& axis) {
        if (glm::dot(axis, axis) < 1e-10f) {
            return false;  // parallel edges: covered by the face axes
        }
        const glm::vec3 n = glm::normalize(axis);
        float ra = 0.0f;
        float rb = 0.0f;
        for (std::size_t i = 0; i < 3; ++i) {
            // Sums each box's reach along n, the half length of its shadow on that axis.
            ra += a.halfExtents[static_cast<int>(i)] * std::abs(glm::dot(a.axes[i], n));
            rb += b.halfExtents[static_cast<int>(i)] * std::abs(glm::dot(b.axes[i], n));
        }
        // Two unit cubes with parallel axes and centres 1.2 apart along x are separated there, as
        // 1.2 > 0.5 + 0.5. At exactly 1.0 they touch, which is not a gap.
        return std::abs(glm::dot(between, n)) > ra + rb;
    };
    // One axis with a gap proves the boxes apart, so the six face normals go first and can spare
    // the edge tests.
    for (std::size_t i = 0; i < 3; ++i) {
        if (separated(a.axes[i]) || separated(b.axes[i])) {
            return false;
        }
    }
    // The nine cross products catch boxes that pass each other edge to edge, where no face normal
    // shows the gap.
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            if (separated(glm::cross(a.axes[i], b.axes[j]))) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace gallop::engine::physics
