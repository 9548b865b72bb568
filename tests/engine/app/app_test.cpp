/*
 * Checks that an App keeps its own objects, clock, tweens and console, and that its frame loop
 * copes with other threads and with exceptions. AppScope chooses the app that static calls such as
 * Time and Log act on, and Step makes its own app current while it runs. Tests that hold several
 * apps use this to show that work follows the app owning an object, whichever app is current. The
 * rest cover the clock's limits, the command line and the way Run ends.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/app/clock.h"
#include "engine/app/command_line_options.h"
#include "engine/app/null_backend.h"
#include "engine/app/time.h"
#include "engine/base/console.h"
#include "engine/base/log.h"
#include "engine/base/main_thread_queue.h"
#include "engine/input/gestures.h"
#include "engine/input/input_state.h"
#include "engine/scene/component.h"
#include "engine/scene/object_store.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace gallop::engine {
namespace {

// Counts its updates and remembers which app was current during the last one, so a test can tell
// whether Step switched to the right app.
class Counter : public Component {
  public:
    int updates = 0;
    App* seenApp = nullptr;

  protected:
    void Update() override {
        ++updates;
        seenApp = App::Current();
    }
};

TEST(AppTest, SeveralAppsStepInTurnEachWithItsOwnState) {
    App first;
    App second;
    Counter* a = nullptr;
    Counter* b = nullptr;
    {
        AppScope scope(first);
        a = &SceneObject::Create("Device").AddComponent<Counter>();
        // The scale applies to the current app only, so the second app keeps running at full
        // speed.
        Time::SetTimeScale(0.5f);
    }
    {
        AppScope scope(second);
        b = &SceneObject::Create("Device").AddComponent<Counter>();
    }
    // No scope is open here, so each Step has to make its own app current and restore the previous
    // state afterwards. That is why Current is null at the end.
    for (int i = 0; i < 3; ++i) {
        first.Step();
        second.Step();
    }
    second.Step();
    EXPECT_EQ(a->updates, 3);
    EXPECT_EQ(b->updates, 4);
    EXPECT_EQ(a->seenApp, &first);
    EXPECT_EQ(b->seenApp, &second);
    // Three frames at half speed give 3 * 0.5 / 60 = 0.025 s, while the second app has four full
    // frames.
    EXPECT_NEAR(first.GetClock().Time(), 3 * 0.5 / 60.0, 1e-12);
    EXPECT_NEAR(second.GetClock().Time(), 4 / 60.0, 1e-12);
    EXPECT_EQ(first.Objects().ObjectCount(), 1u);
    EXPECT_EQ(App::Current(), nullptr);
}

class Waiter : public Component {
  public:
    bool done = false;
    // The flag is set only once the wait has been resumed, so it shows whether half a second has
    // passed on the clock the wait is measured by.
    Routine WaitHalfASecond() {
        Wait wait = Wait::Seconds(0.5f);
        co_await wait;
        done = true;
    }
};

TEST(AppTest, RoutinesAndTweensFollowTheirObjectsAppNotTheCurrentOne) {
    App paused;
    App running;
    Waiter* pausedWaiter = nullptr;
    Waiter* runningWaiter = nullptr;
    {
        AppScope scope(paused);
        pausedWaiter = &SceneObject::Create("Device").AddComponent<Waiter>();
        Time::SetTimeScale(0.0f);
    }
    {
        AppScope scope(running);
        runningWaiter = &SceneObject::Create("Device").AddComponent<Waiter>();
    }
    // With the clocks 5 frames apart, a wait measured on the wrong one would not end on the frame
    // expected below.
    for (int i = 0; i < 5; ++i) {
        running.Step();  // the devices' clocks drift apart
    }
    // Started while the other app is current: each still runs on its own object's clock.
    AppScope wrong(running);
    pausedWaiter->StartRoutine(pausedWaiter->WaitHalfASecond());
    // A child joins its parent's app, even though the other app is current.
    SceneObject& pausedPiece = SceneObject::Create("Piece", &pausedWaiter->Object());
    EXPECT_EQ(&pausedPiece.GetApp(), &paused);
    Tweens::LocalMove(pausedPiece, {1, 0, 0}, 0.5f);
    {
        AppScope right(paused);
        runningWaiter->StartRoutine(runningWaiter->WaitHalfASecond());
    }
    // Half a second is 30 frames. The running waiter must still be waiting after 29 of them and
    // finish on the next, while the app with time scale 0 never gets its waiter or its tween any
    // further.
    for (int i = 0; i < 29; ++i) {
        paused.Step();
        running.Step();
    }
    EXPECT_FALSE(runningWaiter->done) << "measured on its own clock, not the paused app's";
    paused.Step();
    running.Step();
    EXPECT_FALSE(pausedWaiter->done);
    EXPECT_TRUE(runningWaiter->done);
    EXPECT_FLOAT_EQ(pausedPiece.GetTransform().LocalPosition().x, 0.0f);
    // The tween was started while the other app was current, yet it is counted by the app that
    // owns the piece.
    EXPECT_EQ(paused.Tweens().ActiveCount(), 1u);
    EXPECT_EQ(running.Tweens().ActiveCount(), 0u);
}

TEST(AppTest, NestedScopesRestoreThePreviousApp) {
    App outer;
    App inner;
    // Both apps exist, but constructing an app does not make it current, so Require throws.
    EXPECT_THROW(App::Require(), std::logic_error);
    AppScope a(outer);
    {
        AppScope b(inner);
        EXPECT_EQ(App::Current(), &inner);
    }
    EXPECT_EQ(App::Current(), &outer);
}

TEST(AppTest, ClockTracksScaledAndUnscaledTimeAndRefusesNegativeScale) {
    AppConfig config;
    // The backend reports 0.1 s for every frame, which keeps the clock values below exact.
    config.backend = std::make_unique<NullBackend>(0.1);
    App app(std::move(config));
    AppScope scope(app);
    std::vector<std::string> errors;
    app.GetConsole().SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::ERROR) {
            errors.emplace_back(line);
        }
    });
    app.Step();
    Time::SetTimeScale(0.0f);
    app.Step();
    // A negative scale logs one error and leaves the old value of 0 in place. Of the three frames
    // only the first adds scaled time, giving 0.1 s against 0.3 s unscaled.
    Time::SetTimeScale(-1.0f);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    app.Step();
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(Time::CurrentTime(), 0.1, 1e-12);
    EXPECT_NEAR(Time::UnscaledTime(), 0.3, 1e-12);
}

TEST(AppTest, ClockClampsAStalledFrame) {
    Clock clock;
    // A five-second frame is cut to the maximum, and a negative one counts as 0, so the clock does
    // not run backwards.
    clock.Advance(5.0);
    EXPECT_NEAR(clock.UnscaledDeltaTimeExact(), Clock::MAXIMUM_DELTA_TIME, 1e-12);
    clock.Advance(-1.0);
    EXPECT_EQ(clock.UnscaledDeltaTimeExact(), 0.0);
}

TEST(AppTest, CallbacksPostedFromOtherThreadsRunOnTheMainThreadDuringTheFrame) {
    App app;
    std::vector<int> order;
    const std::thread::id mainId = std::this_thread::get_id();
    std::atomic<bool> wrongThread = false;
    std::thread network([&] {
        for (int i = 0; i < 3; ++i) {
            // The index is captured by value because the callback runs after the loop has ended.
            // Inside it, the thread and the InFrame flag are checked to prove that Step made the
            // call.
            app.MainThread().Post([&, i] {
                if (std::this_thread::get_id() != mainId || !app.InFrame()) {
                    wrongThread = true;
                }
                order.push_back(i);
            });
        }
    });
    // Joining first guarantees that all three callbacks are queued before the frame, so their
    // order can be compared exactly. The list is still empty at this point, as posting alone runs
    // nothing.
    network.join();
    EXPECT_TRUE(order.empty());
    app.Step();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(wrongThread);
}

TEST(AppTest, LogLinesCarryTagAndReachTheSinkOncePerKey) {
    App app;
    AppScope scope(app);
    std::vector<std::string> lines;
    app.GetConsole().SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    Log::Info("Board", "ready");
    // The repeated key "k" lets only the first of the two errors through. The debug line is
    // dropped because it lies below the minimum level set before it.
    Log::ErrorOnce("k", "Board", "missing");
    Log::ErrorOnce("k", "Board", "missing");
    app.GetConsole().SetMinimumLevel(LogLevel::WARNING);
    Log::Debug("Board", "hidden");
    EXPECT_EQ(lines, (std::vector<std::string>{"Board: ready", "Board: missing"}));
}

TEST(AppTest, AFailureEscapingAPhaseIsLoggedAndTheFrameFinishes) {
    App app;
    AppScope scope(app);
    std::vector<std::string> errors;
    app.GetConsole().SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::ERROR) {
            errors.emplace_back(line);
        }
    });
    // Two phases fail in this frame: a listener throws during input and this callback throws
    // later. Both errors must be logged in that order, and OnGUI must still run.
    app.MainThread().Post([] { throw std::runtime_error("socket closed"); });
    app.MainThread().Post([] {});
    bool laterPhaseRan = false;
    class Gui : public Component {
      public:
        explicit Gui(bool& ran) : ran(ran) {}

      protected:
        void OnGUI() override { ran = true; }

      private:
        bool& ran;
    };
    SceneObject::Create("Gui").AddComponent<Gui>(laterPhaseRan);
    // The connection is kept in a variable so that the listener is still attached when the frame
    // delivers the touch.
    Connection down = app.GetGestures().fingerDown.Connect(
        [](const Finger&) { throw std::runtime_error("listener broke"); });
    app.GetInput().PushTouchDown(0, {1, 1});
    app.Step();
    EXPECT_TRUE(laterPhaseRan);
    // The in-frame flag has to be cleared even though exceptions were thrown during the frame.
    EXPECT_FALSE(app.InFrame());
    // ASSERT stops the test here on a wrong count, since the next lines index into the vector.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "App: input failed: listener broke");
    EXPECT_NE(errors[1].find("socket closed"), std::string::npos);
}

TEST(AppTest, CommandLineFlagsFillTheConfig) {
    struct Case {
        std::vector<const char*> argv;
        std::string dataDirectory;
        std::string language;
        bool headless;
    };
    const Case cases[] = {
        {{"gallop"}, "", "", false},
        {{"gallop", "--headless", "--data-dir", "/tmp/g", "--language", "fr", "--fixed-step",
          "0.1"},
         "/tmp/g",
         "fr",
         true},
    };
    for (const Case& c : cases) {
        CLI::App cli("gallop");
        CommandLineOptions options;
        options.AddTo(cli);
        cli.parse(static_cast<int>(c.argv.size()), c.argv.data());
        AppConfig config;
        options.ApplyTo(config);
        EXPECT_EQ(config.dataDirectory.string(), c.dataDirectory);
        EXPECT_EQ(config.language, c.language);
        // A backend is present in the config only when the headless flag was given.
        EXPECT_EQ(config.backend != nullptr, c.headless);
        if (c.headless) {
            // The config is moved into the app, so its fields are compared before this. One step
            // then shows that the fixed step of 0.1 s reached the clock.
            App app(std::move(config));
            app.Step();
            EXPECT_NEAR(app.GetClock().UnscaledTime(), 0.1, 1e-12);
        }
    }
    CLI::App cli("gallop");
    CommandLineOptions options;
    options.AddTo(cli);
    // The negative step is rejected while parsing, before any option could be applied to a config.
    const std::vector<const char*> bad{"gallop", "--fixed-step", "-1"};
    EXPECT_THROW(cli.parse(static_cast<int>(bad.size()), bad.data()), CLI::ValidationError);
}

TEST(AppTest, RunStopsWhenQuitIsCalled) {
    App app;
    AppScope scope(app);
    class Quitter : public Component {
      protected:
        // Frame numbers start at 1 and are already raised when Update runs. Quit on frame 5 must
        // let Run return with the count still at 5, and without it the loop would have no reason
        // to end.
        void Update() override {
            if (GetApp().GetClock().FrameCount() == 5) {
                GetApp().Quit();
            }
        }
    };
    SceneObject::Create("Q").AddComponent<Quitter>();
    app.Run();
    EXPECT_EQ(app.GetClock().FrameCount(), 5);
}

}  // namespace
}  // namespace gallop::engine
