/*
 * Runs a room service and several simulated devices inside one test, so that online play can be
 * checked over a real connection. A test takes devices from the fixture, connects them and brings
 * them into a room; their clients' callbacks end up as text lines in a log per device. Devices
 * advance solely when they are stepped, which WaitUntil does for all of them in turn on the test's
 * thread. Waiting for a condition is therefore what moves messages along, and the service must be
 * listening before the first device connects.
 */
#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/app_scope.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/test_driver.h"
#include "net/network.h"
#include "net/room_client.h"
#include "net/server_process.h"
#include "server/room_server.h"
#include "server/server_log.h"

namespace gallop::net::testing {

// Writes every callback as one readable line, so a test compares sequences.
class CallbackLog : public RoomClient::ICallbacks {
  public:
    void OnConnectedToMaster() override { lines.push_back("connected"); }
    void OnDisconnected(DisconnectCause cause) override {
        lines.push_back(fmt::format("disconnected:{}", DisconnectCauseName(cause)));
    }
    void OnJoinedLobby() override { lines.push_back("joinedLobby"); }
    void OnLeftLobby() override { lines.push_back("leftLobby"); }
    // An update is treated as a list of changes: rooms are added or replaced by name, and one
    // marked as removed is taken out again. lastList thus holds the rooms still listed after all
    // updates so far, while the log line just says that an update came.
    void OnRoomListUpdate(const std::vector<RoomInfo>& rooms) override {
        for (const RoomInfo& room : rooms) {
            lastList[room.Name] = room;
            if (room.RemovedFromList) {
                lastList.erase(room.Name);
            }
        }
        lines.push_back("roomList");
    }
    void OnCreatedRoom() override { lines.push_back("created"); }
    // Failures are logged by code alone. The message is left out so that tests do not depend on
    // its wording.
    void OnCreateRoomFailed(int code, const std::string&) override {
        lines.push_back(fmt::format("createFailed:{}", code));
    }
    void OnJoinedRoom() override { lines.push_back("joined"); }
    void OnJoinRoomFailed(int code, const std::string&) override {
        lines.push_back(fmt::format("joinFailed:{}", code));
    }
    void OnJoinRandomFailed(int code, const std::string&) override {
        lines.push_back(fmt::format("joinRandomFailed:{}", code));
    }
    void OnLeftRoom() override { lines.push_back("left"); }
    void OnPlayerEnteredRoom(const Player& player) override {
        lines.push_back(fmt::format("entered:{}", player.ActorNumber));
    }
    void OnPlayerLeftRoom(const Player& player) override {
        lines.push_back(fmt::format("playerLeft:{}", player.ActorNumber));
    }
    // The JSON is written compactly with its keys in sorted order, so equal content gives equal
    // text, such as props:2:{"a":1,"b":2} whichever key was set first.
    void OnPlayerPropertiesUpdate(const Player& player, const nlohmann::json& changed) override {
        lines.push_back(fmt::format("props:{}:{}", player.ActorNumber, changed.dump()));
    }
    void OnRoomPropertiesUpdate(const nlohmann::json& changed) override {
        lines.push_back(fmt::format("roomProps:{}", changed.dump()));
    }
    void OnMasterClientSwitched(const Player& master) override {
        lines.push_back(fmt::format("master:{}", master.ActorNumber));
    }
    void OnEvent(const EventData& event) override {
        lines.push_back(
            fmt::format("event:{}:{}:{}", event.Code, event.Sender, event.CustomData.dump()));
    }

    // Matches a whole line, and a line stays in the log once written. To wait for a second
    // occurrence of the same callback, clear the lines first or count them.
    bool Has(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Returns the lines that begin with the prefix, in the order they came. End the prefix with
    // its colon: props:1 would also match actor 12, props:1: does not.
    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> result;
        for (const std::string& line : lines) {
            if (line.rfind(prefix, 0) == 0) {
                result.push_back(line);
            }
        }
        return result;
    }

    std::vector<std::string> lines;
    std::map<std::string, RoomInfo> lastList;
};

// One simulated device: a headless app, its client and a log of the client's callbacks.
struct Device {
    explicit Device(const std::string& nickname)
        : driver(engine::AppConfig{}, engine::TestDriver::DEFAULT_STEP, false) {
        // Network::Client() belongs to the current app. The scope makes this device's app the
        // current one, which gives every device a client of its own.
        const engine::AppScope scope(driver.GetApp());
        client = &Network::Client();
        client->SetNickName(nickname);
        client->SetGameVersion("1.0");
        logRegistration = client->AddCallbackTarget(log);
    }

    // The order matters for destruction: the registration goes first, while the log it refers to
    // and the app behind the client still exist.
    engine::TestDriver driver;
    RoomClient* client = nullptr;
    CallbackLog log;
    TargetRegistration logRegistration;
};

// A real room service on a loopback port of its own, and devices that talk to it.
class OnlineFixture : public ::testing::Test {
  protected:
    enum class Service { IN_PROCESS, PROGRAM };

    explicit OnlineFixture(Service service = Service::IN_PROCESS, int threads = 1,
                           server::ServerLimits limits = {}) {
        // With the separate program the threads and limits arguments have no effect and server
        // stays null, so tests that need them must use the in-process service.
        if (service == Service::PROGRAM) {
            program = std::make_unique<ServerProcess>();
            port = program->port;
            return;
        }
        server::ServerLog::SetEnabled(false);
        server::ServerOptions options;
        // Port 0 lets the system pick a free port, so test runs side by side do not collide. The
        // port actually taken is what Listen returns below.
        options.port = 0;
        options.seed = 11;
        options.threads = threads;
        options.limits = limits;
        server = std::make_unique<server::RoomServer>(options);
        port = server->Listen();
        server->Start();
    }
    ~OnlineFixture() override {
        // Devices go before the service, so their clients shut down while it is still there.
        devices.clear();
        server.reset();
        program.reset();
    }

    Device& AddDevice(const std::string& nickname) {
        // Devices are held by pointer, so a reference handed out earlier stays valid when the
        // vector grows.
        devices.push_back(std::make_unique<Device>(nickname));
        return *devices.back();
    }
    Device& Connected(const std::string& nickname) {
        Device& device = AddDevice(nickname);
        device.client->Connect("127.0.0.1", port);
        // Connect just starts the connection. The wait ends when the client reports it through its
        // callback.
        WaitUntil([&] { return device.log.Has("connected"); }, nickname + " connects");
        return device;
    }
    // Steps every device until the condition holds; fails the test after a generous time.
    void WaitUntil(const std::function<bool()>& condition, const std::string& what) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                // An exception ends the test even from inside a helper, where a fatal assertion
                // would merely return from the helper.
                throw std::runtime_error("timed out waiting for: " + what);
            }
            // All devices are stepped, not just the one being waited for, because a condition
            // often depends on what another device sends. The short sleep below leaves the service
            // time to answer.
            for (auto& device : devices) {
                device->driver.Step();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Creates a room on the first device and brings the others in, in order.
    std::string MakeRoom(const std::vector<Device*>& members, int maxPlayers = 4) {
        RoomOptions options;
        options.MaxPlayers = maxPlayers;
        // The list must not be empty, its devices must be connected, and it must not hold more of
        // them than maxPlayers, or a wait below runs into its time limit.
        members[0]->client->CreateRoom("", options);
        WaitUntil([&] { return members[0]->client->InRoom(); }, "room created");
        const std::string name = members[0]->client->CurrentRoom()->Name;
        // One device joins at a time, each after the one before is inside, so the order of joining
        // is the order of the list.
        for (std::size_t i = 1; i < members.size(); ++i) {
            members[i]->client->JoinRoom(name);
            WaitUntil([&] { return members[i]->client->InRoom(); }, "room joined");
        }
        WaitUntil(
            [&] {
                // A device being in the room does not mean the others have heard of it. With three
                // members this waits until all three count 3 players, so no late arrival notice
                // mixes into what the test does next.
                for (Device* member : members) {
                    if (member->client->CurrentRoom()->PlayerCount() !=
                        static_cast<int>(members.size())) {
                        return false;
                    }
                }
                return true;
            },
            "everyone sees everyone");
        return name;
    }

    std::unique_ptr<server::RoomServer> server;
    std::unique_ptr<ServerProcess>
        program;  // a gallop-server process instead of the in-process one
    std::uint16_t port = 0;
    std::vector<std::unique_ptr<Device>> devices;
};

}  // namespace gallop::net::testing
