// Which server the lobby connects to: the address a player types or gives on the command line,
// the menu setting in the preference store, and the settings asset beneath them.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/testing/test_driver.h"
#include "framework/player_prefs_utils.h"
#include "rooms/server_address.h"
#include "rooms/server_preference.h"
#include "rooms/server_settings.h"
#include "support/quiet_log.h"

namespace gallop::rooms {
namespace {

// Brackets belong to the written form only. Parsing "[::1]:7350" keeps the host as "::1", and
// ToString has to put the brackets back to give the same text.
TEST(ServerAddressTest, ReadsHostAndPortAndWritesThemBack) {
    const struct {
        const char* text;
        const char* host;
        int port;
    } cases[] = {
        {"127.0.0.1:7350", "127.0.0.1", 7350},
        {"game-host.local:1", "game-host.local", 1},
        {"192.168.1.20:65535", "192.168.1.20", 65535},
        {"[::1]:7350", "::1", 7350},
    };
    for (const auto& c : cases) {
        const ServerAddress address = ServerAddress::Parse(c.text);
        EXPECT_EQ(address.Host, c.host) << c.text;
        EXPECT_EQ(address.Port, c.port) << c.text;
        EXPECT_EQ(address.ToString(), c.text);
    }
}

// Each text breaks one rule, and the message must name that rule and also show the expected
// HOST:PORT form. The port has two kinds of refusal: 65536 is read as a number and fails the
// range, while the six digits of 123456 are already refused as not a number.
TEST(ServerAddressTest, RefusesWhatIsNoAddressSayingWhy) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"", "no port"},
        {"localhost", "no port"},
        {":7350", "no host"},
        {"host:", "not a number"},
        {"host:73a0", "not a number"},
        {"host:0", "between 1 and 65535"},
        {"host:65536", "between 1 and 65535"},
        {"host:123456", "not a number"},
        {"host:-1", "not a number"},
        {"my host:7350", "character"},
        {"ws://host:7350", "without a scheme"},
        {"::1:7350", "brackets"},
        {"[::1:7350", "not closed"},
        {"[::1]7350", "no port"},
    };
    for (const auto& c : cases) {
        try {
            ServerAddress::Parse(c.text);
            // Reached only when Parse returns instead of throwing. The failure is not fatal, so
            // the remaining texts are still tried.
            ADD_FAILURE() << "'" << c.text << "' was read as an address";
        } catch (const std::invalid_argument& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
            EXPECT_NE(message.find("HOST:PORT"), std::string::npos) << message;
        }
    }
}

TEST(ServerAddressTest, LoopbackIsThisComputer) {
    for (const char* host : {"127.0.0.1", "127.1.2.3", "localhost", "::1"}) {
        // The extra parentheses keep the comma inside the braces from being taken by the
        // preprocessor as a separator between macro arguments.
        EXPECT_TRUE((ServerAddress{host, 7350}.IsLoopback())) << host;
    }
    // Any 127.x.x.x address counts as loopback, but a bare "127" does not, nor does an IPv6
    // address that merely resembles "::1".
    for (const char* host : {"192.168.1.20", "127", "example.com", "::2"}) {
        EXPECT_FALSE((ServerAddress{host, 7350}.IsLoopback())) << host;
    }
}

TEST(ServerPreferenceTest, CommandLineOverMenuSettingOverAsset) {
    const framework::testing::QuietLog quiet;
    engine::TestDriver driver;
    ServerSettings asset;
    asset.Host = "127.0.0.1";
    asset.Port = 7350;

    // With neither an override nor a stored setting, the asset decides. The steps below add one
    // layer at a time, each hiding the one beneath it.
    EXPECT_EQ(ServerPreference::Resolve(asset), (ServerAddress{"127.0.0.1", 7350}));
    ServerPreference::Save(ServerAddress{"192.168.1.20", 9000});
    EXPECT_EQ(ServerPreference::Resolve(asset), (ServerAddress{"192.168.1.20", 9000}));
    ServerPreference::SetOverride(ServerAddress{"example.com", 80});
    EXPECT_EQ(ServerPreference::Resolve(asset), (ServerAddress{"example.com", 80}));
    // The override is this run's only: the store still holds the menu setting.
    EXPECT_EQ(ServerPreference::Load(asset), (ServerAddress{"192.168.1.20", 9000}));
    // Both layers are set through the class and not through an object, so they are taken away
    // here, which also shows that the asset comes through again.
    ServerPreference::SetOverride(std::nullopt);
    ServerPreference::Clear();
    EXPECT_EQ(ServerPreference::Resolve(asset), (ServerAddress{"127.0.0.1", 7350}));
}

TEST(ServerPreferenceTest, AStoredValueThatIsNoAddressReadsAsTheAsset) {
    const framework::testing::QuietLog quiet;
    engine::TestDriver driver;
    ServerSettings asset;
    const struct {
        const char* host;
        int port;
    } cases[] = {{"bad host", 7350}, {"10.0.0.1", 0}, {"10.0.0.1", 70000}};
    for (const auto& c : cases) {
        // Written straight to the store under the preference's own keys, with host and port apart,
        // the way a damaged setting would be found.
        framework::PlayerPrefsUtils::SaveString(ServerPreference::PREF_SERVER_HOST, c.host);
        framework::PlayerPrefsUtils::SaveInt(ServerPreference::PREF_SERVER_PORT, c.port);
        EXPECT_EQ(ServerPreference::Load(asset), (ServerAddress{asset.Host, asset.Port}))
            << c.host << ":" << c.port;
    }
}

}  // namespace
}  // namespace gallop::rooms
