/*
 * Checks when components get their callbacks, how objects are created, parented, found and
 * destroyed, and how transforms behave. Recorder writes its callbacks with the frame number into
 * the fixture's log, and its onUpdate hook lets a test act in the middle of a frame. A frame runs
 * its phases across the objects in turn: Start, Update, LateUpdate, OnGUI, then deferred
 * destruction. Many tests compare the whole log, so both order and frame matter. Steps advance the
 * clock by one; what happens between steps carries the number of the last frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/app/clock.h"
#include "engine/app/gui.h"
#include "engine/app/gui_draw_list.h"
#include "engine/base/console.h"
#include "engine/scene/component.h"
#include "engine/scene/object_store.h"
#include "engine/scene/scene_object.h"

namespace gallop::engine {
namespace {

// Records every callback as "name.Callback@frame".
class Recorder : public Component {
  public:
    explicit Recorder(std::vector<std::string>& log, std::string label = "r")
        : log(log), label(std::move(label)) {}

    // Runs inside Update, so whatever it does to the scene happens while a frame is in progress.
    std::function<void()> onUpdate;

  protected:
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void Update() override {
        // Logged before the hook runs, so entries caused by the hook follow this component's own
        // Update.
        Add("Update");
        if (onUpdate) {
            onUpdate();
        }
    }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnGUI() override { Add("OnGUI"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

  private:
    void Add(const char* callback) {
        log.push_back(label + "." + callback + "@" +
                      std::to_string(GetApp().GetClock().FrameCount()));
    }
    // Held by reference, so the vector must outlive the component, whose OnDisable and OnDestroy
    // still write to it.
    std::vector<std::string>& log;
    std::string label;
};

class LifecycleTest : public ::testing::Test {
  protected:
    std::vector<std::string> log;  // first: outlives the app, whose teardown still logs
    App app;
    AppScope scope{app};
};

TEST_F(LifecycleTest, CallbacksRunInDocumentedOrderAndFrames) {
    SceneObject& object = SceneObject::Create("Thing");
    // Awake and OnEnable run inside AddComponent, hence frame 0. Start waits for the next frame
    // and runs once, ahead of the first Update.
    object.AddComponent<Recorder>(log);
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake@0", "r.OnEnable@0"}));
    app.Step();
    app.Step();
    SceneObject::Destroy(&object);  // between frames: at once
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake@0", "r.OnEnable@0", "r.Start@1", "r.Update@1",
                                             "r.LateUpdate@1", "r.OnGUI@1", "r.Update@2",
                                             "r.LateUpdate@2", "r.OnGUI@2", "r.OnDisable@2",
                                             "r.OnDestroy@2"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    SceneObject& object = SceneObject::Create("Spawner");
    auto& spawner = object.AddComponent<Recorder>(log, "a");
    spawner.onUpdate = [&] {
        // Limits the hook to one child; without the check the second step would create another.
        if (app.GetClock().FrameCount() == 1) {
            SceneObject::Create("Child", &object).AddComponent<Recorder>(log, "b");
        }
    };
    app.Step();
    app.Step();
    // The new component wakes at once, in the middle of a's Update, but gets no LateUpdate or
    // OnGUI in frame 1. In frame 2 its Start comes before a's Update, because Starts run ahead of
    // all Updates.
    const std::vector<std::string> expected{
        "a.Awake@0",    "a.OnEnable@0",   "a.Start@1",      "a.Update@1", "b.Awake@1",
        "b.OnEnable@1", "a.LateUpdate@1", "a.OnGUI@1",      "b.Start@2",  "a.Update@2",
        "b.Update@2",   "a.LateUpdate@2", "b.LateUpdate@2", "a.OnGUI@2",  "b.OnGUI@2"};
    EXPECT_EQ(log, expected);
}

TEST_F(LifecycleTest, DestroyDuringFrameWaitsForEndOfFrameButImmediateDoesNot) {
    SceneObject& deferred = SceneObject::Create("Deferred");
    deferred.AddComponent<Recorder>(log, "d");
    SceneObject& immediate = SceneObject::Create("Immediate");
    immediate.AddComponent<Recorder>(log, "i");
    SceneObject& killer = SceneObject::Create("Killer");
    // The refs turn null when their objects go, so the hook and the checks after the step can ask
    // about them without touching freed objects.
    Ref<SceneObject> deferredRef(deferred);
    Ref<SceneObject> immediateRef(immediate);
    bool deferredStillCalledBack = false;
    // Added last, so the other two have already had their Update in this frame when the hook
    // destroys them.
    auto& k = killer.AddComponent<Recorder>(log, "k");
    k.onUpdate = [&] {
        SceneObject::Destroy(deferredRef.Get());
        SceneObject::DestroyImmediate(immediateRef.Get());
        // Deferred: alive (not even flagged) until the end of the frame.
        deferredStillCalledBack = deferredRef && !deferredRef->IsDestroyed();
        EXPECT_FALSE(immediateRef);
    };
    // Drops the Awake and OnEnable entries of frame 0, leaving the log of one whole frame.
    log.clear();
    app.Step();
    EXPECT_TRUE(deferredStillCalledBack);
    EXPECT_FALSE(deferredRef);
    // d runs its LateUpdate and OnGUI this frame; i is gone before its LateUpdate.
    const std::vector<std::string> expected{
        "d.Start@1",  "i.Start@1",     "k.Start@1",     "d.Update@1",     "i.Update@1",
        "k.Update@1", "i.OnDisable@1", "i.OnDestroy@1", "d.LateUpdate@1", "k.LateUpdate@1",
        "d.OnGUI@1",  "k.OnGUI@1",     "d.OnDisable@1", "d.OnDestroy@1"};
    EXPECT_EQ(log, expected);
    // The killer is the one object left.
    EXPECT_EQ(app.Objects().ObjectCount(), 1u);
}

TEST_F(LifecycleTest, InactiveParentSilencesChildrenAndReactivationResumesThem) {
    SceneObject& parent = SceneObject::Create("Parent");
    SceneObject& child = SceneObject::Create("Child", &parent);
    // Deactivating the parent leaves the child's own flag set; the child is inactive only through
    // the hierarchy. That is why reactivating the parent is enough to bring it back.
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    child.AddComponent<Recorder>(log, "c");
    EXPECT_TRUE(log.empty()) << "no Awake while inactive";
    app.Step();
    EXPECT_TRUE(log.empty());
    // Awake was held back until now. It runs inside SetActive, between steps, and so carries frame
    // 1.
    parent.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake@1", "c.OnEnable@1"}));
    app.Step();
    parent.SetActive(false);
    parent.SetActive(false);  // no second OnDisable
    EXPECT_EQ(log.back(), "c.OnDisable@2");
    EXPECT_EQ(std::count(log.begin(), log.end(), "c.OnDisable@2"), 1);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesAndReenableCallsOnEnable) {
    SceneObject& object = SceneObject::Create("O");
    auto& recorder = object.AddComponent<Recorder>(log);
    // Awake has already run by this point, so disabling adds only OnDisable. Start stays pending
    // through frame 1 and comes in frame 2, after the component is enabled again.
    recorder.SetEnabled(false);
    app.Step();
    recorder.SetEnabled(true);
    app.Step();
    const std::vector<std::string> expected{"r.Awake@0",      "r.OnEnable@0", "r.OnDisable@0",
                                            "r.OnEnable@1",   "r.Start@2",    "r.Update@2",
                                            "r.LateUpdate@2", "r.OnGUI@2"};
    EXPECT_EQ(log, expected);
}

TEST_F(LifecycleTest, BuildScopeDefersAwakeUntilTheBuilderHasWiredFields) {
    class Reader : public Component {
      public:
        int configured = 0;
        // -1 tells an Awake that has not run from one that ran and saw the default 0.
        int seenInAwake = -1;

      protected:
        void Awake() override { seenInAwake = configured; }
    };
    Reader* reader = nullptr;
    {
        // Awake is held back for as long as this scope lives and runs when the block ends. The
        // reader pointer is declared outside the block so that the result can be checked
        // afterwards.
        ObjectStore::BuildScope build(app.Objects());
        reader = &SceneObject::Create("R").AddComponent<Reader>();
        reader->configured = 7;
        EXPECT_EQ(reader->seenInAwake, -1);
    }
    EXPECT_EQ(reader->seenInAwake, 7);
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenAndRefsTurnNull) {
    SceneObject& parent = SceneObject::Create("P");
    SceneObject& child = SceneObject::Create("C", &parent);
    auto& recorder = child.AddComponent<Recorder>(log, "c");
    Ref<Recorder> componentRef(recorder);
    Ref<SceneObject> childRef(child);
    // No frame is running, so the parent, its child and the child's component are gone when this
    // returns. Only the refs and the log may be looked at from here on.
    SceneObject::DestroyImmediate(&parent);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(log.back(), "c.OnDestroy@0");
    EXPECT_EQ(app.Objects().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    SceneObject& object = SceneObject::Create("O");
    auto& recorder = object.AddComponent<Recorder>(log);
    app.Step();
    // Between frames this takes effect at once and ends the life of recorder. The object itself
    // stays usable.
    SceneObject::Destroy(&recorder);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_FALSE(object.IsDestroyed());
    EXPECT_EQ(log.back(), "r.OnDestroy@1");
}

TEST_F(LifecycleTest, ComponentsAreFoundOnSelfChildrenAndParents) {
    class A : public Component {};
    class B : public Component {};
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& mid = SceneObject::Create("Mid", &root);
    SceneObject& leaf = SceneObject::Create("Leaf", &mid);
    auto& a = root.AddComponent<A>();
    auto& b = leaf.AddComponent<B>();
    EXPECT_EQ(root.GetComponentInChildren<B>(), &b);
    EXPECT_EQ(leaf.GetComponentInParent<A>(), &a);
    EXPECT_EQ(mid.GetComponent<A>(), nullptr);
    EXPECT_EQ(b.GetComponent<B>(), &b);
    // Switching off the middle object makes the leaf below it inactive too. Searches then skip the
    // leaf's component unless they are told to include inactive objects.
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<B>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<B>(true), &b);
    // The two are the A on the root and the B on the leaf, so transforms are not counted as
    // components.
    EXPECT_EQ(root.GetComponentsInChildren<Component>(true).size(), 2u);
    // A path names every level from the root down. "Root/Leaf" leaves out the middle object and
    // finds nothing.
    EXPECT_EQ(SceneObject::Find("Root/Mid/Leaf"), &leaf);
    EXPECT_EQ(SceneObject::FindComponentOfType<A>(), &a);
    EXPECT_EQ(SceneObject::FindComponentOfType<B>(), nullptr) << "its object is inactive";
    EXPECT_EQ(SceneObject::Find("Root/Leaf"), nullptr);
    EXPECT_EQ(leaf.Path(), "Root/Mid/Leaf");
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPoseAndRefusesCycles) {
    SceneObject& a = SceneObject::Create("A");
    SceneObject& b = SceneObject::Create("B", &a);
    a.GetTransform().SetPosition({1, 2, 3});
    a.GetTransform().SetLocalEulerAngles({0, 90, 0});
    // With a turned right by 90 degrees, local +Z points along world +X. The child therefore sits
    // at (1, 2, 3) + (1, 0, 0) = (2, 2, 3).
    b.GetTransform().SetLocalPosition({0, 0, 1});
    const glm::vec3 world = b.GetTransform().Position();
    EXPECT_NEAR(world.x, 2.0f, 1e-5f);
    EXPECT_NEAR(world.z, 3.0f, 1e-5f);
    b.SetParent(nullptr);
    // Without a parent, local and world position are the same, so the local one must have taken
    // over the old world value.
    EXPECT_NEAR(glm::distance(b.GetTransform().LocalPosition(), world), 0.0f, 1e-5f);
    b.SetParent(&a);
    a.SetParent(&b);  // would make a cycle
    // The refused call changes neither side: a stays a root and b stays its child.
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
}

TEST_F(LifecycleTest, EulerAnglesRoundTripAndPositiveYawTurnsRight) {
    // Angles come back in the range these cases use: 350 must return as 350, not -10. Pitch stays
    // below 90, where yaw and roll could no longer be told apart.
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 0}, {10, 200, 5}, {80, 350, 0}};
    for (const glm::vec3& angles : cases) {
        const glm::vec3 back = Transform::QuatToEuler(Transform::EulerToQuat(angles));
        EXPECT_NEAR(back.x, angles.x, 1e-3f);
        EXPECT_NEAR(back.y, angles.y, 1e-3f);
        EXPECT_NEAR(back.z, angles.z, 1e-3f);
    }
    SceneObject& o = SceneObject::Create("O");
    o.GetTransform().SetLocalEulerAngles({0, 90, 0});
    // Forward is +Z when unrotated. A yaw of 90 turns it to +X, and a pitch of 90 turns it
    // straight down.
    EXPECT_NEAR(o.GetTransform().Forward().x, 1.0f, 1e-5f);
    o.GetTransform().SetLocalEulerAngles({90, 0, 0});
    EXPECT_NEAR(o.GetTransform().Forward().y, -1.0f, 1e-5f);
}

TEST_F(LifecycleTest, WorldAndLocalPointsRoundTripThroughScaledRotatedParents) {
    SceneObject& board = SceneObject::Create("Board");
    board.GetTransform().SetPosition({10, 0, 0});
    board.GetTransform().SetEulerAngles({0, 90, 0});
    board.GetTransform().SetLocalScale({2, 2, 2});
    SceneObject& square = SceneObject::Create("Square", &board);
    square.GetTransform().SetLocalPosition({1, 0, 0});
    // Local +X of a board turned right by 90 degrees points to world -Z; scale 2 doubles it.
    const glm::vec3 world = square.GetTransform().Position();
    EXPECT_NEAR(glm::distance(world, glm::vec3(10, 0, -2)), 0.0f, 1e-5f);
    EXPECT_NEAR(
        glm::distance(board.GetTransform().InverseTransformPoint(world), glm::vec3(1, 0, 0)), 0.0f,
        1e-5f);
    EXPECT_NEAR(square.GetTransform().LossyScale().x, 2.0f, 1e-6f);
    // The world origin lies 10 units along -X from the board. World +X is the board's local +Z,
    // and the scale of 2 halves the distance, which gives (0, 0, -5).
    square.GetTransform().SetPosition({0, 0, 0});
    EXPECT_NEAR(glm::distance(square.GetTransform().LocalPosition(), glm::vec3(0, 0, -5)), 0.0f,
                1e-5f);
    SceneObject& eye = SceneObject::Create("Eye");
    eye.GetTransform().SetPosition({0, 5, -5});
    eye.GetTransform().LookAt({0, 0, 0});
    // From (0, 5, -5) to the origin the direction is (0, -5, 5), which is (0, -1, 1) before
    // normalizing.
    EXPECT_NEAR(glm::distance(eye.GetTransform().Forward(), glm::normalize(glm::vec3(0, -1, 1))),
                0.0f, 1e-5f);
    EXPECT_GT(eye.GetTransform().Up().y, 0.0f) << "stays upright";
}

TEST_F(LifecycleTest, AddComponentOnDestroyedObjectThrows) {
    SceneObject& o = SceneObject::Create("O");
    // A plain pointer is needed because the ref no longer yields the object once it is destroyed.
    auto* raw = &o;
    Ref<SceneObject> ref(o);
    app.Step();
    // Still allocated inside a frame after an immediate destroy; refused clearly.
    class Probe : public Component {};
    bool threw = false;
    auto& killer = SceneObject::Create("K").AddComponent<Recorder>(log);
    killer.onUpdate = [&] {
        if (!raw->IsDestroyed()) {
            SceneObject::DestroyImmediate(raw);
            // Caught inside the hook, because an exception that leaves a callback is logged by the
            // frame and would not reach the test.
            try {
                raw->AddComponent<Probe>();
            } catch (const std::logic_error&) {
                threw = true;
            }
        }
    };
    app.Step();
    app.Step();
    EXPECT_TRUE(threw);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    class Broken : public Component {
      protected:
        void Update() override { throw std::runtime_error("bad state"); }
    };
    std::vector<std::string> errors;
    app.GetConsole().SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::ERROR) {
            errors.emplace_back(line);
        }
    });
    SceneObject::Create("Broken").AddComponent<Broken>();
    SceneObject::Create("Fine").AddComponent<Recorder>(log);
    app.Step();
    // The frame must be closed properly even though a callback threw; otherwise later steps would
    // be refused as nested.
    EXPECT_FALSE(app.InFrame());
    ASSERT_EQ(errors.size(), 1u);
    // The line names the callback, the object and the exception's text, which is what lets a
    // reader find the failing component.
    EXPECT_EQ(errors[0], "ObjectStore: Update of 'Broken' failed: bad state");
    // A LateUpdate entry from the other object shows that the frame went on past the phase that
    // failed.
    EXPECT_NE(std::find(log.begin(), log.end(), "r.LateUpdate@1"), log.end());
}

TEST_F(LifecycleTest, OnGuiDrawsAFreshOverlayEachFrameInDepthOrder) {
    class Fade : public Component {
      public:
        float alpha = 1.0f;

      protected:
        void OnGUI() override {
            if (alpha <= 0.0f) {
                return;
            }
            // Issued first but with the lower depth, so the sorted list has to move this texture
            // behind the label.
            Gui::SetDepth(-10);
            Gui::DrawTexture({0, 0, 1080, 1920}, "white", {0, 0, 0, alpha});
            Gui::SetDepth(0);
            Gui::Label({10, 10, 200, 40}, "fps");
            // Frame 1 draws with 1.0 and frame 2 with 0.5. In frame 3 alpha is 0 and the method
            // returns before drawing, which leaves the command list empty.
            alpha -= 0.5f;
        }
    };
    SceneObject::Create("Fade").AddComponent<Fade>();
    app.Step();
    const auto sorted = app.GetGui().SortedForDrawing();
    ASSERT_EQ(sorted.size(), 2u);
    EXPECT_EQ(sorted[0].kind, GuiCommand::Kind::LABEL);
    EXPECT_EQ(sorted[1].texture, "white") << "the lowest depth draws last, on top";
    EXPECT_FLOAT_EQ(sorted[1].color.a, 1.0f);
    app.Step();
    // Commands keeps the order of issue, unlike the sorted list, so the texture comes first here.
    EXPECT_FLOAT_EQ(app.GetGui().Commands()[0].color.a, 0.5f);
    app.Step();
    EXPECT_TRUE(app.GetGui().Commands().empty()) << "nothing carried over from the last frame";
}

TEST_F(LifecycleTest, StepFromInsideAFrameIsRefused) {
    auto& r = SceneObject::Create("R").AddComponent<Recorder>(log);
    // The inner call happens while the outer step is in its Update phase. Had it been accepted,
    // the frame count would end above 1.
    r.onUpdate = [&] { app.Step(); };
    app.Step();
    EXPECT_EQ(app.GetClock().FrameCount(), 1);
}

TEST_F(LifecycleTest, NoRoutineStartsFromOnDestroy) {
    class Restarter : public Component {
      public:
        // 99 stands for an OnDestroy that has not run; StartRoutine overwrites it with 0 when it
        // refuses.
        RoutineId started = 99;
        Routine Forever() {
            while (true) {
                co_yield nullptr;
            }
        }

      protected:
        void OnDestroy() override { started = StartRoutine(Forever()); }
    };
    auto& restarter = SceneObject::Create("R").AddComponent<Restarter>();
    Ref<Restarter> ref(restarter);
    app.Step();
    RoutineId started = 0;
    auto& killer = SceneObject::Create("K").AddComponent<Recorder>(log);
    killer.onUpdate = [&] {
        // In the following step the ref is null, so the hook does nothing more.
        if (Restarter* r = ref.Get()) {
            SceneObject::DestroyImmediate(r);
            // Inside a frame a destroyed component stays allocated until the frame ends, so its
            // field can still be read here.
            started = restarter.started;
        }
    };
    app.Step();
    EXPECT_EQ(started, 0u);
    // One more frame, in which a routine left behind by the destroyed component would be resumed.
    app.Step();
}

}  // namespace
}  // namespace gallop::engine
