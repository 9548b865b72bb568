// Online play's way in from the home panel of the real menu scene: hosting the room service on
// this computer for the network, with a second game joining through the address shown, and
// the server setting popup that keeps which service to use.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/boot_scene.h"
#include "content/menu_scene.h"
#include "engine/ui/input_field.h"
#include "framework/player_prefs_utils.h"
#include "menu/menu_enum.h"
#include "net/protocol.h"
#include "rooms/embedded_server.h"
#include "rooms/free_port.h"
#include "rooms/lan_addresses.h"
#include "rooms/lobby_fixture.h"
#include "rooms/server_address.h"
#include "rooms/server_preference.h"
#include "rooms/server_settings.h"

namespace gallop::rooms {
namespace {

using content::MenuScene;
using testing::FreePort;
using testing::LobbyDevice;

// Drives the real menu scene through its buttons and fields, and compares what the popups say with
// what the app has stored or is hosting. MenuDevice is the game under test; friends are
// LobbyDevice objects from the lobby fixture, each an app of its own. MenuHostTest joins the two:
// its WaitAll steps the menu and the fixture's devices together, which any wait that depends on
// both sides needs. Calls that read or change an app's state go through On, which makes that app
// current first. ServerSettingsTest reuses the same menu for the settings popup, and one plain
// test checks how the end of a connection is turned into a message term.
const std::string HOST_POPUP = "MainCanvas/PopupHost/Content/Body/";
const std::string SETTINGS = "MainCanvas/PopupServerSettings/Content/Body/";
const std::string HOST_FIELD = SETTINGS + "Fields/Host/Field";
const std::string PORT_FIELD = SETTINGS + "Fields/Port/Field";
const std::string ERROR_POPUP = "MainCanvas/PopupProgress/Content/Body/";

// The game as a player opens it on the menu, headless, on a data directory of its own.
class MenuDevice {
  public:
    explicit MenuDevice(const std::filesystem::path& data)
        : driver(Config(data), engine::TestDriver::DEFAULT_STEP, false), ui(driver) {
        // Registration and boot act on the current app, so the scope has to cover the rest of the
        // constructor.
        const engine::AppScope scope(driver.GetApp());
        engine::Display::Metrics metrics;
        // A headless app has no window to measure, so the layout gets a portrait size from here.
        metrics.size = {1080, 1920};
        driver.GetApp().GetDisplay().SetOverride(metrics);
        content::GameManifests::Register(driver.GetApp());
        content::BootScene::Settings settings;
        settings.firstScene = MenuScene::NAME;
        settings.adsEnabled = false;
        if (!content::BootScene::Boot(driver.GetApp(), std::move(settings))) {
            // A constructor can't use GoogleTest's fatal assertions, which return from the
            // function. Throwing stops the test before it touches a menu that isn't there.
            throw std::runtime_error("the menu did not load");
        }
    }
    // Static because the constructor calls it in its initializer list, before `driver` exists.
    static engine::AppConfig Config(const std::filesystem::path& data) {
        engine::AppConfig config = testing::LobbyConfig();
        config.dataDirectory = data;
        return config;
    }
    // Runs the call with this game as the current app and hands back just what it returns,
    // references and void included. The scope ends on return, so whatever needs the current app
    // belongs inside the call.
    template <class Call>
    decltype(auto) On(Call call) {
        const engine::AppScope scope(driver.GetApp());
        return call();
    }
    // WhyNotClickable gives a reason in words, and an empty one means that the button can be
    // clicked.
    void WaitClickable(const std::string& path, int budget = 240) {
        driver.WaitFor([&] { return ui.WhyNotClickable(path).empty(); }, budget,
                       path + " clickable");
    }
    // A popup's button, once its show animation has settled (a finger on a button that
    // still grows lands elsewhere when lifted).
    void WaitSettled(const std::string& path) {
        WaitClickable(path);
        driver.FastForward(0.3f);
    }
    // Erases the field's text and types this instead.
    void Retype(const std::string& field, const std::string& text) {
        // Read before the click, to know how many backspaces to send: "7350" takes four. An empty
        // field takes none.
        const std::size_t typed = On([&] {
            return ui.Find(field).GetComponent<engine::ui::InputField>()->GetText().size();
        });
        ui.Click(field);
        // Backspace erases to the left, so the cursor has to stand behind the last character
        // first.
        ui.PressKey(engine::Key::END);
        for (std::size_t i = 0; i < typed; ++i) {
            ui.PressKey(engine::Key::BACKSPACE);
        }
        ui.Type(field, text);
    }
    // Empty while this game hosts nothing, so tests can use it both as a flag and as the port.
    std::optional<std::uint16_t> Hosted() {
        return On([] { return EmbeddedServer::HostedPort(); });
    }

    // Declared before `ui`, which is built from it, as members are initialized in this order.
    engine::TestDriver driver;
    engine::UiDriver ui;
};

class MenuHostTest : public testing::LobbyTest {
  protected:
    void SetUp() override {
        // The process id and the test's name keep runs side by side, and tests within one run,
        // from sharing saved settings.
        data = std::filesystem::temp_directory_path() /
               ("gallop_host_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(data);
        menu = std::make_unique<MenuDevice>(data);
        menu->WaitClickable(MenuScene::HOST);
    }
    void TearDown() override {
        // The game closes before its directory is removed, so it can't write there afterwards.
        menu.reset();
        std::filesystem::remove_all(data);
    }
    // The menu's own server setting: this port on loopback.
    void SetPort(std::uint16_t port) {
        // The same stored setting serves hosting: its port is the one that the host button opens.
        menu->On([&] { ServerPreference::Save(ServerAddress{"127.0.0.1", port}); });
    }
    // Steps the menu and the fixture's devices in turn until the condition holds. It throws on
    // timeout where an assertion would only return, so it also stops tests that call it through
    // helpers with a result, such as Friend.
    void WaitAll(const std::function<bool()>& condition, const std::string& what) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                throw std::runtime_error("timed out waiting for: " + what);
            }
            menu->driver.Step();
            StepAll();
            // Real time for sockets and server processes, which don't follow the stepped clock.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Hosts from the home panel; the addresses the popup shows.
    std::vector<std::string> Host() {
        menu->ui.Click(MenuScene::HOST);
        menu->WaitSettled(HOST_POPUP + "Buttons/BtnOpen");
        const std::string text = menu->ui.ReadText(HOST_POPUP + "Addresses/Text");
        std::vector<std::string> lines;
        std::size_t start = 0;
        // Cuts the text at line breaks: "a\nb" gives "a" and "b". Text without a break gives one
        // entry, and so does empty text, whose entry is empty.
        while (start <= text.size()) {
            const std::size_t end = text.find('\n', start);
            // For the last line `end` is npos, and substr stops at the end of the text by itself.
            lines.push_back(text.substr(start, end - start));
            if (end == std::string::npos) {
                break;
            }
            start = end + 1;
        }
        return lines;
    }
    // A friend's game in the lobby of the service at that address.
    LobbyDevice& Friend(const std::string& address) {
        // The list holds pointers, so the reference returned stays good when more friends are
        // added.
        devices.push_back(std::make_unique<LobbyDevice>("Binh", 3, server->port));
        LobbyDevice& device = *devices.back();
        // The device was made for the fixture's server. The override has to be in place before it
        // connects, or it would go there and not to the host.
        device.On([&] { ServerPreference::SetOverride(ServerAddress::Parse(address)); });
        device.On([&] { device.lobby->ConnectToMasterServer(); });
        // Either outcome ends the wait, so a refused connection shows up at once as a failed
        // expectation with its address, not as a timeout.
        WaitAll([&] { return device.serverConnected > 0 || device.connectErrors > 0; },
                "the friend connects");
        EXPECT_EQ(device.connectErrors, 0) << address;
        device.On([&] { device.lobby->JoinLobby(); });
        WaitAll([&] { return device.lobbyJoined > 0; }, "the friend's lobby");
        return device;
    }
    // From the host popup into the lobby on the hosted service.
    void OpenLobby() {
        menu->ui.Click(HOST_POPUP + "Buttons/BtnOpen");
        WaitAll([&] { return menu->ui.WhyNotClickable(LobbyDevice::Path("BtnCreate")).empty(); },
                "the host's lobby");
    }

    std::filesystem::path data;
    std::unique_ptr<MenuDevice> menu;
};

TEST_F(MenuHostTest, AFriendJoinsTheHostsRoomThroughTheAddressShown) {
    const std::uint16_t port = FreePort();
    SetPort(port);
    const std::vector<std::string> shown = Host();
    // One line per address at which others on the network can reach this computer, each with the
    // hosted port.
    EXPECT_EQ(shown, LanAddresses::ShareAddresses(port));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(menu->Hosted(), port);

    OpenLobby();
    // The lobby keeps saying where friends connect.
    std::string joined;
    // The lobby puts on one line what the popup lists below each other, with two spaces between:
    // "a" and "b" become "a  b".
    for (const std::string& address : shown) {
        joined += (joined.empty() ? "" : "  ") + address;
    }
    EXPECT_TRUE(menu->ui.IsShown(LobbyDevice::Path("Stats/Host/Lines/Value")));
    EXPECT_EQ(menu->ui.ReadText(LobbyDevice::Path("Stats/Host/Lines/Value")), joined);
    menu->ui.Click(LobbyDevice::Path("BtnCreate"));
    WaitAll([&] { return menu->ui.IsShown("MainCanvas/RoomOnline/BtnReady"); }, "the host's room");

    // The friend's game, on the first address shown, lists the host's room and joins it.
    LobbyDevice& binh = Friend(shown.front());
    std::string room;
    WaitAll([&] { return binh.On([&] { return binh.lobby->RoomCount(); }) == 1; }, "the row");
    // Taken from the host's own client, because the friend's list finds a row by the room's name.
    room = menu->On([] { return net::Network::Client().CurrentRoom()->Name; });
    binh.driver.Step();
    binh.ui.Click(LobbyDevice::RowPath(room));
    // The friend plays on the service but doesn't host it, so its lobby shows no address line.
    EXPECT_FALSE(binh.ui.IsShown(LobbyDevice::Path("Stats/Host")));
    WaitAll([&] { return binh.roomJoined == 1; }, "the friend joins");
    WaitAll(
        [&] {
            // Counted on the host's side, which proves that the join went through the service and
            // came back.
            return menu->On([] { return net::Network::Client().CurrentRoom()->PlayerCount(); }) ==
                   2;
        },
        "two in the host's room");
}

TEST_F(MenuHostTest, LeavingTheOnlineWayStopsHosting) {
    const std::uint16_t port = FreePort();
    SetPort(port);
    // Stopped from the popup.
    Host();
    // The first of two ways to stop: the popup's own button, with nobody connected.
    menu->ui.Click(HOST_POPUP + "Buttons/BtnStop");
    menu->ui.WaitHidden(HOST_POPUP + "Buttons/BtnStop");
    EXPECT_FALSE(menu->Hosted());

    // Back home from the lobby: the friend there loses the service.
    const std::vector<std::string> shown = Host();
    OpenLobby();
    LobbyDevice& binh = Friend(shown.front());
    // The second way: going back from the lobby to the home panel ends the hosting, even with a
    // friend connected.
    menu->ui.Click(LobbyDevice::Path("BtnBack"));
    WaitAll([&] { return !menu->Hosted().has_value(); }, "hosting stopped");
    WaitAll([&] { return binh.connectErrors == 1; }, "the friend's connection ends");
    // The friend is told that the server stopped, not that connecting failed, so the shutdown has
    // to reach it as such.
    EXPECT_STREQ(binh.lobby->ConnectErrorTerm(), "msg_error_server_stopped");
    menu->WaitClickable(MenuScene::HOST);
    // The port is free again: hosting once more works.
    Host();
    // The setting hasn't changed, so this is the same port for the third time. It can be bound
    // only if the earlier services let go of it.
    EXPECT_EQ(menu->Hosted(), port);
}

TEST_F(MenuHostTest, APortInUseIsToldAndNothingIsHosted) {
    // The test's gallop-server holds the port.
    SetPort(server->port);
    // Clicked directly and not through Host(), which would wait for a popup that never opens here.
    menu->ui.Click(MenuScene::HOST);
    menu->WaitSettled(ERROR_POPUP + "Buttons/BtnOk");
    EXPECT_EQ(menu->ui.ReadText(ERROR_POPUP + "Message"),
              "Port " + std::to_string(server->port) +
                  " is in use on this computer. Close what uses it, or choose another port "
                  "under Server.");
    EXPECT_EQ(menu->ui.ReadText(ERROR_POPUP + "Buttons/BtnOk/Label"), "Close");
    EXPECT_FALSE(menu->Hosted());
    // Exists, not IsShown: the host popup must not even have been made.
    EXPECT_FALSE(menu->ui.Exists("MainCanvas/PopupHost"));
    menu->ui.Click(ERROR_POPUP + "Buttons/BtnOk");
    menu->ui.WaitHidden(ERROR_POPUP + "Buttons/BtnOk");
    menu->WaitClickable(MenuScene::HOST);
}

// What the service says when it turns a connection away reaches the connect popup in words:
// a server holding its maximum of connections, and one closing a connection for abuse (here
// every message after the hello is over a rate of nearly nothing).
TEST_F(MenuHostTest, AServerThatTurnsTheConnectionAwaySaysWhyOnTheConnectPopup) {
    // One row per way of being turned away. In the first another client holds the only place. In
    // the second a burst of 1 is used up by one message, and at 0.001 per second the next is
    // allowed only after 1000 seconds, so half a strike is reached at once.
    const struct {
        std::vector<std::string> flags;
        bool takeTheOneConnection;
        const char* says;
    } cases[] = {
        {{"--max-connections", "1"}, true, "The server is full. Try again later."},
        {{"--messages-per-second", "0.001", "--message-burst", "1", "--abuse-strikes", "0.5",
          "--abuse-strikes-per-second", "0"},
         false,
         "The server closed the connection after too many requests. Wait a moment and try "
         "again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        // The client of the previous round goes before the server it was connected to is replaced.
        bare.clear();
        server = std::make_unique<net::testing::ServerProcess>(c.flags);
        if (c.takeTheOneConnection) {
            bare.push_back(std::make_unique<net::testing::Device>("Other"));
            net::testing::Device& other = *bare.back();
            On(other,
               [&](net::RoomClient& client) { return client.Connect("127.0.0.1", server->port); });
            // It has to hold the place before the menu tries, or the menu itself would be the one
            // connection let in.
            WaitAll([&] { return other.client->IsConnectedAndReady(); }, "the one connection");
        }
        // Set again each round, because every new server process brings its own port.
        menu->On([&] { ServerPreference::SetOverride(ServerAddress{"127.0.0.1", server->port}); });
        menu->WaitClickable(MenuScene::PLAY_ONLINE);
        menu->ui.Click(MenuScene::PLAY_ONLINE);
        const std::string message = ERROR_POPUP + "Message";
        // The popup may not exist yet, or may still show another text, so existence is tested
        // before the text is read.
        WaitAll([&] { return menu->ui.Exists(message) && menu->ui.ReadText(message) == c.says; },
                std::string("the message: ") + c.says);
        // The popup's button closes it at once now.
        menu->WaitSettled(ERROR_POPUP + "Buttons/BtnOk");
        menu->ui.Click(ERROR_POPUP + "Buttons/BtnOk");
        menu->ui.WaitHidden("MainCanvas/PopupProgress");
        // Closing the popup must not leave a half-open client behind, as the next round connects
        // anew.
        EXPECT_FALSE(menu->On([] { return net::Network::Client().IsConnected(); }));
        // The popup goes half a second after its hide.
        menu->driver.FastForward(0.6f);
    }
}

// Needs no menu or server: DisconnectTerm works from the cause, the last error and the close code
// alone.
TEST(LobbyDisconnectTermTest, NamesWhatTheServiceSaidBeforeTheEnd) {
    using net::DisconnectCause;
    constexpr int VERSION = static_cast<int>(net::ErrorCode::PROTOCOL_VERSION);
    constexpr int RATE = static_cast<int>(net::ErrorCode::RATE_LIMITED);
    // When the server ended the connection, the error and the close code say why. The EXCEPTION
    // row carries a rate error as well and still gives the plain connect message, so an error
    // alone isn't enough without the matching cause.
    const struct {
        DisconnectCause cause;
        int error;
        std::uint16_t close;
        const char* term;
    } cases[] = {
        {DisconnectCause::DISCONNECT_BY_SERVER_LOGIC, VERSION, net::Protocol::CLOSE_NORMAL,
         "msg_error_version"},
        {DisconnectCause::DISCONNECT_BY_SERVER_LOGIC, 0, net::Protocol::CLOSE_TRY_AGAIN,
         "msg_server_full"},
        {DisconnectCause::DISCONNECT_BY_SERVER_LOGIC, RATE, net::Protocol::CLOSE_POLICY,
         "msg_error_abuse"},
        {DisconnectCause::SERVER_SHUTDOWN, 0, net::Protocol::CLOSE_GOING_AWAY,
         "msg_error_server_stopped"},
        {DisconnectCause::EXCEPTION_ON_CONNECT, 0, 0, "msg_error_connect"},
        {DisconnectCause::EXCEPTION, RATE, 0, "msg_error_connect"},
        {DisconnectCause::CLIENT_TIMEOUT, 0, 0, "msg_error_connect"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(Lobby::DisconnectTerm(c.cause, c.error, c.close), c.term)
            << net::DisconnectCauseName(c.cause) << " " << c.error << " " << c.close;
    }
}

// Adds the settings popup to the menu fixture. Open needs the home panel clickable, so a popup
// closed before has to be fully gone.
class ServerSettingsTest : public MenuHostTest {
  protected:
    void Open() {
        menu->ui.Click(MenuScene::SERVER_SETTINGS);
        menu->WaitSettled(SETTINGS + "Buttons/BtnSave");
    }
    ServerAddress Stored() {
        return menu->On([] { return ServerPreference::Load(ServerSettings{}); });
    }
};

TEST_F(ServerSettingsTest, SavesAValidServerAndRefusesAnythingElseSayingWhy) {
    Open();
    EXPECT_EQ(menu->ui.ReadText(HOST_FIELD), "127.0.0.1");
    EXPECT_EQ(menu->ui.ReadText(PORT_FIELD), "7350");
    EXPECT_EQ(menu->ui.ReadText(SETTINGS + "Override"), "");

    // Each row has one bad field beside a good one, so the message can come only from that field.
    // Ports 0 and 65536 lie just outside the range, while the saved rows below use 1 and 65535,
    // its two ends.
    const struct {
        const char* host;
        const char* port;
        const char* says;
    } refused[] = {
        {"", "7350", "Enter the host."},
        {"my host", "7350", "The host must be a host name, an IPv4 or an IPv6 address."},
        {"999.1.1.1", "7350", "The host must be a host name, an IPv4 or an IPv6 address."},
        {"::g", "7350", "The host must be a host name, an IPv4 or an IPv6 address."},
        {"ws://host", "7350", "The host must be a host name, an IPv4 or an IPv6 address."},
        {"game.lan", "0", "The port is a number from 1 to 65535."},
        {"game.lan", "65536", "The port is a number from 1 to 65535."},
        {"game.lan", "73a", "The port is a number from 1 to 65535."},
        {"game.lan", "", "The port is a number from 1 to 65535."},
    };
    for (const auto& c : refused) {
        // Both fields are typed anew for each row, because a refusal leaves the popup open with
        // the previous values in it.
        menu->Retype(HOST_FIELD, c.host);
        menu->Retype(PORT_FIELD, c.port);
        menu->ui.Click(SETTINGS + "Buttons/BtnSave");
        EXPECT_EQ(menu->ui.ReadText(SETTINGS + "Message"), c.says) << c.host << " " << c.port;
        EXPECT_TRUE(menu->ui.IsShown(SETTINGS + "Buttons/BtnSave"));
        // A refused save must leave the stored server as it was, not keep the valid half.
        EXPECT_EQ(Stored(), (ServerAddress{"127.0.0.1", 7350}));
    }

    // An IPv6 host in brackets, as written beside a port, is kept without them.
    const struct {
        const char* host;
        const char* port;
        ServerAddress stored;
    } saved[] = {
        {"192.168.1.20", "9000", {"192.168.1.20", 9000}},
        {"[fe80::1]", "65535", {"fe80::1", 65535}},
        {"game-host.local", "1", {"game-host.local", 1}},
    };
    // Unlike a refusal, a save closes the popup. Opening it again shows that the fields are filled
    // from the stored value, so "[fe80::1]" comes back as "fe80::1".
    for (const auto& c : saved) {
        menu->Retype(HOST_FIELD, c.host);
        menu->Retype(PORT_FIELD, c.port);
        menu->ui.Click(SETTINGS + "Buttons/BtnSave");
        menu->ui.WaitHidden(SETTINGS + "Buttons/BtnSave");
        EXPECT_EQ(Stored(), c.stored) << c.host;
        menu->WaitClickable(MenuScene::SERVER_SETTINGS);
        Open();
        EXPECT_EQ(menu->ui.ReadText(HOST_FIELD), c.stored.Host);
        EXPECT_EQ(menu->ui.ReadText(PORT_FIELD), std::to_string(c.stored.Port));
    }
}

TEST_F(ServerSettingsTest, ResetGoesBackToTheAssetsServerAndARunsOverrideIsNamed) {
    // Saved before the popup opens, as the fields are filled from the stored setting.
    menu->On([] { ServerPreference::Save(ServerAddress{"10.0.0.5", 8000}); });
    Open();
    EXPECT_EQ(menu->ui.ReadText(HOST_FIELD), "10.0.0.5");
    // Takes effect at once, without Save: the fields change and the popup stays open, to be closed
    // by its own button below.
    menu->ui.Click(SETTINGS + "Buttons/BtnReset");
    EXPECT_EQ(menu->ui.ReadText(HOST_FIELD), "127.0.0.1");
    EXPECT_EQ(menu->ui.ReadText(PORT_FIELD), "7350");
    EXPECT_EQ(menu->ui.ReadText(SETTINGS + "Message"), "Back to the default server.");
    // The fallback "none" comes back, so reset removes the stored host and doesn't write the
    // default in its place. Later changes to the default then still reach this player.
    EXPECT_EQ(menu->On([] {
        return framework::PlayerPrefsUtils::LoadString(ServerPreference::PREF_SERVER_HOST, "none");
    }),
              "none");
    menu->ui.Click("MainCanvas/PopupServerSettings/Content/BtnClose");
    menu->ui.WaitHidden(SETTINGS + "Buttons/BtnSave");

    // `--server` for this run: named on the popup; the setting below it is still what is kept.
    menu->On([] { ServerPreference::SetOverride(ServerAddress{"example.com", 80}); });
    menu->WaitClickable(MenuScene::SERVER_SETTINGS);
    Open();
    EXPECT_EQ(menu->ui.ReadText(SETTINGS + "Override"), "This run uses --server: example.com:80");
    // The override shows only on its own line. Were it copied into the fields, the next Save would
    // make one run's choice permanent.
    EXPECT_EQ(menu->ui.ReadText(HOST_FIELD), "127.0.0.1");
}

}  // namespace
}  // namespace gallop::rooms
