#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/temp_dir.h"
#include "engine/testing/test_driver.h"
#include "match/rejoin_ticket.h"
#include "support/log_capture.h"

namespace gallop::match {
namespace {

using framework::testing::LogCapture;

// The ticket lives in the preference store across launches, and goes once it expired.
TEST(RejoinTicketTest, KeptAcrossLaunchesUntilItExpiresOrIsCleared) {
    LogCapture log;
    engine::TempDir dir;
    const auto launch = [&] {
        engine::AppConfig config;
        config.dataDirectory = dir.Path() / "data";
        return std::make_unique<engine::TestDriver>(std::move(config));
    };
    const RejoinTicket stored{"127.0.0.1",   7350, "Room 1", std::string(32, 'c'),
                              5'000'000'000, 60,   "1.2"};
    {
        auto device = launch();
        EXPECT_FALSE(RejoinTicket::Load().has_value());
        RejoinTicket::Save(stored);
    }
    {
        auto device = launch();
        const auto loaded = RejoinTicket::LoadUnexpired(4'999'999'999);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->Host, stored.Host);
        EXPECT_EQ(loaded->Port, stored.Port);
        EXPECT_EQ(loaded->Room, stored.Room);
        EXPECT_EQ(loaded->Token, stored.Token);
        EXPECT_EQ(loaded->ExpiresAt, stored.ExpiresAt);
        EXPECT_EQ(loaded->GraceSeconds, 60);
        EXPECT_EQ(loaded->GameVersion, "1.2");
        // At the grace period's end it is no ticket, and it is gone from the store.
        EXPECT_FALSE(RejoinTicket::LoadUnexpired(5'000'000'000).has_value());
        EXPECT_FALSE(RejoinTicket::Load().has_value());
        RejoinTicket::Save(stored);
        RejoinTicket::Clear();
    }
    auto device = launch();
    EXPECT_FALSE(RejoinTicket::Load().has_value());
}

}  // namespace
}  // namespace gallop::match
