/*
 * Ties a collider's membership in the app's physics world to its being enabled, and reads its
 * layer from its object.
 */
#include "engine/physics/collider.h"

#include "engine/app/app.h"
#include "engine/physics/physics_world.h"

namespace gallop::engine::inline physics {

int Collider::Layer() const {
    return Object().Layer();
}

void Collider::OnEnable() {
    GetApp().Physics().Register(*this);
}

void Collider::OnDisable() {
    GetApp().Physics().Unregister(*this);
}

}  // namespace gallop::engine::physics
