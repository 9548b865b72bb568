#include "engine/collider.h"

#include <atomic>

#include "engine/app.h"
#include "engine/physics_world.h"

namespace gallop::engine {

std::uint64_t Collider::NextSerial() {
    static std::atomic<std::uint64_t> next = 1;
    return next++;
}

int Collider::Layer() const { return Object().Layer(); }

void Collider::OnEnable() { GetApp().Physics().Register(*this); }

void Collider::OnDisable() { GetApp().Physics().Unregister(*this); }

}  // namespace gallop::engine
