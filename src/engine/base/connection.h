#pragma once

#include <cstdint>
#include <memory>

namespace gallop::engine::inline base {

// A listener's link to an event. Disconnects when it goes out of scope, so a listener held
// by a component stops with it. Safe to outlive the event.
class Connection {
  public:
    // What a connection points at: the shared state of an event.
    class Target {
      public:
        virtual ~Target() = default;
        virtual void Disconnect(std::uint64_t id) = 0;
        virtual bool IsConnected(std::uint64_t id) const = 0;
    };

    Connection() = default;
    Connection(std::weak_ptr<Target> target, std::uint64_t id)
        : target(std::move(target)), id(id) {}
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect();
    bool IsConnected() const;
    // Keeps the listener attached for the event's whole life and forgets it here.
    void Release();

  private:
    std::weak_ptr<Target> target;
    std::uint64_t id = 0;
};

}  // namespace gallop::engine::base
