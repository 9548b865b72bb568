#pragma once

#include <cstdint>
#include <memory>

namespace gallop::net {

// A callback or remote-call target's place in a RoomClient. The client calls the target only
// while the registration lives: held by the screen or component that is the target, it ends
// with it, so the client never keeps a pointer to a target that is gone. Safe to outlive the
// client. There is no way to let go of it and keep the target registered.
class TargetRegistration {
  public:
    // What a registration points at: the client's shared table of targets.
    class Registry {
      public:
        virtual ~Registry() = default;
        virtual void Unregister(std::uint64_t id) = 0;
        virtual bool IsRegistered(std::uint64_t id) const = 0;
    };

    TargetRegistration() = default;
    TargetRegistration(std::weak_ptr<Registry> registry, std::uint64_t id)
        : registry(std::move(registry)), id(id) {}
    TargetRegistration(TargetRegistration&& other) noexcept;
    TargetRegistration& operator=(TargetRegistration&& other) noexcept;
    TargetRegistration(const TargetRegistration&) = delete;
    TargetRegistration& operator=(const TargetRegistration&) = delete;
    ~TargetRegistration() { Unregister(); }

    // Ends it early (a component that listens only while enabled ends it when disabled).
    void Unregister();
    // False once ended, once the client is gone, or once a later registration took the
    // target's place (the same target again, or another for the same view id).
    bool IsRegistered() const;

  private:
    std::weak_ptr<Registry> registry;
    std::uint64_t id = 0;
};

}  // namespace gallop::net
