#include <filesystem>
#include <fstream>

#include "engine/app_scope.h"
#include "engine/asset_store.h"
#include "framework/log_utils.h"
#include "net/device_fixture.h"
#include "rooms/embedded_server.h"
#include "rooms/event_content.h"
#include "rooms/photon_network_utils.h"
#include "rooms/pun_constants.h"
#include "rooms/rooms_manifest.h"

namespace gallop::rooms {
namespace {

using json = nlohmann::json;

TEST(PhotonNetworkUtilsTest, TranslateEventCodeNamesTheKnownCodes) {
    const std::pair<int, const char*> cases[] = {
        {1, "EVENT_CODE_START_GAME"},      {2, "EVENT_CODE_READY"},
        {101, "EVENT_CODE_SEND_CHAT_ITEM"}, {203, "EVENT_CODE_CLOSE_CONNECTION"},
        {253, "EVENT_CODE_PROPERTIES_CHANGED"}, {7, "7"}, {0, "0"}, {255, "255"}};
    for (const auto& [code, name] : cases) {
        EXPECT_EQ(PhotonNetworkUtils::TranslateEventCode(code), name);
    }
}

TEST(EventContentTest, MissingOrMistypedValuesReadAsDefaults) {
    const json chat = json::array({2});  // a 101 without its item index
    EXPECT_EQ(EventContent::IntAt(chat, 0), 2);
    EXPECT_EQ(EventContent::IntAt(chat, 1), 0);
    EXPECT_FALSE(EventContent::BoolAt(json::array({1, "true"}), 1));
    EXPECT_TRUE(EventContent::BoolAt(json::array({1, true}), 1));
    EXPECT_EQ(EventContent::IntAt(json{{"seat", 1}}, 0), 0);
    EXPECT_FALSE(EventContent::IsArray(json{{"seat", 1}}));
    EXPECT_EQ(EventContent::IntAt(json::array({1e12}), 0), 0);
}

class PhotonNetworkUtilsOnlineTest : public net::testing::OnlineFixture {
protected:
    // A device whose "ServerSettings" asset is written for the test.
    std::unique_ptr<net::testing::Device> DeviceWithSettings(const json& settings) {
        const auto root = std::filesystem::temp_directory_path() /
                          ("gallop-net-settings-" + std::to_string(port) + "-" +
                           std::to_string(counter++));
        std::filesystem::create_directories(root);
        std::ofstream(root / "ServerSettings.json") << settings.dump();
        auto device = std::make_unique<net::testing::Device>("unused");
        RoomsManifest::Register(device->driver.GetApp());
        device->driver.GetApp().Assets().SetRoot(root);
        return device;
    }
    int counter = 0;
};

TEST_F(PhotonNetworkUtilsOnlineTest, ConnectUsingSettingsConfiguresTheClientAndLogs) {
    devices.push_back(DeviceWithSettings({{"Host", "127.0.0.1"}, {"Port", port}, {"UseEmbeddedServer", false}}));
    net::testing::Device& device = *devices.back();
    std::vector<std::string> lines;
    const auto previous = framework::LogUtils::SetSink(
        [&lines](framework::LogUtils::Level, std::string_view line) { lines.emplace_back(line); });
    {
        const engine::AppScope scope(device.driver.GetApp());
        EXPECT_TRUE(PhotonNetworkUtils::ConnectUsingSettings("Ana"));
    }
    framework::LogUtils::SetSink(previous);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "PhotonNetworkUtils: ConnectUsingSettings with AppVersion: 0.1.0"),
              lines.end());
    EXPECT_EQ(device.client->NickName(), "Ana");
    EXPECT_TRUE(device.client->AutomaticallySyncScene());
    EXPECT_TRUE(device.client->EnableCloseConnection());
    WaitUntil([&] { return device.log.Has("connected"); }, "connected with the settings");
}

TEST_F(PhotonNetworkUtilsOnlineTest, LoadLevelOnlyLoadsOnTheMaster) {
    net::testing::Device& master = Connected("master");
    net::testing::Device& guest = Connected("guest");
    for (net::testing::Device* device : {&master, &guest}) {
        device->client->SetAutomaticallySyncScene(true);
        device->driver.GetApp().GetScenes().Register("MenuScene", [] {});
        device->driver.GetApp().GetScenes().Register("GameScene", [] {});
        device->driver.LoadScene("MenuScene");
    }
    MakeRoom({&master, &guest});
    {
        const engine::AppScope scope(guest.driver.GetApp());
        PhotonNetworkUtils::LoadLevel("GameScene");
    }
    guest.driver.Step(3);
    EXPECT_EQ(guest.driver.GetApp().GetScenes().ActiveSceneName(), "MenuScene");
    {
        const engine::AppScope scope(master.driver.GetApp());
        PhotonNetworkUtils::LoadLevel("GameScene");
    }
    WaitUntil([&] { return guest.driver.GetApp().GetScenes().ActiveSceneName() == "GameScene"; },
              "the guest follows the master");
    EXPECT_EQ(master.driver.GetApp().GetScenes().ActiveSceneName(), "GameScene");
}

TEST_F(PhotonNetworkUtilsOnlineTest, TheEmbeddedServerHostsTheService) {
    devices.push_back(DeviceWithSettings({{"Port", 0}, {"UseEmbeddedServer", true}}));
    net::testing::Device& device = *devices.back();
    {
        const engine::AppScope scope(device.driver.GetApp());
        EXPECT_TRUE(PhotonNetworkUtils::ConnectUsingSettings("Solo"));
    }
    WaitUntil([&] { return device.log.Has("connected"); }, "connected to the embedded service");
    device.client->CreateRoom("", net::RoomOptions{});
    WaitUntil([&] { return device.client->InRoom(); }, "a room on the embedded service");
    {
        const engine::AppScope scope(device.driver.GetApp());
        EmbeddedServer::Stop();
    }
    WaitUntil([&] { return device.log.Has("disconnected:ServerShutdown"); }, "the host stops");
}

TEST(PhotonNetworkUtilsOfflineTest, LoadLevelInAnOfflineRoomLoadsAtOnce) {
    net::testing::Device device("solo");
    device.driver.GetApp().GetScenes().Register("GameScene", [] {});
    device.client->SetOfflineMode(true);
    device.client->JoinRandomRoom();
    {
        const engine::AppScope scope(device.driver.GetApp());
        PhotonNetworkUtils::LoadLevel("GameScene");
    }
    device.driver.Step(2);
    EXPECT_EQ(device.driver.GetApp().GetScenes().ActiveSceneName(), "GameScene");
    device.client->Disconnect();
}

}  // namespace
}  // namespace gallop::rooms
