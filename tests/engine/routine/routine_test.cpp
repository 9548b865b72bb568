/*
 * Checks how coroutines owned by a component are started, suspended, resumed and torn down. Runner
 * holds the routines under test; they write marks stamped with the frame number, and their Guard
 * locals count destroyed coroutine frames. A routine runs to its first suspension inside
 * StartRoutine and then advances as the fixture steps the app. The tests compare the marks with
 * exact frames, so moving a resume by one frame breaks them. Stopping a routine, deactivating or
 * destroying its owner, and destroying the app must all release the suspended frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/app/clock.h"
#include "engine/app/time.h"
#include "engine/base/console.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object_store.h"
#include "engine/scene/scene_object.h"

namespace gallop::engine {
namespace {

// Counts how often the frames of its routines are destroyed, to prove locals' destructors run.
struct Guard {
    explicit Guard(std::shared_ptr<int> destroyed) : destroyed(std::move(destroyed)) {}
    // Without copies, one guard local adds exactly one to the count.
    Guard(const Guard&) = delete;
    ~Guard() { ++*destroyed; }
    std::shared_ptr<int> destroyed;
};

class Runner : public Component {
  public:
    // Shared so a test can read them after the component is freed.
    std::shared_ptr<std::vector<std::string>> marks = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<int> guards = std::make_shared<int>(0);
    // The test fills in these ids from what StartRoutine returns. The routine using selfStopId
    // must therefore suspend once before reading it, because its first part runs before
    // StartRoutine has returned.
    RoutineId selfStopId = 0;
    RoutineId otherId = 0;

    // Gives entries such as "begin@0", so one comparison checks both the order and the frame.
    void Mark(const std::string& what) {
        marks->push_back(what + "@" + std::to_string(GetApp().GetClock().FrameCount()));
    }

    Routine Frames(int count) {
        Mark("begin");
        Wait wait = Wait::Frames(count);
        co_await wait;
        Mark("end");
    }

    Routine Seconds(float seconds, bool real) {
        Guard guard(guards);
        Mark("begin");
        Wait wait = real ? Wait::RealSeconds(seconds) : Wait::Seconds(seconds);
        co_await wait;
        Mark("end");
    }

    Routine Loop() {
        Guard guard(guards);
        while (true) {
            Mark("tick");
            co_yield nullptr;
        }
    }

    Routine Child(int frames) {
        Guard guard(guards);
        Mark("child-begin");
        Wait wait = Wait::Frames(frames);
        co_await wait;
        Mark("child-end");
    }

    Routine Instant() {
        Mark("instant");
        co_return;
    }

    Routine Parent() {
        Guard guard(guards);
        Mark("parent-begin");
        // Moving the child into the await hands its frame to the waiting parent. While the child
        // waits, two guards are alive, one in the parent and one in the child.
        Routine child = Child(2);
        co_await std::move(child);
        Mark("parent-middle");
        Routine instant = Instant();
        co_await std::move(instant);
        Mark("parent-end");
    }

    Routine StopsItself() {
        Guard guard(guards);
        Mark("begin");
        co_yield nullptr;
        StopRoutine(selfStopId);
        Mark("after-stop");  // still runs to the next suspension
        co_yield nullptr;
        Mark("never");
    }

    Routine StopsOther() {
        co_yield nullptr;
        StopRoutine(otherId);
        Mark("stopped-other");
    }

    Routine Until(std::shared_ptr<bool> flag) {
        Mark("begin");
        Wait wait = Wait::Until([flag] { return *flag; });
        co_await wait;
        Mark("end");
    }

    // Awaits temporaries directly; the await_transform copies them into the frame first.
    Routine Temporaries() {
        co_await Wait::Seconds(0.05f);
        Mark("after-wait");
        co_await Child(1);
        Mark("after-child");
    }

    Routine Throws() {
        co_yield nullptr;
        throw std::runtime_error("boom");
    }

    Routine DestroysOwner() {
        Guard guard(guards);
        co_yield nullptr;
        // The routine goes on running inside a component whose object has just been destroyed.
        // Mark still reads that component, so its memory must last until the step is over.
        SceneObject::DestroyImmediate(&Object());
        Mark("after-destroy");
        co_yield nullptr;
        Mark("never");
    }
};

class RoutineTest : public ::testing::Test {
  protected:
    // Members are built in this order and destroyed in reverse. Create takes no app argument and
    // relies on the scope, so the scope has to come before the runner.
    App app;
    AppScope scope{app};
    Runner& runner = SceneObject::Create("Runner").AddComponent<Runner>();

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            app.Step();
        }
    }
};

TEST_F(RoutineTest, FrameWaitsResumeOnTheRightFrame) {
    struct Case {
        int frames;
        int resumesAfter;
    };
    // Counts of 0 and -3 act like 1, since a wait takes at least one frame. The clock is not reset
    // between cases, hence the expected frames are relative to start.
    for (const Case c : {Case{1, 1}, Case{0, 1}, Case{-3, 1}, Case{3, 3}}) {
        (*runner.marks).clear();
        const auto start = app.GetClock().FrameCount();
        runner.StartRoutine(runner.Frames(c.frames));
        Steps(5);
        ASSERT_EQ((*runner.marks).size(), 2u) << c.frames;
        EXPECT_EQ((*runner.marks)[0], "begin@" + std::to_string(start));
        EXPECT_EQ((*runner.marks)[1], "end@" + std::to_string(start + c.resumesAfter)) << c.frames;
    }
}

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroAndRealWaitsDoNot) {
    // Moves the clock to frame 1, where both routines begin.
    Steps(1);
    runner.StartRoutine(runner.Seconds(0.5f, false));
    runner.StartRoutine(runner.Seconds(0.5f, true));
    Time::SetTimeScale(0.0f);
    Steps(300);
    // Only the real-time wait finished: 0.5 s at 60 frames per second is 30 frames.
    EXPECT_EQ((*runner.marks), (std::vector<std::string>{"begin@1", "begin@1", "end@31"}));
    Time::SetTimeScale(1.0f);
    // The scaled wait has made no progress by frame 301. It needs 30 frames at normal speed, so 29
    // are too few and the next one, frame 331, ends it.
    Steps(29);
    EXPECT_EQ((*runner.marks).size(), 3u);
    Steps(1);
    EXPECT_EQ((*runner.marks).back(), "end@331");
}

TEST_F(RoutineTest, HalfTimeScaleDoublesAScaledWait) {
    Time::SetTimeScale(0.5f);
    runner.StartRoutine(runner.Seconds(1.0f, false));
    // At half speed a frame adds 1/120 s of scaled time, so one second takes 120 frames.
    Steps(119);
    EXPECT_EQ((*runner.marks).size(), 1u);
    Steps(1);
    EXPECT_EQ((*runner.marks).back(), "end@120");
}

TEST_F(RoutineTest, NestedRoutineParentContinuesInTheStepTheChildEnds) {
    runner.StartRoutine(runner.Parent());
    // The child begins in frame 0 and waits two frames. Its end, the rest of the parent and the
    // whole instant routine all run in frame 2, since awaiting a routine that never suspends costs
    // no frame.
    Steps(3);
    const std::vector<std::string> expected{"parent-begin@0",  "child-begin@0", "child-end@2",
                                            "parent-middle@2", "instant@2",     "parent-end@2"};
    EXPECT_EQ((*runner.marks), expected);
    EXPECT_EQ((*runner.guards), 2);
    EXPECT_EQ(runner.RoutineCount(), 0u);
}

TEST_F(RoutineTest, AwaitedTemporariesAreSafe) {
    runner.StartRoutine(runner.Temporaries());
    Steps(5);
    // At 60 frames per second 0.05 s is 3 frames. The child then starts in frame 3 and waits one
    // more.
    EXPECT_EQ((*runner.marks), (std::vector<std::string>{"after-wait@3", "child-begin@3",
                                                         "child-end@4", "after-child@4"}));
    EXPECT_EQ(*runner.guards, 1);
}

TEST_F(RoutineTest, NothingResumesTwiceInOneFrame) {
    runner.StartRoutine(runner.Loop());
    Steps(4);
    // Four steps give five ticks, because the first comes from StartRoutine itself in frame 0.
    EXPECT_EQ((*runner.marks),
              (std::vector<std::string>{"tick@0", "tick@1", "tick@2", "tick@3", "tick@4"}));
}

TEST_F(RoutineTest, StoppingWhileSuspendedDestroysTheWholeStackAtOnce) {
    const RoutineId id = runner.StartRoutine(runner.Parent());
    Steps(1);
    EXPECT_TRUE(runner.StopRoutine(id));
    EXPECT_EQ((*runner.guards), 2) << "parent and child locals destroyed";
    EXPECT_FALSE(runner.StopRoutine(id));
    Steps(3);
    EXPECT_EQ((*runner.marks), (std::vector<std::string>{"parent-begin@0", "child-begin@0"}));
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextSuspension) {
    runner.selfStopId = runner.StartRoutine(runner.StopsItself());
    Steps(3);
    EXPECT_EQ((*runner.marks), (std::vector<std::string>{"begin@0", "after-stop@1"}));
    EXPECT_EQ((*runner.guards), 1);
    EXPECT_EQ(runner.RoutineCount(), 0u);
}

TEST_F(RoutineTest, RoutineCanStopAnotherMidWait) {
    // The id must be stored before the stopping routine reads it in frame 1.
    runner.otherId = runner.StartRoutine(runner.Seconds(10.0f, false));
    runner.StartRoutine(runner.StopsOther());
    Steps(2);
    EXPECT_FALSE(runner.IsRoutineRunning(runner.otherId));
    EXPECT_EQ((*runner.guards), 1);
    EXPECT_EQ((*runner.marks), (std::vector<std::string>{"begin@0", "stopped-other@1"}));
}

TEST_F(RoutineTest, DestroyingTheOwnerMidWaitKillsItsRoutines) {
    runner.StartRoutine(runner.Seconds(1.0f, false));
    runner.StartRoutine(runner.Parent());
    Steps(1);
    SceneObject::Destroy(&runner.Object());
    // The component is gone; nothing of it may run again (ASan would catch a resume).
    Steps(120);
    SUCCEED();
}

TEST_F(RoutineTest, RoutineDestroyingItsOwnObjectFinishesTheStepSafely) {
    // Shared copies, because the runner and its own pointers are freed during the steps.
    const auto marks = runner.marks;
    const auto guards = runner.guards;
    runner.StartRoutine(runner.DestroysOwner());
    // Started second, so in frame 1 its owner is already destroyed when its turn comes. It leaves
    // no second tick, yet its guard still counts along with that of the destroying routine.
    runner.StartRoutine(runner.Loop());
    Ref<Runner> ref(runner);
    Steps(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(*marks, (std::vector<std::string>{"tick@0", "after-destroy@1"}));
    EXPECT_EQ(*guards, 2);
    EXPECT_EQ(app.Objects().ObjectCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsRoutines) {
    runner.StartRoutine(runner.Loop());
    Steps(1);
    runner.Object().SetActive(false);
    // Checked without a step in between: deactivation stops routines immediately.
    EXPECT_EQ(runner.RoutineCount(), 0u);
    EXPECT_EQ((*runner.guards), 1);
    EXPECT_EQ(runner.StartRoutine(runner.Loop()), 0u) << "inactive objects start none";
}

TEST_F(RoutineTest, UntilChecksEachFrameFromTheNextOn) {
    auto flag = std::make_shared<bool>(true);
    runner.StartRoutine(runner.Until(flag));
    EXPECT_EQ((*runner.marks).size(), 1u) << "not finished in the frame it began";
    Steps(1);
    EXPECT_EQ((*runner.marks).back(), "end@1");
    *flag = false;
    runner.StartRoutine(runner.Until(flag));
    // These steps run frames 2 to 6 with the flag false, so the last mark stays the one from frame
    // 1. Once the flag is set, frame 7 sees it.
    Steps(5);
    EXPECT_EQ((*runner.marks).back(), "begin@1");
    *flag = true;
    Steps(1);
    EXPECT_EQ((*runner.marks).back(), "end@7");
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
    std::vector<std::string> errors;
    app.GetConsole().SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::ERROR) {
            errors.emplace_back(line);
        }
    });
    runner.StartRoutine(runner.Throws());
    // The routine suspends once before throwing, so the exception arises in the first step. The
    // second step shows that it is neither resumed nor logged again.
    Steps(2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    EXPECT_EQ(runner.RoutineCount(), 0u);
}

TEST_F(RoutineTest, DestroyingTheAppWithRunningRoutinesRunsTheirDestructors) {
    std::shared_ptr<int> guards;
    {
        App other;
        AppScope otherScope(other);
        Runner& r = SceneObject::Create("R").AddComponent<Runner>();
        // Copied out so that the count can be read after the inner app is gone. The three guards
        // are those of the parent, its waiting child and the loop.
        guards = r.guards;
        r.StartRoutine(r.Parent());
        r.StartRoutine(r.Loop());
        other.Step();
        EXPECT_EQ(*guards, 0);
    }
    EXPECT_EQ(*guards, 3);
}

}  // namespace
}  // namespace gallop::engine
