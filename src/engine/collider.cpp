/*
 * Registers a collider with the app's physics world on enable, unregisters it on disable, and
 * reads its layer from its object.
 */
#include "engine/collider.h"

#include "engine/app.h"
#include "engine/physics_world.h"

namespace gallop::engine {

int Collider::Layer() const { return Object().Layer(); }

void Collider::OnEnable() { GetApp().Physics().Register(*this); }

void Collider::OnDisable() { GetApp().Physics().Unregister(*this); }

}  // namespace gallop::engine
