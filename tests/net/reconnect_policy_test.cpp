#include <gtest/gtest.h>

#include <vector>

#include "net/reconnect_policy.h"

namespace gallop::net {
namespace {

// Every attempt fails at once: the times they were made at, from a drop at 100 s.
std::vector<double> AttemptTimes(double grace) {
    ReconnectPolicy policy(grace);
    policy.Start(100.0);
    std::vector<double> times;
    for (double now = 100.0; now <= 100.0 + grace + 1.0; now += 0.25) {
        if (policy.TakeAttempt(now)) {
            times.push_back(now - 100.0);
            policy.AttemptFailed(now);
        }
    }
    return times;
}

TEST(ReconnectPolicyTest, BacksOffFromHalfASecondDoublingToEightAndStopsAtTheGraceEnd) {
    EXPECT_EQ(AttemptTimes(60.0),
              (std::vector<double>{0.5, 1.5, 3.5, 7.5, 15.5, 23.5, 31.5, 39.5, 47.5, 55.5}));
    // A short grace: the attempt that would fall on or after its end is never made.
    EXPECT_EQ(AttemptTimes(3.5), (std::vector<double>{0.5, 1.5}));
}

TEST(ReconnectPolicyTest, AnAttemptUnderwayIsNotRepeatedAndADropStartsOver) {
    ReconnectPolicy policy(60.0);
    EXPECT_FALSE(policy.TakeAttempt(0.0));  // not started
    policy.Start(10.0);
    EXPECT_FALSE(policy.TakeAttempt(10.25));
    ASSERT_TRUE(policy.TakeAttempt(10.5));
    // A slow attempt: nothing more is due while it runs.
    EXPECT_FALSE(policy.TakeAttempt(30.0));
    EXPECT_FALSE(policy.NextAttemptAt().has_value());
    policy.AttemptFailed(30.0);
    EXPECT_EQ(policy.NextAttemptAt(), 31.0);

    // Back, then dropped again later: the backoff and the grace count from the new drop.
    policy.Stop();
    EXPECT_FALSE(policy.Active());
    policy.Start(200.0);
    EXPECT_EQ(policy.NextAttemptAt(), 200.5);
    EXPECT_FALSE(policy.Expired(259.9));
    EXPECT_TRUE(policy.Expired(260.0));
    EXPECT_FALSE(policy.TakeAttempt(261.0));
}

}  // namespace
}  // namespace gallop::net
