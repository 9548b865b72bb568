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

#include "content/content_library.h"
#include "content/game_manifests.h"
#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/gl/gl_backend.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "framework/common_tags.h"
#include "framework/ui/ui_panel.h"
#include "menu/menu_state.h"
#include "net/device_fixture.h"
#include "net/network.h"
#include "rooms/lobby.h"
#include "rooms/lobby_panel.h"
#include "rooms/pun_constants.h"
#include "rooms/server_preference.h"
#include "server/room_server.h"
#include "server/server_log.h"
#include "support/png_frame.h"
#include "support/quiet_log.h"

namespace gallop::rooms {
namespace {

using test_support::Pixel;
using test_support::PngFrame;

constexpr double STEP = 1.0 / 30.0;

// The GL window at a fixed step, so fades play their authored lengths.
class FixedStepBackend final : public engine::Backend {
  public:
    explicit FixedStepBackend(std::unique_ptr<engine::gl::GlBackend> window)
        : gl(std::move(window)) {}
    std::string_view Name() const override { return "fixed-step gl"; }
    void Attach(engine::App& app) override { gl->Attach(app); }
    double BeginFrame(engine::App& app) override {
        gl->BeginFrame(app);
        return STEP;
    }
    void Render(engine::App& app) override { gl->Render(app); }
    void RenderOverlay(engine::App& app) override { gl->RenderOverlay(app); }
    void EndFrame(engine::App& app) override { gl->EndFrame(app); }
    bool QuitRequested() const override { return false; }
    engine::gl::GlBackend& Gl() { return *gl; }

  private:
    std::unique_ptr<engine::gl::GlBackend> gl;
};

struct Screen {
    const char* name;
    glm::ivec2 size;
};

std::string ScreenName(const ::testing::TestParamInfo<Screen>& info) {
    return info.param.name;
}

struct ScreenRect {
    glm::vec2 min;
    glm::vec2 max;
};

class LobbyScreensTest : public ::testing::TestWithParam<Screen> {
  protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display: run through xvfb-run";
        }
        server::ServerLog::SetEnabled(false);
        server::ServerOptions options;
        options.port = 0;
        service = std::make_unique<server::RoomServer>(options);
        port = service->Listen();
        service->Start();

        engine::gl::GlBackend::Options window;
        window.windowSize = GetParam().size;
        window.sound = false;
        window.hidden = true;
        auto gl = std::make_unique<engine::gl::GlBackend>(window);
        test_support::KeepGlDriverLoaded();
        auto created = std::make_unique<FixedStepBackend>(std::move(gl));
        backend = created.get();
        engine::AppConfig config;
        config.backend = std::move(created);
        config.assetsRoot = GALLOP_ASSETS_DIR;
        config.language = "vi";
        config.dataDirectory = std::filesystem::path(GALLOP_FRAMES_DIR) / "data";
        std::filesystem::remove_all(config.dataDirectory);
        app = std::make_unique<engine::App>(std::move(config));
        scope.emplace(*app);
        content::ContentLibrary::RegisterSprites(*app);
        content::GameManifests::Register(*app);
    }

    void TearDown() override {
        hosts.clear();
        scope.reset();
        app.reset();
        service.reset();
    }

    // The menu behind the panel: its sky.
    engine::SceneObject& BuildMenu() {
        using namespace engine::ui;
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
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "timed out: " << what;
            Frame();
        }
    }
    void Run(float seconds) {
        for (double t = 0.0; t < seconds; t += STEP) {
            Frame();
        }
    }
    void Frame() {
        app->Step();
        for (auto& host : hosts) {
            host->driver.Step();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    // A player of another device who opened a room.
    void HostRoom(const std::string& name, int avatar) {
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
        options.CustomRoomProperties = {{PunConstants::ROOM_PROP_HOST_NAME, name},
                                        {PunConstants::ROOM_PROP_HOST_AVATAR, avatar}};
        options.CustomRoomPropertiesForLobby = {PunConstants::ROOM_PROP_HOST_NAME,
                                                PunConstants::ROOM_PROP_HOST_AVATAR};
        const engine::AppScope again(host.driver.GetApp());
        host.client->CreateRoom("", options);
        RunUntil([&] { return host.client->InRoom(); }, name + " opens a room");
    }

    ScreenRect Bounds(const std::string& path) {
        engine::SceneObject* object = engine::SceneObject::Find(path);
        EXPECT_NE(object, nullptr) << path;
        if (object == nullptr) {
            return {};
        }
        const auto corners = object->GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
        return {{corners[0].x, corners[0].y}, {corners[2].x, corners[2].y}};
    }
    bool OnScreen(const ScreenRect& r) const {
        const glm::vec2 size = GetParam().size;
        return r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= size.x + 0.5f &&
               r.max.y <= size.y + 0.5f;
    }
    static bool Overlap(const ScreenRect& a, const ScreenRect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }
    static bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
        return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
               inner.max.x <= outer.max.x + 0.5f && inner.max.y <= outer.max.y + 0.5f;
    }

    std::unique_ptr<PngFrame> Capture(const std::string& what) {
        const auto dir = std::filesystem::path(GALLOP_FRAMES_DIR);
        std::filesystem::create_directories(dir);
        const auto file = dir / (what + "_" + GetParam().name + ".png");
        std::filesystem::remove(file);
        app->Step();
        backend->Gl().RequestScreenshot(file);
        app->Step();
        if (!backend->Gl().ScreenshotWritten()) {
            return nullptr;
        }
        return std::make_unique<PngFrame>(file);
    }

    framework::testing::QuietLog quiet;
    std::unique_ptr<server::RoomServer> service;
    std::uint16_t port = 0;
    std::vector<std::unique_ptr<net::testing::Device>> hosts;
    std::unique_ptr<engine::App> app;
    std::optional<engine::AppScope> scope;
    FixedStepBackend* backend = nullptr;
};

TEST_P(LobbyScreensTest, ThreeRoomsListedWithEveryPartOnScreenAndNothingOverlapping) {
    engine::SceneObject& canvas = BuildMenu();
    menu::MenuState::Shared().playerName = "Ánh";
    ServerPreference::SetOverride(ServerAddress{"127.0.0.1", port});
    Lobby& lobby = LobbyPanel::Build(canvas);
    int joined = 0;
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
    Run(0.5f);

    const std::string root = "MainCanvas/Lobby";
    const ScreenRect rooms = Bounds(root + "/Rooms");
    for (const char* part :
         {"/BtnBack", "/Title", "/Stats", "/Rooms", "/BtnCreate", "/BtnQuickJoin"}) {
        EXPECT_TRUE(OnScreen(Bounds(root + part))) << part;
    }
    for (const char* part : {"/BtnBack", "/Title", "/Stats", "/BtnCreate", "/BtnQuickJoin"}) {
        EXPECT_FALSE(Overlap(Bounds(root + part), rooms)) << part;
    }
    for (const char* stat : {"/Stats/Ping", "/Stats/Online", "/Stats/InRooms"}) {
        EXPECT_TRUE(Inside(Bounds(root + stat), Bounds(root + "/Stats"))) << stat;
    }
    EXPECT_FALSE(Overlap(Bounds(root + "/Title"), Bounds(root + "/BtnBack")));
    EXPECT_FALSE(Overlap(Bounds(root + "/Stats"), Bounds(root + "/BtnQuickJoin")));
    EXPECT_FALSE(Overlap(Bounds(root + "/BtnCreate"), Bounds(root + "/BtnQuickJoin")));
    for (auto& host : hosts) {
        const std::string row = root + "/Rooms/List/Content/" + host->client->CurrentRoom()->Name;
        EXPECT_TRUE(Inside(Bounds(row), rooms)) << row;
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
    ASSERT_EQ(rows.size(), hues.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ScreenRect row = Bounds(rows[i]->Object().Path());
        const Pixel stripe = frame->At({row.min.x + 8.0f, 0.5f * (row.min.y + row.max.y)});
        EXPECT_TRUE(hues[i](stripe))
            << "row " << i << ": rgb(" << stripe.r << ", " << stripe.g << ", " << stripe.b << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Lobby, LobbyScreensTest,
                         ::testing::Values(Screen{"portrait", {720, 1280}},
                                           Screen{"landscape", {1280, 720}}),
                         ScreenName);

}  // namespace
}  // namespace gallop::rooms
