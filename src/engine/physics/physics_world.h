#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/base/ray.h"
#include "engine/physics/raycast_hit.h"

namespace gallop::engine::inline physics {

class BoxCollider;
class Collider;
class SphereCollider;

// The app's colliders: ray casts at any time, and trigger-enter checks once per frame after
// LateUpdate. A pair raises OnTriggerEnter (on the components of both objects) in the first
// frame its shapes overlap, when either collider is a trigger and either object (or one of
// its ancestors) has a RigidBody; it raises it again only after the overlap ended.
class PhysicsWorld {
  public:
    static constexpr std::uint32_t ALL_LAYERS = 0xFFFFFFFFu;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    std::size_t ColliderCount() const { return colliders.size(); }

    // The nearest hit among colliders on the layers of the mask.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = 1e30f,
                                      std::uint32_t layerMask = ALL_LAYERS,
                                      bool includeTriggers = true) const;
    // Every hit, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = 1e30f,
                                       std::uint32_t layerMask = ALL_LAYERS,
                                       bool includeTriggers = true) const;

    void CheckTriggers();

    static bool Overlaps(const Collider& a, const Collider& b);

  private:
    static bool SphereSphere(const SphereCollider& a, const SphereCollider& b);
    static bool SphereBox(const SphereCollider& a, const BoxCollider& b);
    static bool BoxBox(const BoxCollider& a, const BoxCollider& b);
    static bool HasBody(const Collider& collider);

    std::vector<Collider*> colliders;
    std::set<std::pair<std::uint64_t, std::uint64_t>> touching;
    std::uint64_t nextSerial = 1;
};

}  // namespace gallop::engine::physics
