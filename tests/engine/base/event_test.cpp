/*
 * Checks the rules for event listeners: they run in attach order, and a Connection detaches its
 * listener when it is destroyed. The harder cases change the listener list, or destroy the event,
 * while an Invoke is still running. Connections are therefore kept in variables here, whereas
 * AddListener needs none.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/event_types.h"

namespace gallop::engine {
namespace {

TEST(EventTest, ListenersRunInAttachOrderWithTheArguments) {
    IntEvent event;
    std::vector<std::string> calls;
    Connection a = event.Connect([&](int v) { calls.push_back("a" + std::to_string(v)); });
    Connection b = event.Connect([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b3"}));
}

TEST(EventTest, ConnectionDisconnectsWhenItGoesOutOfScope) {
    StringEvent event;
    int calls = 0;
    {
        Connection c = event.Connect([&](const std::string&) { ++calls; });
        event.Invoke("x");
        EXPECT_TRUE(c.IsConnected());
    }
    event.Invoke("y");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST(EventTest, ListenerRemovedDuringInvokeIsNotCalledAndAddedOneWaits) {
    VoidEvent event;
    std::vector<std::string> calls;
    std::optional<Connection> second;
    std::optional<Connection> late;
    Connection first = event.Connect([&] {
        calls.push_back("first");
        second.reset();  // removes a listener that has not run yet
        // This listener runs in both invokes. Without the check, the second one would replace the
        // connection and put a new "late" in place of the one about to run.
        if (!late) {
            late = event.Connect([&] { calls.push_back("late"); });
        }
    });
    second = event.Connect([&] { calls.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
}

TEST(EventTest, ListenerMayDisconnectItselfAndDestroyTheEvent) {
    auto event = std::make_unique<BoolEvent>();
    // Declared before connecting, so the listener can capture it by reference and disconnect
    // itself.
    Connection self;
    int calls = 0;
    self = event->Connect([&](bool) {
        ++calls;
        self.Disconnect();
        // Destroys the event while its own Invoke is on the stack, so Invoke must not touch the
        // event after this returns.
        event.reset();
    });
    event->Invoke(true);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event);
    EXPECT_FALSE(self.IsConnected());  // and disconnecting again after the event died is safe
    self.Disconnect();
}

TEST(EventTest, ReleasedListenerStaysForTheEventsLife) {
    FloatEvent event;
    float last = 0.0f;
    event.AddListener([&](float v) { last = v; });
    event.Invoke(2.5f);
    EXPECT_EQ(last, 2.5f);
    event.RemoveAllListeners();
    event.Invoke(4.0f);
    EXPECT_EQ(last, 2.5f);
}

TEST(EventTest, VectorAndObjectEventsCarryTheirValues) {
    Vector3Event moved;
    SceneObjectEvent picked;
    glm::vec3 seen{0.0f};
    // A non-null marker that is never dereferenced: ending as null proves the listener ran.
    SceneObject* seenObject = reinterpret_cast<SceneObject*>(1);
    Connection a = moved.Connect([&](const glm::vec3& v) { seen = v; });
    Connection b = picked.Connect([&](SceneObject* o) { seenObject = o; });
    moved.Invoke({1, 2, 3});
    picked.Invoke(nullptr);
    EXPECT_EQ(seen, glm::vec3(1, 2, 3));
    EXPECT_EQ(seenObject, nullptr);
}

}  // namespace
}  // namespace gallop::engine
