// Draws the online room through the GL backend (under Xvfb with Mesa in CI) on a portrait
// phone (720 x 1280) and a landscape one (1280 x 720): this app hosts a room of an in-process
// room service, a second player joins from a headless app and marks itself ready. Each frame
// lands in room_online_screens/ in the build tree; every part a person reads or taps must lie
// whole on the screen and no two of them may overlap.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "content/confirm_popup_template.h"
#include "content/content_library.h"
#include "content/game_hud.h"
#include "content/game_manifests.h"
#include "content/splash_art.h"
#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/gl/gl_backend.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/test_driver.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "framework/common_tags.h"
#include "framework/ui/ui_panel.h"
#include "menu/i_menu_manager_action.h"
#include "menu/menu_state.h"
#include "net/network.h"
#include "net/room_client.h"
#include "net/room_options.h"
#include "rooms/chat_spawner.h"
#include "rooms/pun_constants.h"
#include "rooms/room_online.h"
#include "rooms/room_online_panel.h"
#include "server/room_server.h"
#include "server/server_log.h"
#include "support/gl_screen.h"
#include "support/png_frame.h"
#include "support/sky_canvas.h"

namespace gallop::rooms {
namespace {

using test_support::PngFrame;

// Runs two games in one loop against a room service started in the same process, and checks the
// host's canvas. SetUp starts the service and the GL app, HostRoom builds the panel and creates
// the room, and GuestJoinsReady adds the second player. Every wait goes through Run, which steps
// the host and then the guest, so neither connection stalls while the other is waited for. The
// AppScope in force decides whose network client and scene a call reaches: the host's scope is
// held for the whole test, and the guest's only inside short blocks. Each test lets the panel
// settle, checks the layout and then writes a frame.
const std::string ROOT = "MainCanvas/RoomOnline";
constexpr double STEP = 1.0 / 30.0;

// Forwards the window, drawing and overlay to the GL backend it owns, but replaces the clock and
// the quit signal. Animations then advance by the same amount per frame on a fast or a slow
// machine.
class FixedStepBackend final : public engine::Backend {
  public:
    explicit FixedStepBackend(std::unique_ptr<engine::gl::GlBackend> window)
        : gl(std::move(window)) {}
    std::string_view Name() const override { return "fixed-step gl"; }
    void Attach(engine::App& app) override { gl->Attach(app); }
    // The wrapped backend's own result is dropped. Each frame reports 1/30 s, the same step by
    // which Run counts, so Run(0.5) is about 15 frames of app time.
    double BeginFrame(engine::App& app) override {
        gl->BeginFrame(app);
        return STEP;
    }
    void Render(engine::App& app) override { gl->Render(app); }
    void RenderOverlay(engine::App& app) override { gl->RenderOverlay(app); }
    void EndFrame(engine::App& app) override { gl->EndFrame(app); }
    // A close request on the window can't end the app in the middle of a test.
    bool QuitRequested() const override { return false; }
    engine::gl::GlBackend& Gl() { return *gl; }

  private:
    std::unique_ptr<engine::gl::GlBackend> gl;
};

class NoMenu final : public menu::IMenuManagerAction {
  public:
    void GoTo(menu::MenuEnum /*menu*/) override {}
    void GoHome() override {}
    void StartGame() override {}
    // Runs the action at once, so whatever is put behind an ad still happens here.
    void ShowAdThenTakeAction(std::function<void()> action) override { action(); }
    void StopBgMusic() override {}
};

struct Screen {
    const char* name;
    glm::ivec2 size;
};

// Also names the data directory and the frame files, so it has to differ between parameter sets.
// GoogleTest accepts only letters, digits and underscores here.
std::string ScreenName(const ::testing::TestParamInfo<Screen>& info) {
    return info.param.name;
}

class RoomOnlineScreensTest : public ::testing::TestWithParam<Screen> {
  protected:
    void SetUp() override {
        // GTEST_SKIP leaves SetUp here, but GoogleTest still calls TearDown, which therefore has
        // to cope with an app, scope and service that were never made.
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display: run through xvfb-run";
        }
        server::ServerLog::SetEnabled(false);
        server::ServerOptions serverOptions;
        // Port 0 lets the system pick a free one. Listen returns the port actually bound, and both
        // clients connect to that.
        serverOptions.port = 0;
        service = std::make_unique<server::RoomServer>(serverOptions);
        port = service->Listen();
        service->Start();

        engine::gl::GlBackend::Options options;
        options.windowSize = GetParam().size;
        options.sound = false;
        options.hidden = true;
        auto window = std::make_unique<engine::gl::GlBackend>(options);
        test_support::KeepGlDriverLoaded();
        auto created = std::make_unique<FixedStepBackend>(std::move(window));
        // Taken before the unique_ptr moves into the config. The app owns the backend from then
        // on, so this pointer is good only until app.reset().
        backend = created.get();
        engine::AppConfig config;
        config.backend = std::move(created);
        config.assetsRoot = GALLOP_ASSETS_DIR;
        config.language = "vi";
        config.dataDirectory =
            std::filesystem::path(GALLOP_FRAMES_DIR) / ("data_" + ScreenName({GetParam(), 0}));
        // Emptied before the app opens it, so preferences from an earlier run can't change what is
        // drawn.
        std::filesystem::remove_all(config.dataDirectory);
        app = std::make_unique<engine::App>(std::move(config));
        // Makes this app the current one for the rest of the test. The guest's scopes nest inside
        // it and give way to it again when they end.
        scope.emplace(*app);
        content::ContentLibrary::RegisterSprites(*app);
        content::SplashArt::Register(*app);
        content::GameManifests::Register(*app);
    }

    // Takes things down in reverse order of dependence: the guest and the menu registration first,
    // the scope before the app it refers to, and the service last, so that both clients are gone
    // before it.
    void TearDown() override {
        guest.reset();
        registration.Unregister();
        scope.reset();
        app.reset();
        service.reset();
    }

    // Steps both apps until the condition holds.
    void WaitUntil(const std::function<bool()>& condition, const std::string& what) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition()) {
            // The limit is real time, not stepped time: 30 seconds on the steady clock, however
            // many frames fit into them.
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "waiting for " << what;
            Run(STEP);
        }
    }
    // Run(STEP) makes exactly one step, which is how WaitUntil tests its condition after every
    // frame.
    void Run(double seconds) {
        for (double t = 0.0; t < seconds; t += STEP) {
            app->Step();
            if (guest) {
                // The guest steps under its own scope, which ends with this block, so the next
                // host step finds the host's app current again.
                const engine::AppScope other(guest->GetApp());
                guest->Step();
            }
            // Frames pass faster than their nominal 1/30 s. The pause leaves the service and the
            // sockets real time to deliver messages between steps.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void Capture(const std::string& what) {
        const auto dir = std::filesystem::path(GALLOP_FRAMES_DIR);
        std::filesystem::create_directories(dir);
        const auto file = dir / (what + "_" + ScreenName({GetParam(), 0}) + ".png");
        // A frame left by an earlier run would otherwise satisfy the load check below.
        std::filesystem::remove(file);
        // The first step brings the scene up to date. The screenshot is then requested and written
        // during the second one, which is why the check comes straight after it.
        app->Step();
        backend->Gl().RequestScreenshot(file);
        app->Step();
        ASSERT_TRUE(backend->Gl().ScreenshotWritten()) << what;
        EXPECT_TRUE(PngFrame(file).Loaded()) << what;
    }

    // The host's room on the menu canvas: `visible` false makes it a private one.
    RoomOnline& HostRoom(const std::string& name, bool visible) {
        using namespace engine::ui;
        auto& canvas = gallop::testing::SkyCanvas();
        RoomOnline& room = RoomOnlinePanel::Build(canvas);
        room.chatWheelTemplate = content::GameHud::CHAT_WHEEL;
        room.confirmTemplate = content::ConfirmPopupTemplate::TEMPLATE;
        room.ChatSpawner->bubbleTemplate = content::GameHud::CHAT_BUBBLE;
        // The registration is kept in a member and undone in TearDown, while `actions` and the app
        // still exist.
        registration = menu::MenuState::Shared().RegisterMenuManager(actions);
        app->Step();

        net::RoomClient& host = net::Network::Client();
        host.SetGameVersion("1.0");
        host.SetNickName("Nguyễn Văn Ánh");
        host.SetEnableCloseConnection(true);
        host.Connect("127.0.0.1", port);
        // The room can be created only once the client is connected and ready, and the panel is
        // set up only once the client is in that room.
        WaitUntil([&] { return host.IsConnectedAndReady(); }, "the host connects");
        net::RoomOptions roomOptions;
        roomOptions.MaxPlayers = 4;
        roomOptions.IsVisible = visible;
        host.CreateRoom(name, roomOptions);
        WaitUntil([&] { return host.InRoom(); }, "the host's room");
        room.SetupComponents();
        room.GetComponent<framework::ui::UIPanel>()->SetVisibility(true);
        return room;
    }

    // A second player joins the room by its name and marks ready.
    void GuestJoinsReady(const std::string& name) {
        guest = std::make_unique<engine::TestDriver>(engine::AppConfig{},
                                                     engine::TestDriver::DEFAULT_STEP, false);
        // Fetched under the guest's scope but used after it. It belongs to the guest's app, so it
        // stays good as long as `guest` does.
        net::RoomClient* other = nullptr;
        {
            // Network::Client() answers for the current app. The block ends before the wait,
            // because WaitUntil has to step the host under the host's scope.
            const engine::AppScope guestScope(guest->GetApp());
            other = &net::Network::Client();
            other->SetGameVersion("1.0");
            other->SetNickName("Bình");
            other->Connect("127.0.0.1", port);
        }
        WaitUntil([&] { return other->IsConnectedAndReady(); }, "the guest connects");
        {
            const engine::AppScope guestScope(guest->GetApp());
            other->JoinRoom(name);
        }
        WaitUntil([&] { return other->InRoom(); }, "the guest joins");
        {
            const engine::AppScope guestScope(guest->GetApp());
            // Player index 2 seats the guest in Slot2, beside the host in Slot0, so seats 1 and 3
            // stay empty.
            other->SetLocalPlayerProperties({{PunConstants::PLAYER_PROP_PLAYER_INDEX, 2},
                                             {PunConstants::PLAYER_PROP_READY_STATE, true},
                                             {PunConstants::PLAYER_PROP_AVATAR, 3}});
        }
        // Looks at the host's scene, not the guest's: the mark appears only after the properties
        // have travelled through the service and reached the host's panel.
        WaitUntil(
            [&] {
                return engine::SceneObject::Find(ROOT + "/Slots/Slot2/Active/Ready")
                    ->ActiveInHierarchy();
            },
            "the guest's ready mark");
    }

    std::unique_ptr<server::RoomServer> service;
    std::uint16_t port = 0;
    std::unique_ptr<engine::App> app;
    // Optional because a scope needs an app, and there is none until SetUp has made it.
    std::optional<engine::AppScope> scope;
    std::unique_ptr<engine::TestDriver> guest;
    FixedStepBackend* backend = nullptr;
    NoMenu actions;
    menu::MenuState::Registration registration;
};

TEST_P(RoomOnlineScreensTest, TwoSeatsTakenWithReadyMarksAreDrawnWhole) {
    RoomOnline& room = HostRoom("screens", true);
    GuestJoinsReady("screens");
    const std::string root = ROOT;
    Run(0.6);

    std::vector<std::string> parts = {root + "/Title", root + "/BtnBack", root + "/Ping",
                                      root + "/BtnReady", root + "/BtnChat"};
    for (int seat = 0; seat < 4; ++seat) {
        parts.push_back(root + "/Slots/Slot" + std::to_string(seat));
    }
    test_support::ExpectInsideAndApart(parts, GetParam().size);
    // Seat 0 is the host and seat 2 the guest. The host's ready mark is expected too, although the
    // test never sets it.
    for (int seat : {0, 2}) {
        const std::string face = root + "/Slots/Slot" + std::to_string(seat) + "/Active";
        EXPECT_TRUE(engine::SceneObject::Find(face)->ActiveInHierarchy()) << face;
        EXPECT_TRUE(engine::SceneObject::Find(face + "/Ready")->ActiveInHierarchy()) << face;
        EXPECT_TRUE(engine::SceneObject::Find(face + "/Badge")->ActiveInHierarchy()) << face;
    }
    Capture("room_online");

    // The start: the countdown over the room.
    room.OnBtnReadyClicked(true);
    // About 15 frames, so that the capture falls within the countdown. Only the picture is taken
    // here, because the countdown lies over the parts checked above.
    Run(0.5);
    Capture("room_online_countdown");
}

// A private room: its code on the strip under the title, the seats below it, nothing apart
// from where it should be.
TEST_P(RoomOnlineScreensTest, APrivateRoomsCodeIsDrawnAboveTheSeats) {
    // The room's name doubles as its code. The strip shows it in two groups of three, so "K7P3QX"
    // reads "K7P 3QX".
    HostRoom("K7P3QX", false);
    GuestJoinsReady("K7P3QX");
    Run(0.6);
    std::vector<std::string> parts = {ROOT + "/Title", ROOT + "/BtnBack",  ROOT + "/Ping",
                                      ROOT + "/Code",  ROOT + "/BtnReady", ROOT + "/BtnChat"};
    for (int seat = 0; seat < 4; ++seat) {
        parts.push_back(ROOT + "/Slots/Slot" + std::to_string(seat));
    }
    test_support::ExpectInsideAndApart(parts, GetParam().size);
    EXPECT_EQ(engine::SceneObject::Find(ROOT + "/Code/Value")
                  ->GetComponent<engine::ui::Text>()
                  ->GetText(),
              "K7P 3QX");
    Capture("room_online_private");
}

// Runs every test once per orientation. The sizes are each other's swap, so a layout that fits
// only one of them fails in the other.
INSTANTIATE_TEST_SUITE_P(Rooms, RoomOnlineScreensTest,
                         ::testing::Values(Screen{"portrait", {720, 1280}},
                                           Screen{"landscape", {1280, 720}}),
                         ScreenName);

}  // namespace
}  // namespace gallop::rooms
