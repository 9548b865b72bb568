// Draws the lobby with three rooms listed through the GL backend (under Xvfb with Mesa in CI)
// on a portrait phone (720 x 1280) and a landscape one (1280 x 720), writes each frame to
// lobby_screens/ in the build tree, and checks where the layout put things: every part on
// screen, the list clear of the statistics and the buttons, each row inside the list.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "content/boot_scene.h"
#include "content/content_library.h"
#include "content/game_manifests.h"
#include "content/menu_scene.h"
#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "framework/common_tags.h"
#include "framework/ui/ui_panel.h"
#include "menu/menu_home.h"
#include "menu/menu_manager.h"
#include "menu/menu_state.h"
#include "menu/popup_host.h"
#include "menu/popup_server_settings.h"
#include "net/device_fixture.h"
#include "net/network.h"
#include "rooms/free_port.h"
#include "rooms/lobby.h"
#include "rooms/lobby_panel.h"
#include "rooms/popup_join_code.h"
#include "rooms/pun_constants.h"
#include "rooms/server_preference.h"
#include "server/room_server.h"
#include "server/server_log.h"
#include "support/gl_screen.h"
#include "support/png_frame.h"
#include "support/quiet_log.h"

namespace gallop::rooms {
namespace {

using test_support::Pixel;
using test_support::PngFrame;
using test_support::Screen;
using test_support::ScreenRect;
using test_support::ScreenRectOf;

// Time in seconds that one step advances the app. Run counts in it, while Frame sleeps only 2 ms
// of real time, so app time and wall time go at different rates.
constexpr double STEP = 1.0 / 30.0;

// Holds one room service, the app under test and the devices that play the other players, all in
// this process. Frame is the one place that steps the apps; RunUntil and Run are loops around it,
// and HostRoom waits through RunUntil. The service is started once in SetUp and is not stepped by
// Frame. Each test runs once per Screen parameter, which gives the window size and the name passed
// on with the frames.
class LobbyScreensTest : public ::testing::TestWithParam<Screen> {
  protected:
    // The service comes first, so its port is known before a test points a lobby at it. A skip
    // returns from here and the test body is not run, but gtest still calls TearDown, which then
    // finds empty members to reset.
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display: run through xvfb-run";
        }
        server::ServerLog::SetEnabled(false);
        server::ServerOptions options;
        // Port 0 lets the system choose a free one, so parallel runs don't collide; Listen returns
        // the port really taken, and that is what the tests and HostRoom connect to.
        options.port = 0;
        service = std::make_unique<server::RoomServer>(options);
        port = service->Listen();
        service->Start();

        // Also fills in backend, which Capture needs later.
        app = test_support::OpenScreenApp(
            GetParam().size, STEP, std::filesystem::path(GALLOP_FRAMES_DIR) / "data", backend);
        // The scope refers to the app, so it is made after it and, in TearDown, dropped before it.
        // Sprites and manifests are registered before a test builds any screen.
        scope.emplace(*app);
        content::ContentLibrary::RegisterSprites(*app);
        content::GameManifests::Register(*app);
    }

    // Takes things down from the users to what they use: the devices, the scope on the app, the
    // app, and last the service that their clients were connected to. Left to the destructors, the
    // scope and the app would go before the devices, since members are destroyed in reverse order
    // of declaration.
    void TearDown() override {
        hosts.clear();
        scope.reset();
        app.reset();
        service.reset();
    }

    // The menu behind the panel: its sky.
    engine::SceneObject& BuildMenu() {
        using namespace engine::ui;
        // The canvas name is the first part of the paths the tests look up, such as
        // MainCanvas/Lobby/Rooms, so renaming it breaks those lookups.
        return Widgets::Create(CanvasDef{
            .name = "MainCanvas",
            .matchWidthOrHeight = 0.75f,
            .eventSystem = true,
            .children = {ImageDef{
                .name = "Sky", .rect = Placement::Fill(), .color = {0.56f, 0.79f, 0.96f, 1.0f}}},
            .setup = [](engine::SceneObject& object) {
                object.SetTag(std::string(framework::CommonTags::MainCanvas));
            }});
    }

    // Steps this app and the hosts until the condition holds (the network runs in real time).
    void RunUntil(const std::function<bool()>& condition, const std::string& what) {
        // The limit is in real time on a clock that never jumps, not in app steps. The condition
        // is tested before the first step, so one that already holds costs no frame. The ASSERT
        // needs a void function and leaves only this helper: after a timeout the test is marked
        // failed, but the caller goes on with its next line.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "timed out: " << what;
            Frame();
        }
    }
    // Lets app time pass with no condition to wait for, so that the screen can settle before it is
    // measured or drawn. Run(0.5f) is about 15 steps of 1/30 s, and some 30 ms of sleep.
    void Run(float seconds) {
        for (double t = 0.0; t < seconds; t += STEP) {
            Frame();
        }
    }
    // Steps the app under test and then every device, so that the clients on both sides move on
    // together. The short sleep leaves the service real time to answer between steps.
    void Frame() {
        app->Step();
        for (auto& host : hosts) {
            host->driver.Step();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    // A player of another device who opened a room.
    void HostRoom(const std::string& name, int avatar) {
        // The device must be in hosts before the first RunUntil below, because Frame steps only
        // what is listed there and its connection would otherwise stand still. The reference stays
        // valid when later calls grow the vector, as the vector holds pointers.
        hosts.push_back(std::make_unique<net::testing::Device>(name));
        net::testing::Device& host = *hosts.back();
        // The version the lobby's ConnectUsingSettings reports (the asset names none).
        const std::string version = engine::Platform::Version();
        const engine::AppScope hostScope(host.driver.GetApp());
        host.client->SetGameVersion(version);
        host.client->Connect("127.0.0.1", port);
        RunUntil([&] { return host.client->IsConnectedAndReady(); }, name + " connects");
        net::RoomOptions options;
        options.MaxPlayers = 4;
        // The name and the avatar are room properties, and the list after them names the same two
        // keys as the ones to publish in the lobby, where a player outside the room can read them.
        options.CustomRoomProperties = {{PunConstants::ROOM_PROP_HOST_NAME, name},
                                        {PunConstants::ROOM_PROP_HOST_AVATAR, avatar}};
        options.CustomRoomPropertiesForLobby = {PunConstants::ROOM_PROP_HOST_NAME,
                                                PunConstants::ROOM_PROP_HOST_AVATAR};
        // The wait above has stepped the test's own app as well as the devices, so the scope on
        // this device's app is taken anew right before its client is used again.
        const engine::AppScope again(host.driver.GetApp());
        host.client->CreateRoom("", options);
        RunUntil([&] { return host.client->InRoom(); }, name + " opens a room");
    }

    // Half a pixel of slack on each side absorbs rounding in the layout: on a 720 wide screen a
    // right edge at 720.4 passes and one at 721 fails.
    bool OnScreen(const ScreenRect& r) const {
        const glm::vec2 size = GetParam().size;
        return r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= size.x + 0.5f &&
               r.max.y <= size.y + 0.5f;
    }
    // Strict comparisons, so parts that merely share an edge don't count as overlapping: one
    // ending at y = 100 and one starting at y = 100 give 100 < 100, which is false.
    static bool Overlap(const ScreenRect& a, const ScreenRect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }
    // The same half pixel of slack as OnScreen, so a child that fills its parent exactly still
    // counts as inside after rounding.
    static bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
        return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
               inner.max.x <= outer.max.x + 0.5f && inner.max.y <= outer.max.y + 0.5f;
    }

    // The result can be null or not loaded, so callers check both before they read pixels.
    std::unique_ptr<PngFrame> Capture(const std::string& what) {
        return test_support::CaptureScreen(*app, *backend, what, GetParam().name);
    }

    // Declared first and therefore destroyed last, after the service, the devices and the app.
    framework::testing::QuietLog quiet;
    std::unique_ptr<server::RoomServer> service;
    std::uint16_t port = 0;
    std::vector<std::unique_ptr<net::testing::Device>> hosts;
    std::unique_ptr<engine::App> app;
    std::optional<engine::AppScope> scope;
    // Not owned here; set by OpenScreenApp in SetUp.
    test_support::FixedStepBackend* backend = nullptr;
};

TEST_P(LobbyScreensTest, ThreeRoomsListedWithEveryPartOnScreenAndNothingOverlapping) {
    engine::SceneObject& canvas = BuildMenu();
    menu::MenuState::Shared().playerName = "Ánh";
    ServerPreference::SetOverride(ServerAddress{"127.0.0.1", port});
    Lobby& lobby = LobbyPanel::Build(canvas);
    int joined = 0;
    // Both handlers are set before ConnectToMasterServer so that no event is missed. The first
    // moves the lobby on from connected to joined; without it the count that the test waits for
    // would stay at 0.
    lobby.OnServerConnected = [&lobby] { lobby.JoinLobby(); };
    lobby.OnLobbyJoined = [&joined] { ++joined; };
    // Opened before the lobby is joined, so they come in one list and take three colours.
    HostRoom("Minh Anh", 2);
    HostRoom("Khoa", 6);
    HostRoom("Nguyễn Thị Phương Thảo Nguyên", 9);
    lobby.ConnectToMasterServer();
    lobby.Panel().Show();
    RunUntil([&] { return joined == 1; }, "the lobby");
    RunUntil([&] { return lobby.RoomCount() == 3; }, "three rows");
    // A statistics tick after the service counted the four players.
    RunUntil([&] { return lobby.TxtOnlinePlayers->GetText() == "4"; }, "the statistics");
    // The rows and the numbers are in place by now; these frames let the layout settle before the
    // rectangles are read.
    Run(0.5f);

    const std::string root = "MainCanvas/Lobby";
    const ScreenRect rooms = ScreenRectOf(root + "/Rooms");
    const std::vector<std::string> buttons = {"/BtnCreate", "/BtnQuickJoin", "/BtnJoinCode",
                                              "/BtnCreatePrivate"};
    for (const char* part : {"/BtnBack", "/Title", "/Stats", "/Rooms"}) {
        EXPECT_TRUE(OnScreen(ScreenRectOf(root + part))) << part;
    }
    for (const char* part : {"/BtnBack", "/Title", "/Stats"}) {
        EXPECT_FALSE(Overlap(ScreenRectOf(root + part), rooms)) << part;
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const ScreenRect button = ScreenRectOf(root + buttons[i]);
        EXPECT_TRUE(OnScreen(button)) << buttons[i];
        EXPECT_FALSE(Overlap(button, rooms)) << buttons[i];
        EXPECT_FALSE(Overlap(button, ScreenRectOf(root + "/Stats"))) << buttons[i];
        // Starting at i + 1 compares each pair once and never a button with itself: four buttons
        // give six pairs.
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            EXPECT_FALSE(Overlap(button, ScreenRectOf(root + buttons[j])))
                << buttons[i] << " " << buttons[j];
        }
    }
    for (const char* stat : {"/Stats/Ping", "/Stats/Online", "/Stats/InRooms"}) {
        EXPECT_TRUE(Inside(ScreenRectOf(root + stat), ScreenRectOf(root + "/Stats"))) << stat;
    }
    EXPECT_FALSE(Overlap(ScreenRectOf(root + "/Title"), ScreenRectOf(root + "/BtnBack")));
    EXPECT_FALSE(Overlap(ScreenRectOf(root + "/Stats"), ScreenRectOf(root + "/BtnQuickJoin")));
    EXPECT_FALSE(Overlap(ScreenRectOf(root + "/BtnCreate"), ScreenRectOf(root + "/BtnQuickJoin")));
    // A row's object carries the name of its room, so the path is built from the room each device
    // is in; the devices must still be in their rooms here.
    for (auto& host : hosts) {
        const std::string row = root + "/Rooms/List/Content/" + host->client->CurrentRoom()->Name;
        EXPECT_TRUE(Inside(ScreenRectOf(row), rooms)) << row;
    }

    auto frame = Capture("lobby");
    ASSERT_TRUE(frame && frame->Loaded());
    // The rows came in one list: their frames take the colours of their places in it, red,
    // blue and yellow from the top, on the left stripe.
    const std::array<bool (*)(Pixel), 3> hues = {
        [](Pixel p) { return p.r > 180 && p.g < 110 && p.b < 110; },
        [](Pixel p) { return p.b > 150 && p.r < 110; },
        [](Pixel p) { return p.r > 200 && p.g > 150 && p.b < 110; }};
    const auto& rows =
        engine::SceneObject::Find(root + "/Rooms/List/Content")->GetTransform().Children();
    // Guards the indexing of hues below, and shows that the list content has no children besides
    // the three rows.
    ASSERT_EQ(rows.size(), hues.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ScreenRect row = ScreenRectOf(rows[i]->Object().Path());
        // Takes one pixel 8 to the right of the row's left edge at half its height: a row from x =
        // 40 and y = 300 to 420 is sampled at (48, 360).
        const Pixel stripe = frame->At({row.min.x + 8.0f, 0.5f * (row.min.y + row.max.y)});
        // The colour tests are ranges, to allow for blending, and no pixel can pass two of them:
        // red and yellow part on green (below 110 or above 150), and blue needs red below 110. A
        // row in the wrong place therefore fails.
        EXPECT_TRUE(hues[i](stripe))
            << "row " << i << ": rgb(" << stripe.r << ", " << stripe.g << ", " << stripe.b << ")";
    }
}

// The code popup over the lobby, after a code no room has: the field, the refusal and the
// buttons inside its box.
TEST_P(LobbyScreensTest, TheCodePopupWithARefusalIsDrawnWhole) {
    engine::SceneObject& canvas = BuildMenu();
    ServerPreference::SetOverride(ServerAddress{"127.0.0.1", port});
    Lobby& lobby = LobbyPanel::Build(canvas);
    int joined = 0;
    lobby.OnServerConnected = [&lobby] { lobby.JoinLobby(); };
    lobby.OnLobbyJoined = [&joined] { ++joined; };
    lobby.ConnectToMasterServer();
    lobby.Panel().Show();
    RunUntil([&] { return joined == 1; }, "the lobby");
    lobby.OnBtnJoinCodeClicked();
    Run(0.5f);
    PopupJoinCode* popup = lobby.CodePopup();
    ASSERT_NE(popup, nullptr);
    // Typed in lower case on purpose: the check near the end expects K7P 3QX, upper case with the
    // space kept.
    popup->inputField->SetText("k7p 3qx");
    popup->Submit();
    // The refusal doesn't have to be there when Submit returns, so the test waits for the message
    // to fill. The rectangles are read only afterwards, when the box has to hold the text as well.
    RunUntil([&] { return !popup->txtMessage->GetText().empty(); }, "the refusal");
    Run(0.3f);

    const std::string root = "MainCanvas/PopupJoinCode/Content";
    const ScreenRect box = ScreenRectOf(root);
    EXPECT_TRUE(OnScreen(box));
    for (const char* part : {"/Body/Title", "/Body/Hint", "/Body/CodeField", "/Body/Message",
                             "/Body/Buttons/BtnJoin", "/BtnClose"}) {
        EXPECT_TRUE(Inside(ScreenRectOf(root + part), box)) << part;
    }
    EXPECT_FALSE(
        Overlap(ScreenRectOf(root + "/Body/CodeField"), ScreenRectOf(root + "/Body/Message")));
    EXPECT_EQ(popup->inputField->GetText(), "K7P 3QX");
    auto frame = Capture("join_code");
    ASSERT_TRUE(frame && frame->Loaded());
}

// The server setting and hosting over the real home panel, then the lobby on the hosted
// service.
TEST_P(LobbyScreensTest, TheServerSettingTheHostPopupAndTheHostedLobby) {
    // Boots the real menu scene in place of the bare canvas from BuildMenu, since this test goes
    // through the home panel and the menu manager.
    ASSERT_TRUE(content::BootScene::Boot(
        *app,
        content::BootScene::Settings{.firstScene = content::MenuScene::NAME, .adsEnabled = false}));
    Run(1.0f);
    auto* home = engine::SceneObject::Find("MainCanvas/Home")->GetComponent<menu::MenuHome>();
    home->ShowPopup(menu::MenuHome::POPUP_SERVER_SETTINGS);
    Run(0.6f);
    auto* settings = engine::SceneObject::FindComponentOfType<menu::PopupServerSettings>();
    ASSERT_NE(settings, nullptr);
    // One more than 65535 would already be out of range for a port, so 70000 can't be accepted.
    // The popup has to stay open after Save, as its parts are measured next.
    settings->portField->SetText("70000");
    settings->Save();
    Run(0.1f);
    const std::string box = "MainCanvas/PopupServerSettings/Content";
    const ScreenRect settingsBox = ScreenRectOf(box);
    EXPECT_TRUE(OnScreen(settingsBox));
    for (const char* part :
         {"/Body/Title", "/Body/Hint", "/Body/Fields/Host/Field", "/Body/Fields/Port/Field",
          "/Body/Message", "/Body/Buttons/BtnReset", "/Body/Buttons/BtnSave", "/BtnClose"}) {
        EXPECT_TRUE(Inside(ScreenRectOf(box + part), settingsBox)) << part;
    }
    EXPECT_FALSE(Overlap(ScreenRectOf(box + "/Body/Fields/Host/Field"),
                         ScreenRectOf(box + "/Body/Fields/Port/Field")));
    auto frame = Capture("server_settings");
    ASSERT_TRUE(frame && frame->Loaded());
    settings->Hide();
    Run(1.0f);
    // A port of its own, away from any other game or test on this machine.
    ServerPreference::Save(ServerAddress{"127.0.0.1", testing::FreePort()});
    auto* manager =
        engine::SceneObject::Find(content::MenuScene::CANVAS)->GetComponent<menu::MenuManager>();
    // The address was saved just before, so hosting starts with that port. FreePort has closed its
    // probe socket by then, which leaves the port free to be bound.
    manager->HandleHostOnThisComputer();
    Run(0.6f);
    const std::string host = "MainCanvas/PopupHost/Content";
    // Stops here if hosting did not bring up the popup, before its rectangles are looked up.
    ASSERT_NE(engine::SceneObject::Find(host), nullptr);
    const ScreenRect hostBox = ScreenRectOf(host);
    EXPECT_TRUE(OnScreen(hostBox));
    for (const char* part : {"/Body/Title", "/Body/Message", "/Body/Addresses/Text", "/Body/Note",
                             "/Body/Buttons/BtnStop", "/Body/Buttons/BtnOpen"}) {
        EXPECT_TRUE(Inside(ScreenRectOf(host + part), hostBox)) << part;
    }
    auto hosting = Capture("host");
    ASSERT_TRUE(hosting && hosting->Loaded());
    // Into the lobby on the hosted service: the row saying where friends connect.
    engine::SceneObject::FindComponentOfType<menu::PopupHost>()->OnBtnOpenLobbyClicked();
    auto* lobby = engine::SceneObject::Find("MainCanvas/Lobby")->GetComponent<Lobby>();
    // One player online: this app alone. The test opens no devices, and the service from SetUp is
    // a different one on another port.
    RunUntil([&] { return lobby->TxtOnlinePlayers->GetText() == "1"; }, "the hosted lobby");
    Run(0.5f);
    const std::string stats = "MainCanvas/Lobby/Stats";
    // The row has to be active in the hierarchy, not merely present, before its place within the
    // statistics says anything.
    EXPECT_TRUE(engine::SceneObject::Find(stats + "/Host")->ActiveInHierarchy());
    EXPECT_TRUE(Inside(ScreenRectOf(stats + "/Host"), ScreenRectOf(stats)));
    EXPECT_FALSE(Overlap(ScreenRectOf(stats), ScreenRectOf("MainCanvas/Lobby/Rooms")));
    auto hostedLobby = Capture("lobby_hosting");
    ASSERT_TRUE(hostedLobby && hostedLobby->Loaded());
    // Leaves the lobby the way a player would and gives the app about 30 frames to follow before
    // TearDown.
    lobby->OnBtnBackClicked();
    Run(1.0f);

    // Removes the address saved above, so that it isn't left for whatever reads the preference
    // next.
    ServerPreference::Clear();
}

// Runs every TEST_P above once for each phone screen, with ScreenName making the suffix that tells
// the runs apart.
INSTANTIATE_TEST_SUITE_P(Lobby, LobbyScreensTest, test_support::PhoneScreens(),
                         test_support::ScreenName);

}  // namespace
}  // namespace gallop::rooms
