/*
 * Detaches a listener through a weak pointer to the event's state plus an id, so calls after the
 * event is gone do nothing.
 */
#include "engine/base/connection.h"

#include <utility>

namespace gallop::engine::inline base {

Connection::Connection(Connection&& other) noexcept
    : target(std::move(other.target)), id(std::exchange(other.id, 0)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        // Detach the present listener first, or it would stay attached with no handle left.
        Disconnect();
        target = std::move(other.target);
        id = std::exchange(other.id, 0);
    }
    return *this;
}

void Connection::Disconnect() {
    if (auto locked = target.lock()) {
        locked->Disconnect(id);
    }
    target.reset();
    id = 0;
}

bool Connection::IsConnected() const {
    auto locked = target.lock();
    return locked && locked->IsConnected(id);
}

// With the target cleared, the destructor finds nothing to detach.
void Connection::Release() {
    target.reset();
    id = 0;
}

}  // namespace gallop::engine::base
