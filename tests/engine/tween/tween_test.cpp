/*
 * Checks the easing curves as plain functions, then tweens and sequences against exact frame
 * numbers. The fixture makes its App the current one, because the Tweens, Time and SceneObject
 * calls do not name an app, and the tests advance it by hand with Steps. A second is 60 frames
 * here, so 0.5 seconds are 30 frames and 0.25 seconds are 15. A typical test creates a tween,
 * steps part of the way, looks at the piece or at captured variables, and steps on past the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/app/clock.h"
#include "engine/app/time.h"
#include "engine/log_capture.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace gallop::engine {
namespace {

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < EASE_COUNT; ++i) {
        // Relies on the enum running from 0 without gaps up to EASE_COUNT.
        const Ease ease = static_cast<Ease>(i);
        EXPECT_NEAR(Easing::Evaluate(ease, 0.0f), 0.0f, 1e-6f) << i;
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f), 1.0f, 1e-6f) << i;
        EXPECT_NEAR(Easing::Evaluate(ease, -2.0f), 0.0f, 1e-6f) << "clamped " << i;
        EXPECT_NEAR(Easing::Evaluate(ease, 3.0f), 1.0f, 1e-6f) << "clamped " << i;
    }
    // 31 is the linear curve plus the in, out and in-out forms of ten families. Adding a curve
    // makes this line fail until the number is raised.
    EXPECT_EQ(EASE_COUNT, 31);
}

TEST(EasingTest, KnownValuesInsideTheRange) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Worked values: OUT_QUAD at 0.5 is 1 - 0.5 * 0.5 = 0.75, and IN_EXPO is 2 to the power 10 *
    // 0.5 - 10 = -5. OUT_BACK mirrors IN_BACK, so it is 1 + 0.0876975 and overshoots the end.
    // OUT_BOUNCE first touches 1 at 1 / 2.75, because 7.5625 / (2.75 * 2.75) = 1.
    const Case cases[] = {
        {Ease::LINEAR, 0.25f, 0.25f},
        {Ease::IN_QUAD, 0.5f, 0.25f},
        {Ease::OUT_QUAD, 0.5f, 0.75f},
        {Ease::IN_CUBIC, 0.5f, 0.125f},
        {Ease::IN_SINE, 0.5f, 1.0f - std::cos(3.14159265f / 4.0f)},
        {Ease::IN_EXPO, 0.5f, std::pow(2.0f, -5.0f)},
        // Back's constant 1.70158: 0.25 * (2.70158 * 0.5 - 1.70158).
        {Ease::IN_BACK, 0.5f, -0.0876975f},
        {Ease::OUT_BACK, 0.5f, 1.0876975f},
        {Ease::OUT_BOUNCE, 1.0f / 2.75f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
    }
    // In-out curves are symmetric about the middle.
    for (Ease e : {Ease::IN_OUT_SINE, Ease::IN_OUT_QUAD, Ease::IN_OUT_CUBIC, Ease::IN_OUT_QUART,
                   Ease::IN_OUT_QUINT, Ease::IN_OUT_EXPO, Ease::IN_OUT_CIRC, Ease::IN_OUT_ELASTIC,
                   Ease::IN_OUT_BACK, Ease::IN_OUT_BOUNCE}) {
        EXPECT_NEAR(Easing::Evaluate(e, 0.5f), 0.5f, 1e-5f) << static_cast<int>(e);
        // Points equally far from the middle must add up to 1, here 0.2 and 0.8.
        EXPECT_NEAR(Easing::Evaluate(e, 0.2f) + Easing::Evaluate(e, 0.8f), 1.0f, 1e-4f)
            << static_cast<int>(e);
    }
}

class TweenTest : public ::testing::Test {
  protected:
    // The order of these members matters: the scope needs the app, and Create needs the scope to
    // know which app gets the piece.
    App app;
    AppScope scope{app};
    SceneObject& piece = SceneObject::Create("Piece");

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            app.Step();
        }
    }
    // World position. The piece has no parent, so this also reads what LocalMove sets.
    float X() const { return piece.GetTransform().Position().x; }
};

TEST_F(TweenTest, MoveEndsExactlyOnTheFrameItsDurationEnds) {
    int completedAt = -1;
    Tweens::Move(piece, {6, 0, 0}, 1.0f).SetEase(Ease::LINEAR).OnComplete([&] {
        completedAt = static_cast<int>(Time::FrameCount());
    });
    // Half of 60 frames puts a linear move to 6 at 3. Frame 59 must not complete it and frame 60
    // must, on the exact end value.
    Steps(30);
    EXPECT_NEAR(X(), 3.0f, 1e-4f);
    Steps(29);
    EXPECT_EQ(completedAt, -1);
    Steps(1);
    EXPECT_EQ(completedAt, 60);
    EXPECT_FLOAT_EQ(X(), 6.0f);
    EXPECT_EQ(app.Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEndsNotAtCreation) {
    // Thirty frames of delay, then thirty of movement. The piece is moved to 4 during the delay,
    // so halfway it stands at 4 + (10 - 4) / 2 = 7; a start value read at creation would give 5.
    Tweens::LocalMove(piece, {10, 0, 0}, 0.5f).SetDelay(0.5f).SetEase(Ease::LINEAR);
    Steps(10);
    piece.GetTransform().SetLocalPosition({4, 0, 0});
    Steps(20);  // delay over: starts from 4
    Steps(15);
    EXPECT_NEAR(X(), 7.0f, 1e-3f);
    Steps(15);
    EXPECT_FLOAT_EQ(X(), 10.0f);
}

TEST_F(TweenTest, FrozenTimeScaleStopsScaledTweensButNotUnscaledOnesOrDelayedCalls) {
    SceneObject& other = SceneObject::Create("Other");
    Tweens::Move(piece, {1, 0, 0}, 0.5f);
    Tweens::Move(other, {1, 0, 0}, 0.5f).SetUnscaled();
    int scaledCalls = 0;
    int realCalls = 0;
    Tweens::DelayedCall(0.25f, [&] { ++scaledCalls; });
    // The last argument makes this call run on real time, so it fires while the time scale is 0.
    Tweens::DelayedCall(
        0.25f, [&] { ++realCalls; }, true);
    Time::SetTimeScale(0.0f);
    Steps(60);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_FLOAT_EQ(other.GetTransform().Position().x, 1.0f);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(realCalls, 1);
    Time::SetTimeScale(1.0f);
    // The frozen second used up nothing of the scaled tween, so it still needs its full 30 frames.
    Steps(30);
    EXPECT_FLOAT_EQ(X(), 1.0f);
    EXPECT_EQ(scaledCalls, 1);
}

TEST_F(TweenTest, YoyoLoopsEndWhereTheyBeganAndRestartLoopsAtTheEnd) {
    struct Case {
        Tween::LoopType type;
        int loops;
        float end;
    };
    // Two yoyo loops go out and back to 0, three end on the way out at 2, and a restarting loop
    // jumps back to 0 before it runs to 2 again.
    for (const Case c : {Case{Tween::LoopType::YOYO, 2, 0.0f}, Case{Tween::LoopType::YOYO, 3, 2.0f},
                         Case{Tween::LoopType::RESTART, 2, 2.0f}}) {
        piece.GetTransform().SetPosition({0, 0, 0});
        int completions = 0;
        Tweens::Move(piece, {2, 0, 0}, 0.25f)
            .SetLoops(c.loops, c.type)
            .SetEase(Ease::LINEAR)
            .OnComplete([&] { ++completions; });
        // A loop of 0.25 seconds is 15 frames. The 5 spare frames would reveal a second completion
        // or a drift after the end.
        Steps(15 * c.loops + 5);
        EXPECT_FLOAT_EQ(X(), c.end) << c.loops;
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, TweenDiesWithItsTargetWithoutCompleting) {
    bool completed = false;
    bool killed = false;
    TweenHandle handle =
        Tweens::Move(piece, {5, 0, 0}, 1.0f).OnComplete([&] { completed = true; }).OnKill([&] {
            killed = true;
        });
    Steps(10);
    // Destroying the target kills the tween: OnKill runs and OnComplete does not. The piece and
    // X() must not be used after this.
    SceneObject::Destroy(&piece);
    Steps(100);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(handle.IsActive());
    handle.SetEase(Ease::LINEAR).Kill();  // harmless on a dead tween
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndKillByTargetCounts) {
    bool completed = false;
    Tweens::Move(piece, {5, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    Tweens::Scale(piece, {2, 2, 2}, 1.0f);
    Steps(2);
    // Returns how many tweens were killed, here the move and the scale. With true they jump to
    // their end values and run OnComplete within this call, before another frame.
    EXPECT_EQ(Tweens::Kill(piece, true), 2);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(X(), 5.0f);
    EXPECT_FLOAT_EQ(piece.GetTransform().LocalScale().y, 2.0f);
    Steps(1);
    EXPECT_EQ(app.Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, SequencePlacesAppendJoinInsertIntervalAndCallbacks) {
    std::vector<std::string> events;
    // Records an event with its frame number, so the list checks order and timing together.
    auto at = [&](const std::string& what) {
        events.push_back(what + "@" + std::to_string(Time::FrameCount()));
    };
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
    SequenceHandle sequence = Tweens::NewSequence();
    // In seconds: a runs 0 to 0.5 and b 0.5 to 1. Join starts c together with b, so it runs 0.5 to
    // 0.75, and Insert puts d at 0.25 to 0.5. The interval stretches the end from 1 to 1.5, where
    // the callback lands, at frame 90. InsertCallback at 0 fires in the first frame stepped, frame
    // 1.
    sequence
        .Append(Tweens::Virtual(0, 1, 0.5f, [&](float v) { a = v; }).OnComplete([&] { at("a"); }))
        .Append(Tweens::Virtual(0, 1, 0.5f, [&](float v) { b = v; }).OnComplete([&] { at("b"); }))
        .Join(Tweens::Virtual(0, 1, 0.25f, [&](float v) { c = v; }).OnStart([&] { at("c-start"); }))
        .Insert(0.25f, Tweens::Virtual(0, 1, 0.25f, [&](float v) { d = v; }).OnStart([&] {
            at("d-start");
        }))
        .AppendInterval(0.5f)
        .AppendCallback([&] { at("callback"); })
        .InsertCallback(0.0f, [&] { at("first"); });
    sequence.OnComplete([&] { at("done"); });
    // Frame 15: a is halfway and d is just starting.
    Steps(15);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_NEAR(d, 0.0f, 1e-4f);
    // Frame 45: b has done 15 of its 30 frames, and a, c and d have ended.
    Steps(30);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(d, 1.0f);
    EXPECT_FLOAT_EQ(c, 1.0f);
    EXPECT_NEAR(b, 0.5f, 1e-4f);
    Steps(75);
    // Order within one frame counts too: a completes before c starts at 30, and the callback runs
    // before the sequence reports done at 90.
    const std::vector<std::string> expected{"first@1", "d-start@15",  "a@30",   "c-start@30",
                                            "b@60",    "callback@90", "done@90"};
    EXPECT_EQ(events, expected);
}

TEST_F(TweenTest, SequenceItemsLockOnceItStarts) {
    LogCapture errors(app);
    SequenceHandle sequence = Tweens::NewSequence();
    sequence.Append(Tweens::Move(piece, {1, 0, 0}, 0.5f));
    // The sequence has begun by now, so the Append below is refused with a logged error.
    Steps(2);
    auto late = Tweens::Move(piece, {9, 0, 0}, 1.0f);
    sequence.Append(late);
    EXPECT_TRUE(errors.Contains("locked"));
    // The sequence moves the piece for 30 frames and the refused tween for 60, so the latter has
    // the last word and the piece ends at 9.
    Steps(70);
    EXPECT_FLOAT_EQ(X(), 9.0f) << "the refused tween ran on its own";
}

TEST_F(TweenTest, SequenceOfMovesChainsStartValues) {
    SequenceHandle sequence = Tweens::NewSequence();
    sequence.Append(Tweens::LocalMove(piece, {1, 0, 0}, 0.5f).SetEase(Ease::LINEAR))
        .Append(Tweens::LocalMove(piece, {1, 2, 0}, 0.5f).SetEase(Ease::LINEAR));
    // Frame 45 is halfway through the second move. It starts where the first one ended, so x stays
    // at 1 while y goes from 0 to 1; a start read at creation would put x at 0.5.
    Steps(45);
    EXPECT_NEAR(piece.GetTransform().LocalPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(piece.GetTransform().LocalPosition().y, 1.0f, 1e-4f);
}

TEST_F(TweenTest, LoopingSequenceReplaysItsCallbacksAndKillingItStopsItsItems) {
    int calls = 0;
    int completions = 0;
    SequenceHandle sequence = Tweens::NewSequence();
    sequence.AppendCallback([&] { ++calls; })
        .Append(Tweens::LocalMove(piece, {1, 0, 0}, 0.25f).SetEase(Ease::LINEAR))
        .SetLoops(3);
    sequence.OnComplete([&] { ++completions; });
    // Three loops of 15 frames end at 45. The callback at the front runs once per loop, OnComplete
    // once for the whole sequence.
    Steps(50);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(X(), 1.0f);

    piece.GetTransform().SetLocalPosition({0, 0, 0});
    SequenceHandle killed = Tweens::NewSequence();
    killed.Append(Tweens::LocalMove(piece, {4, 0, 0}, 1.0f).SetEase(Ease::LINEAR));
    Steps(30);
    const float halfway = X();
    // Killed without completing, so the piece stays where it is; 30 more frames would otherwise
    // bring it to 4.
    killed.Kill();
    Steps(30);
    EXPECT_FLOAT_EQ(X(), halfway);
    EXPECT_FALSE(killed.IsActive());
}

TEST_F(TweenTest, SequenceItemWhoseTargetDiesStopsWhileTheRestRunsOn) {
    SceneObject& doomed = SceneObject::Create("Doomed");
    bool after = false;
    SequenceHandle sequence = Tweens::NewSequence();
    sequence.Append(Tweens::LocalMove(doomed, {1, 0, 0}, 0.5f))
        .Join(Tweens::LocalMove(piece, {2, 0, 0}, 0.5f).SetEase(Ease::LINEAR))
        .AppendCallback([&] { after = true; });
    Steps(10);
    SceneObject::Destroy(&doomed);
    // The dead item keeps its place in the timeline, so the callback still fires at frame 30 and
    // the joined move reaches its end.
    Steps(30);
    EXPECT_TRUE(after);
    EXPECT_FLOAT_EQ(X(), 2.0f);
}

TEST_F(TweenTest, ShakeStaysWithinStrengthAndReturnsToTheOrigin) {
    piece.GetTransform().SetLocalPosition({1, 1, 1});
    bool done = false;
    Tweens::ShakePosition(piece, 0.5f, {0.5f, 0.25f, 0.0f}, 20, 90.0f, true).OnComplete([&] {
        done = true;
    });
    bool moved = false;
    // The shake lasts 30 frames; these 29 are the ones in which the piece may be off its origin.
    for (int i = 0; i < 29; ++i) {
        app.Step();
        const glm::vec3 offset = piece.GetTransform().LocalPosition() - glm::vec3(1, 1, 1);
        EXPECT_LE(std::abs(offset.x), 0.5f + 1e-5f);
        EXPECT_LE(std::abs(offset.y), 0.25f + 1e-5f);
        EXPECT_FLOAT_EQ(offset.z, 0.0f);
        // Without this a shake that did nothing would pass the limits above.
        moved = moved || glm::length(offset) > 0.05f;
    }
    EXPECT_TRUE(moved);
    app.Step();
    EXPECT_TRUE(done);
    // An exact comparison: the shake must put back the original position, not one close to it.
    EXPECT_EQ(piece.GetTransform().LocalPosition(), glm::vec3(1, 1, 1));
}

TEST_F(TweenTest, RotateScaleColorAndFloatReachTheirEnds) {
    Color color{1, 0, 0, 1};
    float value = 2.0f;
    Tweens::Rotate(piece, {0, 90, 0}, 0.5f);
    // Getter and setter let a tween drive a plain variable. They capture by reference, so the
    // variable has to outlive the tween's last step.
    Tweens::ColorTo([&] { return color; }, [&](const Color& c) { color = c; }, Color{0, 0, 1, 0},
                    0.5f);
    Tweens::FloatTo([&] { return value; }, [&](const float& v) { value = v; }, 4.0f, 0.5f)
        .SetEase(Ease::IN_OUT_BOUNCE);
    Steps(30);
    // A quarter turn about y swings a forward direction along z round to x.
    EXPECT_NEAR(piece.GetTransform().Forward().x, 1.0f, 1e-5f);
    EXPECT_EQ(color, (Color{0, 0, 1, 0}));
    EXPECT_FLOAT_EQ(value, 4.0f);
}

}  // namespace
}  // namespace gallop::engine
