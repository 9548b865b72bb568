/*
 * Checks who gets called when targets are added, replaced, ended or freed, including changes made
 * in the middle of a delivery. A client in offline mode calls its targets inside the call that
 * causes the change, so the tests compare the heard lines straight away without waiting. The
 * probes write to a list that belongs to the test, and an action stored in a probe changes the
 * registrations while the client is still going through them. Property listeners can be many and
 * are called in order of registration, while a view id has one call target. The last test covers
 * handles that are still held when their client is destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/app_scope.h"
#include "net/device_fixture.h"
#include "net/room_client.h"
#include "net/target_registration.h"

namespace gallop::net {
namespace {

using json = nlohmann::json;
using testing::Device;

// A callback target that writes its name for each room-property change it hears and may act
// once, on its first call. Its heard lines are kept outside it, so they survive it.
class Probe : public RoomClient::ICallbacks {
  public:
    Probe(std::string name, std::vector<std::string>& heard)
        : name(std::move(name)), heard(heard) {}
    // Writes a line such as a{"n":1} before acting, so the call is on record even if the action
    // ends this probe's registration.
    void OnRoomPropertiesUpdate(const json& changed) override {
        heard.push_back(name + changed.dump());
        if (onFirstCall) {
            // The action is moved into a local before it runs, so it stays alive even if it frees
            // the object that held it. The member is then set to null explicitly, because a
            // moved-from std::function is left in an unspecified state and might run a second
            // time.
            const std::function<void()> act = std::move(onFirstCall);
            onFirstCall = nullptr;
            act();
        }
    }

    std::string name;
    std::vector<std::string>& heard;
    std::function<void()> onFirstCall;
    // Ends with the probe: freeing a probe is enough to stop its calls, which the cases that reset
    // a pointer rely on. Being the last member, it is destroyed first, while the rest of the probe
    // is still intact.
    TargetRegistration registration;
};

// Offline, every change is delivered at once, inside the call that makes it.
class RoomClientTargetsTest : public ::testing::Test {
  public:
    // Room properties need a room, and an offline one is ready as soon as these two calls return.
    RoomClientTargetsTest() {
        device.client->SetOfflineMode(true);
        device.client->JoinRandomRoom();
    }
    ~RoomClientTargetsTest() override { device.client->Disconnect(); }

    // The client keeps referring to the registered object, so the probe lives on the heap, where
    // its address stays the same when the pointer is moved into a case's Probes.
    std::unique_ptr<Probe> Add(const std::string& name) {
        auto probe = std::make_unique<Probe>(name, heard);
        probe->registration = device.client->AddCallbackTarget(*probe);
        return probe;
    }
    // The number identifies the change in the heard lines: Change(2) makes probe b write b{"n":2}.
    void Change(int n) { device.client->SetRoomProperties({{"n", n}}); }

    Device device{"solo"};
    std::vector<std::string> heard;
};

TEST_F(RoomClientTargetsTest, ADeliveryGoesOnWhenACallbackEndsOrAddsTargets) {
    // Holds the probes where the stored actions can reach them and free them. The added slot keeps
    // a probe made during a callback alive after the action returns, so that it can hear the next
    // change.
    struct Probes {
        std::unique_ptr<Probe> a;
        std::unique_ptr<Probe> b;
        std::unique_ptr<Probe> c;
        std::unique_ptr<Probe> added;
    };
    struct Case {
        const char* name;
        std::function<void(Probes&, RoomClientTargetsTest&)> arrange;
        std::vector<std::string> expected;  // after the changes n=1 and n=2
    };
    const Case cases[] = {
        {"a target ends its own registration",
         [](Probes& p, RoomClientTargetsTest&) {
             p.a->onFirstCall = [&p] { p.a->registration.Unregister(); };
         },
         {R"(a{"n":1})", R"(b{"n":1})", R"(c{"n":1})", R"(b{"n":2})", R"(c{"n":2})"}},
        {"an earlier target frees a later one",
         [](Probes& p, RoomClientTargetsTest&) { p.a->onFirstCall = [&p] { p.b.reset(); }; },
         {R"(a{"n":1})", R"(c{"n":1})", R"(a{"n":2})", R"(c{"n":2})"}},
        {"a later target frees an earlier one",
         [](Probes& p, RoomClientTargetsTest&) { p.c->onFirstCall = [&p] { p.a.reset(); }; },
         {R"(a{"n":1})", R"(b{"n":1})", R"(c{"n":1})", R"(b{"n":2})", R"(c{"n":2})"}},
        {"a target adds another, which starts with the next change",
         [](Probes& p, RoomClientTargetsTest& test) {
             // Runs during n=1, which the new probe does not hear. It goes to the end of the
             // order, so for n=2 it comes after c.
             p.b->onFirstCall = [&p, &test] { p.added = test.Add("added"); };
         },
         {R"(a{"n":1})", R"(b{"n":1})", R"(c{"n":1})", R"(a{"n":2})", R"(b{"n":2})", R"(c{"n":2})",
          R"(added{"n":2})"}},
        {"a target registers again and keeps its one place",
         [](Probes& p, RoomClientTargetsTest& test) {
             // The probe is registered anew while it is still registered, so it keeps its old
             // place and is still called before b for n=2.
             p.a->onFirstCall = [&p, &test] {
                 p.a->registration = test.device.client->AddCallbackTarget(*p.a);
             };
         },
         {R"(a{"n":1})", R"(b{"n":1})", R"(c{"n":1})", R"(a{"n":2})", R"(b{"n":2})",
          R"(c{"n":2})"}},
        {"a target ends and adds itself again, to the end",
         [](Probes& p, RoomClientTargetsTest& test) {
             // Here the place is given up before the new registration, so the probe comes back
             // behind c: n=2 is heard by b, c and then a.
             p.a->onFirstCall = [&p, &test] {
                 p.a->registration.Unregister();
                 p.a->registration = test.device.client->AddCallbackTarget(*p.a);
             };
         },
         {R"(a{"n":1})", R"(b{"n":1})", R"(c{"n":1})", R"(b{"n":2})", R"(c{"n":2})",
          R"(a{"n":2})"}},
    };
    for (const Case& c : cases) {
        heard.clear();
        // Braced initialisers are evaluated from left to right, which fixes the order of
        // registration as a, b, c. The probes go at the end of the pass, taking their
        // registrations with them, so the next case starts without targets.
        Probes probes{Add("a"), Add("b"), Add("c"), nullptr};
        c.arrange(probes, *this);
        // The first change triggers the stored action in the middle of its delivery; the second
        // shows what the action left behind.
        Change(1);
        Change(2);
        EXPECT_EQ(heard, c.expected) << c.name;
    }
}

TEST_F(RoomClientTargetsTest,
       ATargetRegisteredAgainIsCalledOnceAndEndsOnlyWithItsLatestRegistration) {
    const std::unique_ptr<Probe> probe = Add("p");
    TargetRegistration later = device.client->AddCallbackTarget(*probe);
    EXPECT_FALSE(probe->registration.IsRegistered()) << "the later registration took its place";
    EXPECT_TRUE(later.IsRegistered());
    Change(1);
    probe->registration.Unregister();  // the earlier one: no longer its own
    Change(2);
    later.Unregister();
    // Nobody is registered now, so n=3 leaves no line and the list stays at two.
    Change(3);
    EXPECT_EQ(heard, (std::vector<std::string>{R"(p{"n":1})", R"(p{"n":2})"}));

    // Replacing a live registration by a new one for the same target keeps it registered.
    probe->registration = device.client->AddCallbackTarget(*probe);
    // The new registration exists before the old handle is overwritten. Letting go of the replaced
    // handle must not remove the target, although both name the same one.
    probe->registration = device.client->AddCallbackTarget(*probe);
    EXPECT_TRUE(probe->registration.IsRegistered());
    Change(4);
    EXPECT_EQ(heard.back(), R"(p{"n":4})");
    // Two lines from before and one for n=4: the target is called once, however many times it was
    // registered.
    EXPECT_EQ(heard.size(), 3u);
}

// Records the calls of one view under its name.
class CallProbe : public RoomClient::IRpcTarget {
  public:
    CallProbe(std::string name, std::vector<std::string>& heard)
        : name(std::move(name)), heard(heard) {}
    void OnRpc(const std::string& method, const json& args, int) override {
        heard.push_back(name + ":" + method + args.dump());
        // Unlike a Probe's action this one is not cleared, so it runs again on later calls.
        if (onCall) {
            onCall();
        }
    }
    std::string name;
    std::vector<std::string>& heard;
    std::function<void()> onCall;
};

TEST_F(RoomClientTargetsTest, AViewIdHasOneCallTargetTheLatestRegistered) {
    RoomClient& client = *device.client;
    // The number n tells the calls apart in the heard lines; call(3, 1) gives "first:RpcTick[1]".
    const auto call = [&client](int view, int n) {
        client.Rpc(view, "RpcTick", json::array({n}), RpcTarget::ALL);
    };
    CallProbe first("first", heard);
    CallProbe second("second", heard);
    TargetRegistration firstRegistration = client.RegisterRpcTarget(3, first);
    call(3, 1);
    TargetRegistration secondRegistration = client.RegisterRpcTarget(3, second);
    EXPECT_FALSE(firstRegistration.IsRegistered());
    call(3, 2);
    firstRegistration.Unregister();  // does not take the view from the second
    call(3, 3);
    call(4, 4);  // no target: nothing runs
    secondRegistration.Unregister();
    call(3, 5);
    // Calls 4 and 5 are missing: view 4 had no target, and view 3 had lost its own by then.
    EXPECT_EQ(heard, (std::vector<std::string>{"first:RpcTick[1]", "second:RpcTick[2]",
                                               "second:RpcTick[3]"}));

    // A target that ends its registration in its own call gets no further call; one
    // registered again for the same id through the same handle stays registered.
    heard.clear();
    secondRegistration = client.RegisterRpcTarget(3, second);
    // The handle still holds the first registration when the second is made, so overwriting it
    // ends one that has already been replaced. Call 6 shows that the view kept its target.
    secondRegistration = client.RegisterRpcTarget(3, second);
    call(3, 6);
    // Ends the registration from within the call it is serving: call 7 is still recorded, call 8
    // is not.
    second.onCall = [&secondRegistration] { secondRegistration.Unregister(); };
    call(3, 7);
    call(3, 8);
    EXPECT_EQ(heard, (std::vector<std::string>{"second:RpcTick[6]", "second:RpcTick[7]"}));
}

TEST(RoomClientTargetsLifetimeTest, RegistrationsOutliveTheirClient) {
    std::vector<std::string> heard;
    Probe probe("p", heard);
    CallProbe calls("c", heard);
    // Declared outside the block, like the targets, so that the handles remain when the device and
    // its client are destroyed.
    TargetRegistration callRegistration;
    {
        Device device("gone");
        probe.registration = device.client->AddCallbackTarget(probe);
        callRegistration = device.client->RegisterRpcTarget(1, calls);
        EXPECT_TRUE(probe.registration.IsRegistered());
        EXPECT_TRUE(callRegistration.IsRegistered());
    }
    // The client went with its app; what is left of the registrations ends quietly.
    EXPECT_FALSE(probe.registration.IsRegistered());
    EXPECT_FALSE(callRegistration.IsRegistered());
    // Tries both ways of ending a handle whose client is gone: by an explicit Unregister, and by
    // assigning an empty handle over it. Neither may reach for the destroyed client.
    probe.registration.Unregister();
    callRegistration = TargetRegistration();
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace gallop::net
