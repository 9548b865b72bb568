#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/connection.h"

namespace gallop::engine::inline base {

// A typed multicast event. Listeners run in the order they were attached. A listener may
// attach or detach listeners (itself included) while the event runs: detached ones are not
// called any more, attached ones are called from the next invocation on. The event may even
// be destroyed by one of its listeners.
template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    Event() : state(std::make_shared<State>()) {}
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // The listener stays attached while the returned connection lives.
    [[nodiscard]] Connection Connect(Listener listener) {
        const std::uint64_t id = state->nextId++;
        state->slots.push_back(std::make_shared<Slot>(Slot{id, std::move(listener), true}));
        return Connection(std::weak_ptr<Connection::Target>(state), id);
    }

    // Attached for the event's whole life (until RemoveAllListeners).
    void AddListener(Listener listener) { Connect(std::move(listener)).Release(); }

    void Invoke(Args... args) const {
        const std::shared_ptr<State> keep = state;
        const std::size_t count = keep->slots.size();
        ++keep->depth;
        for (std::size_t i = 0; i < count; ++i) {
            const std::shared_ptr<Slot> slot = keep->slots[i];
            if (slot->connected && slot->listener) {
                slot->listener(args...);
            }
        }
        --keep->depth;
        keep->Compact();
    }

    void RemoveAllListeners() {
        for (auto& slot : state->slots) {
            slot->connected = false;
        }
        state->Compact();
    }

    std::size_t ListenerCount() const {
        return static_cast<std::size_t>(std::count_if(state->slots.begin(), state->slots.end(),
                                                      [](const auto& s) { return s->connected; }));
    }

  private:
    struct Slot {
        std::uint64_t id;
        Listener listener;
        bool connected;
    };

    struct State final : Connection::Target {
        std::vector<std::shared_ptr<Slot>> slots;
        std::uint64_t nextId = 1;
        int depth = 0;

        void Disconnect(std::uint64_t id) override {
            for (auto& slot : slots) {
                if (slot->id == id) {
                    slot->connected = false;
                }
            }
            Compact();
        }
        bool IsConnected(std::uint64_t id) const override {
            return std::any_of(slots.begin(), slots.end(),
                               [id](const auto& s) { return s->id == id && s->connected; });
        }
        // Slots are only removed when no invocation is walking the list.
        void Compact() {
            if (depth == 0) {
                std::erase_if(slots, [](const auto& s) { return !s->connected; });
            }
        }
    };

    std::shared_ptr<State> state;
};

}  // namespace gallop::engine::base
