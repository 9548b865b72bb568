/*
 * Moves and ends a claim on a registry entry, held as a weak pointer and an id, so that one object
 * at a time owns it.
 */
#include "net/target_registration.h"

#include <utility>

namespace gallop::net {

TargetRegistration::TargetRegistration(TargetRegistration&& other) noexcept
    : registry(std::move(other.registry)), id(std::exchange(other.id, 0)) {}

TargetRegistration& TargetRegistration::operator=(TargetRegistration&& other) noexcept {
    if (this != &other) {
        // The present entry ends first; once its id is overwritten, nothing here could end it.
        Unregister();
        registry = std::move(other.registry);
        id = std::exchange(other.id, 0);
    }
    return *this;
}

void TargetRegistration::Unregister() {
    if (const auto locked = registry.lock()) {
        locked->Unregister(id);
    }
    registry.reset();
    id = 0;
}

bool TargetRegistration::IsRegistered() const {
    const auto locked = registry.lock();
    return locked && locked->IsRegistered(id);
}

}  // namespace gallop::net
