// The lobby as players use it, through the UI driver, with two or three games and a real
// gallop-server process: the room list live, create, quick join, joining a row, refusals,
// the kicked notice, a dropped connection and Back.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "framework/ui/popup_notification.h"
#include "rooms/lobby_fixture.h"
#include "rooms/pun_constants.h"
#include "rooms/room_item_sprites.h"

namespace gallop::rooms {
namespace {

using testing::LobbyDevice;

class LobbyRoomsTest : public testing::LobbyTest {
  protected:
    // The room the device's own click took it into.
    std::string RoomOf(LobbyDevice& device) {
        WaitUntil([&] { return device.Client().InRoom(); }, "a room");
        return device.Client().CurrentRoom()->Name;
    }
    // Has host create a room; returns its name once viewer's list has drawn its row.
    std::string ListedRoom(LobbyDevice& host, LobbyDevice& viewer) {
        host.ui.Click(LobbyDevice::Path("BtnCreate"));
        const std::string room = RoomOf(host);
        WaitUntil([&] { return viewer.Row(room) != nullptr; }, "the row");
        viewer.driver.Step();
        return room;
    }
    std::shared_ptr<const RoomItemSprites> Sprites(LobbyDevice& device) {
        return device.On(
            [] { return engine::Resources::Load<RoomItemSprites>(RoomItemSprites::NAME); });
    }
    std::string Title(LobbyDevice& device, const std::string& room) {
        return device.ui.ReadText(LobbyDevice::RowPath(room) + "/TitleBox/Title");
    }
    // The message of the notice on screen, or "" when none is.
    static std::string NoticeText(LobbyDevice& device) {
        return device.On([] {
            auto* notice =
                engine::SceneObject::FindComponentOfType<framework::ui::PopupNotification>();
            return notice != nullptr ? notice->TxtMessage()->GetText() : std::string();
        });
    }
    std::string Players(LobbyDevice& device, const std::string& room) {
        return device.ui.ReadText(LobbyDevice::RowPath(room) + "/Players");
    }
};

TEST_F(LobbyRoomsTest, TheListFollowsRoomsAsTheyOpenFillAndClose) {
    LobbyDevice& ana = InLobby("Ana", 3);
    LobbyDevice& binh = InLobby("Bình", 5);
    EXPECT_TRUE(ana.ui.IsShown(LobbyDevice::Path("Rooms/Empty")));

    binh.ui.Click(LobbyDevice::Path("BtnCreate"));
    const std::string room = RoomOf(binh);
    WaitUntil([&] { return ana.Row(room) != nullptr; }, "Ana lists Bình's room");
    ana.driver.Step();
    EXPECT_EQ(Title(ana, room), "Bình's room");
    EXPECT_EQ(Players(ana, room), "1/4");
    const auto sprites = Sprites(ana);
    EXPECT_EQ(ana.Row(room)->ImgHostAvatar->GetSprite(), sprites->Avatar(3));
    EXPECT_FALSE(ana.ui.IsShown(LobbyDevice::Path("Rooms/Empty")));

    // Two more come in: the count follows; the fourth fills it and the row goes.
    for (const char* name : {"X", "Y"}) {
        On(BareClient(name), [&](net::RoomClient& client) { return client.JoinRoom(room); });
    }
    WaitUntil([&] { return ana.Row(room) && Players(ana, room) == "3/4"; }, "three in the room");
    On(BareClient("Z"), [&](net::RoomClient& client) { return client.JoinRoom(room); });
    WaitUntil([&] { return ana.Row(room) == nullptr; }, "the full room leaves the list");
    ana.driver.Step();
    EXPECT_FALSE(ana.ui.Exists(LobbyDevice::RowPath(room)));
    EXPECT_TRUE(ana.ui.IsShown(LobbyDevice::Path("Rooms/Empty")));

    // A room made by another client without a host name text nor an avatar: listed untitled
    // with the first picture; when its only player leaves it goes.
    net::testing::Device& other = BareClient("Other");
    net::RoomOptions options;
    options.MaxPlayers = 4;
    options.CustomRoomProperties = {{PunConstants::ROOM_PROP_HOST_NAME, 42}};
    options.CustomRoomPropertiesForLobby = {PunConstants::ROOM_PROP_HOST_NAME,
                                            PunConstants::ROOM_PROP_HOST_AVATAR};
    On(other, [&](net::RoomClient& client) { return client.CreateRoom("", options); });
    WaitUntil([&] { return other.client->InRoom(); }, "the other room");
    const std::string untitled = other.client->CurrentRoom()->Name;
    WaitUntil([&] { return ana.Row(untitled) != nullptr; }, "the other room listed");
    ana.driver.Step();
    EXPECT_EQ(Title(ana, untitled), "A player's room");
    EXPECT_EQ(ana.Row(untitled)->ImgHostAvatar->GetSprite(), sprites->Avatar(0));
    On(other, [](net::RoomClient& client) { return client.LeaveRoom(); });
    WaitUntil([&] { return ana.Row(untitled) == nullptr; }, "the emptied room leaves the list");

    // A host name is shown as written: markup and the term's own braces stay text.
    const std::string odd = "<b>Zed</b> {[host_name]}";
    options.CustomRoomProperties = {{PunConstants::ROOM_PROP_HOST_NAME, odd}};
    On(other, [&](net::RoomClient& client) { return client.CreateRoom("", options); });
    WaitUntil([&] { return other.client->InRoom(); }, "the odd room");
    const std::string oddRoom = other.client->CurrentRoom()->Name;
    WaitUntil([&] { return ana.Row(oddRoom) != nullptr; }, "the odd room listed");
    ana.driver.Step();
    EXPECT_EQ(Title(ana, oddRoom), odd + "'s room");
    ana.On([&] {
        std::u32string drawn;
        for (const auto& glyph :
             ana.Row(oddRoom)->TxtRoomTitle->GetComponent<engine::ui::Text>()->Layout().glyphs) {
            drawn.push_back(glyph.codepoint);
        }
        EXPECT_EQ(drawn.find(U"<b>Zed</b>{[host_name]}'s"), 0u);
    });
}

TEST_F(LobbyRoomsTest, CreateTappedTwiceQuicklyMakesOneRoom) {
    LobbyDevice& ana = InLobby("Ana");
    LobbyDevice& binh = InLobby("Bình");

    // No advertisement between: the second tap finds the request under way.
    binh.ui.Click(LobbyDevice::Path("BtnCreate"));
    binh.ui.Click(LobbyDevice::Path("BtnCreate"));
    EXPECT_EQ(binh.menu.ads, 1);
    const std::string first = RoomOf(binh);

    // Both taps in before the advertisement closes: only the first request goes out.
    LobbyDevice& chi = InLobby("Chi");
    chi.menu.holdAds = true;
    chi.ui.Click(LobbyDevice::Path("BtnCreate"));
    chi.ui.Click(LobbyDevice::Path("BtnCreate"));
    ASSERT_EQ(chi.menu.held.size(), 2u);
    chi.On([&] { chi.menu.CloseAds(); });
    // The second action must leave the first request's flag alone.
    EXPECT_TRUE(chi.lobby->IsJoining());
    RoomOf(chi);
    StepFrames(60);
    EXPECT_EQ(ana.On([&] { return ana.lobby->RoomCount(); }), 2u);
    EXPECT_EQ(chi.roomJoined, 1);
    EXPECT_NE(ana.Row(first), nullptr);
}

TEST_F(LobbyRoomsTest, QuickJoinWithNoFreeRoomMakesOneThatOthersListAndJoin) {
    LobbyDevice& ana = InLobby("Ana");
    LobbyDevice& binh = InLobby("Bình", 7);

    binh.ui.Click(LobbyDevice::Path("BtnQuickJoin"));
    const std::string room = RoomOf(binh);
    EXPECT_EQ(binh.roomJoined, 1);
    WaitUntil([&] { return ana.Row(room) != nullptr; }, "Ana lists the new room");
    ana.driver.Step();
    EXPECT_EQ(Title(ana, room), "Bình's room");
    EXPECT_EQ(ana.Row(room)->ImgHostAvatar->GetSprite(), Sprites(ana)->Avatar(5));

    // Now there is a free room: Quick Join takes it.
    ana.ui.Click(LobbyDevice::Path("BtnQuickJoin"));
    EXPECT_EQ(RoomOf(ana), room);
}

TEST_F(LobbyRoomsTest, JoiningAListedRowHandsOverToTheRoom) {
    LobbyDevice& ana = InLobby("Ana");
    LobbyDevice& binh = InLobby("Bình");
    const std::string room = ListedRoom(binh, ana);

    ana.ui.Click(LobbyDevice::RowPath(room));
    WaitUntil([&] { return ana.roomJoined == 1; }, "Ana joins");
    EXPECT_EQ(ana.Client().CurrentRoom()->Name, room);
    EXPECT_FALSE(ana.lobby->IsCallbackTarget());
    // The buttons stay blocked for 0.3 s after the join.
    EXPECT_TRUE(ana.lobby->IsJoining());
    ana.driver.Step(12);
    EXPECT_TRUE(ana.lobby->IsJoining());
    ana.driver.Step(10);
    EXPECT_FALSE(ana.lobby->IsJoining());
}

TEST_F(LobbyRoomsTest, AJoinThatFailsLetsThePlayerPickAgain) {
    LobbyDevice& ana = InLobby("Ana");
    LobbyDevice& binh = InLobby("Bình");
    const std::string room = ListedRoom(binh, ana);

    // Ana taps the row; while her advertisement shows, the host closes the room.
    ana.menu.holdAds = true;
    ana.ui.Click(LobbyDevice::RowPath(room));
    binh.On([&] { binh.Client().SetRoomOpen(false); });
    WaitUntil([&] { return ana.Row(room) == nullptr; }, "the closed room leaves the list");
    ana.On([&] { ana.menu.CloseAds(); });
    EXPECT_TRUE(ana.lobby->IsJoining());
    WaitUntil([&] { return !ana.lobby->IsJoining(); }, "the refusal");
    EXPECT_FALSE(ana.Client().InRoom());
    EXPECT_TRUE(ana.lobby->IsCallbackTarget());
    EXPECT_EQ(NoticeText(ana), "That room takes no more players.");

    ana.menu.holdAds = false;
    ana.ui.Click(LobbyDevice::Path("BtnCreate"));
    EXPECT_NE(RoomOf(ana), room);
}

TEST_F(LobbyRoomsTest, KickedPlayerIsBackInTheLobbyWithTheNoticeAfterHalfASecondForTwo) {
    LobbyDevice& ana = InLobby("Ana");
    LobbyDevice& binh = InLobby("Bình");
    const std::string room = ListedRoom(binh, ana);
    ana.ui.Click(LobbyDevice::RowPath(room));
    WaitUntil([&] { return ana.roomJoined == 1 && !ana.lobby->IsJoining(); }, "Ana joins");

    // What the online room does for the menu: the kick's notice, then the way back.
    struct RoomStandIn : net::RoomClient::ICallbacks {
        explicit RoomStandIn(Lobby& lobby) : lobby(lobby) {}
        void OnEvent(const net::EventData& event) override {
            if (event.Code == PunConstants::EVENT_CODE_CLOSE_CONNECTION) {
                lobby.OnKickedByMasterClient();
                kicked = true;
            }
        }
        void OnLeftRoom() override { lobby.OnReturnedFromRoom(); }
        Lobby& lobby;
        bool kicked = false;
    } standIn(*ana.lobby);
    const net::TargetRegistration standInRegistration =
        ana.On([&] { return ana.Client().AddCallbackTarget(standIn); });

    binh.On([&] {
        const net::Room* joined = binh.Client().CurrentRoom();
        for (const net::Player& player : joined->Players) {
            if (player.ActorNumber != binh.Client().LocalPlayer()->ActorNumber) {
                binh.Client().CloseConnection(player);
            }
        }
    });
    // Ana alone is stepped from the kick on, so her frames measure the notice's time.
    while (!standIn.kicked) {
        StepAll();
    }
    const auto notice = [&]() -> framework::ui::PopupNotification* {
        return ana.On([] {
            return engine::SceneObject::FindComponentOfType<framework::ui::PopupNotification>();
        });
    };
    const auto alpha = [&] { return notice() ? notice()->CanvasGroup()->Alpha() : -1.0f; };
    ana.driver.Step();  // the notice waits one frame
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(notice()->TxtMessage()->GetText(), "The host removed you from the room");
    EXPECT_TRUE(ana.lobby->AudioSource->IsPlaying());
    ana.driver.FastForward(0.45f);
    EXPECT_EQ(alpha(), 0.0f);
    ana.driver.FastForward(0.55f);  // 1.0 s: faded in
    EXPECT_EQ(alpha(), 1.0f);
    ana.driver.FastForward(1.75f);  // 2.75 s: still held
    EXPECT_EQ(alpha(), 1.0f);
    ana.driver.FastForward(0.6f);  // 3.35 s: faded out and gone
    EXPECT_EQ(notice(), nullptr);

    // Back in the lobby with a fresh list: the room Ana left is there with its host alone.
    WaitUntil([&] { return ana.lobbyJoined == 2 && ana.Row(room) != nullptr; }, "the lobby again");
    ana.driver.Step();
    EXPECT_EQ(Players(ana, room), "1/4");
    EXPECT_EQ(ana.On([&] { return ana.lobby->RoomCount(); }), 1u);
}

TEST_F(LobbyRoomsTest, RoomCreationRefusedByAFullServerUnblocksTheButtons) {
    server =
        std::make_unique<net::testing::ServerProcess>(std::vector<std::string>{"--max-rooms", "1"});
    LobbyDevice& ana = InLobby("Ana");
    LobbyDevice& binh = InLobby("Bình");
    binh.ui.Click(LobbyDevice::Path("BtnCreate"));
    RoomOf(binh);

    ana.ui.Click(LobbyDevice::Path("BtnCreate"));
    WaitUntil([&] { return !ana.lobby->IsJoining(); }, "the refusal");
    EXPECT_FALSE(ana.Client().InRoom());
    EXPECT_EQ(NoticeText(ana), "The server is full. Try again later.");
    // The one room is still free: Quick Join works again and takes it.
    ana.ui.Click(LobbyDevice::Path("BtnQuickJoin"));
    WaitUntil([&] { return ana.Client().InRoom(); }, "Ana joins the free room");
}

class LobbyConnectionTest : public LobbyRoomsTest {};

TEST_F(LobbyConnectionTest, StatisticsShowThePingWithASmallerUnit) {
    LobbyDevice& ana = InLobby("Ana");
    WaitUntil([&] { return ana.Client().GetPing() > 0 || ana.Client().CountOfPlayersOnline() > 0; },
              "a pong");
    StepFrames(70);
    const std::string ping = ana.ui.ReadText(LobbyDevice::Path("Stats/Ping/Value"));
    EXPECT_NE(ping.find("<size=\"28\">ms</size>"), std::string::npos) << ping;
    EXPECT_EQ(ana.ui.ReadText(LobbyDevice::Path("Stats/Online/Value")), "1");
    EXPECT_EQ(ana.ui.ReadText(LobbyDevice::Path("Stats/InRooms/Value")), "0");
    // The markup draws the unit at 28 against the number's 40, and never as text.
    ana.On([&] {
        auto& text =
            engine::ui::Widgets::Get<engine::ui::Text>(*ana.canvas, "Lobby/Stats/Ping/Value");
        const auto& layout = text.Layout();
        std::string shown;
        for (const auto& glyph : layout.glyphs) {
            shown.push_back(static_cast<char>(glyph.codepoint));
            EXPECT_EQ(glyph.size, glyph.codepoint == 'm' || glyph.codepoint == 's' ? 28.0f : 40.0f);
        }
        EXPECT_EQ(shown.substr(shown.size() - 2), "ms");
        EXPECT_EQ(shown.find('<'), std::string::npos);
    });
}

TEST_F(LobbyConnectionTest, ADroppedConnectionShowsNothingAndBackThenDoesNothing) {
    LobbyDevice& ana = InLobby("Ana");
    server->Kill();
    WaitUntil([&] { return ana.connectErrors == 1; }, "the drop");
    StepFrames(90);
    EXPECT_EQ(ana.On([] {
        return engine::SceneObject::FindComponentOfType<framework::ui::PopupNotification>();
    }),
              nullptr);
    EXPECT_FALSE(ana.lobby->IsCallbackTarget());
    EXPECT_FALSE(ana.lobby->StatsRunning());
    EXPECT_TRUE(ana.ui.IsShown(LobbyDevice::Path("BtnBack")));

    ana.ui.Click(LobbyDevice::Path("BtnBack"));
    StepFrames(30);
    EXPECT_EQ(ana.menu.goHome, 0);
    EXPECT_EQ(ana.connectErrors, 1);
    EXPECT_FALSE(ana.Client().IsConnected());
}

TEST_F(LobbyConnectionTest, BackWhileConnectedDisconnectsAndGoesHome) {
    LobbyDevice& ana = InLobby("Ana");
    LobbyDevice& binh = InLobby("Bình");
    binh.ui.Click(LobbyDevice::Path("BtnCreate"));
    const std::string room = RoomOf(binh);
    WaitUntil([&] { return ana.Row(room) != nullptr; }, "the row");

    ana.ui.Click(LobbyDevice::Path("BtnBack"));
    WaitUntil([&] { return ana.menu.goHome == 1; }, "home");
    EXPECT_FALSE(ana.Client().IsConnected());
    EXPECT_EQ(ana.connectErrors, 0);
    EXPECT_EQ(ana.On([&] { return ana.lobby->RoomCount(); }), 0u);
    EXPECT_FALSE(ana.lobby->StatsRunning());
    EXPECT_FALSE(ana.lobby->IsCallbackTarget());
    ana.driver.Step();
    EXPECT_FALSE(ana.ui.Exists(LobbyDevice::RowPath(room)));
}

}  // namespace
}  // namespace gallop::rooms
