// The online room as players use it, through the UI driver, with two to four games and a real
// gallop-server process: seats in join order, ready marks, the master's start and its
// refusals, the countdown, the master leaving, a kick, a chat bubble and a dropped connection.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/confirm_popup_template.h"
#include "content/game_hud.h"
#include "content/game_scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/ui/game/popup_confirm.h"
#include "framework/ui/popup_notification.h"
#include "framework/ui/ui_panel.h"
#include "lobby_fixture.h"
#include "match/app_data.h"
#include "match/scene_navigation.h"
#include "rooms/chat_bubble.h"
#include "rooms/chat_spawner.h"
#include "rooms/popup_chat_wheel.h"
#include "rooms/popup_game_start.h"
#include "rooms/pun_constants.h"
#include "rooms/room_code.h"
#include "rooms/room_offline_panel.h"
#include "rooms/room_online.h"
#include "rooms/room_online_panel.h"

namespace gallop::rooms {
namespace {

using testing::LobbyDevice;

// Gives each player a whole game of their own, with the room panel built beside the lobby and the
// callbacks of both wired together in Join. A test then clicks on one device and looks for the
// effect on the others, using Settle or WaitUntil to let the server's messages arrive. Component
// lookups run inside the device's On, because several games live side by side and
// FindComponentOfType does not say which one it means. The counters in Player and in the device's
// menu tell how a room was left: back to the lobby, by a kick, or home.
const std::string ROOM = "MainCanvas/RoomOnline";

std::string SeatPath(int seat, const std::string& part) {
    return ROOM + "/Slots/Slot" + std::to_string(seat) + "/" + part;
}

// A player's game with the online room beside the lobby, handed over the way the menu
// controller does it.
struct Player {
    // Not owned here: the lobby fixture hands the device out by reference.
    LobbyDevice* device = nullptr;
    RoomOnline* room = nullptr;
    // Raised by OnRoomLeft, after a kick as well as after leaving by choice, but not when the
    // connection is lost.
    int left = 0;
    int kicked = 0;
};

class RoomOnlineTest : public testing::LobbyTest {
  protected:
    // In by the lobby's button, or by what `enter` does in the lobby when given.
    Player& Join(const std::string& name, const char* lobbyButton,
                 const std::function<void(LobbyDevice&)>& enter = {}) {
        LobbyDevice& device = InLobby(name);
        players.push_back(std::make_unique<Player>());
        Player& player = *players.back();
        player.device = &device;
        // The room is built and wired before the lobby is asked to join, so OnRoomJoined is in
        // place whenever the join succeeds.
        device.On([&] {
            RoomOnline& room = RoomOnlinePanel::Build(*device.canvas);
            room.chatWheelTemplate = content::GameHud::CHAT_WHEEL;
            room.confirmTemplate = content::ConfirmPopupTemplate::TEMPLATE;
            room.ChatSpawner->bubbleTemplate = content::GameHud::CHAT_BUBBLE;
            // A kick raises this callback and OnRoomLeft too, so a kicked player counts once in
            // each counter.
            room.OnKickedFromRoom = [&player] {
                ++player.kicked;
                player.device->lobby->OnKickedByMasterClient();
            };
            room.OnRoomLeft = [&player] {
                ++player.left;
                player.device->lobby->OnReturnedFromRoom();
            };
            // Runs for every room this player enters, so one panel serves several rooms in turn.
            // The seats are set up before the panel is made visible.
            device.lobby->OnRoomJoined = [&player, &room] {
                room.SetupComponents();
                room.GetComponent<framework::ui::UIPanel>()->SetVisibility(true);
            };
            player.room = &room;
        });
        device.driver.Step();
        // When `enter` is given, lobbyButton is not clicked here; the function has to do its own
        // clicking.
        if (enter) {
            enter(device);
        } else {
            device.ui.Click(LobbyDevice::Path(lobbyButton));
        }
        // Being in the room is only this device's view. Settle then lets the others learn of the
        // newcomer before the test goes on.
        WaitUntil([&] { return device.Client().InRoom(); }, name + " enters a room");
        Settle();
        return player;
    }
    Player& Host(const std::string& name) { return Join(name, "BtnCreate"); }
    // Quick join names no room, so Host has to come first and leave an open room to be found.
    Player& Guest(const std::string& name) { return Join(name, "BtnQuickJoin"); }

    // Time for the property updates to reach everyone.
    void Settle() { StepFrames(40); }

    // Reads the session's data rather than the widgets, so a test can check the two apart.
    static const match::PlayerData& Seat(Player& player, int seat) {
        return player.room->AppData->PlayerData[static_cast<std::size_t>(seat)];
    }
    static std::string SeatName(Player& player, int seat) {
        if (!player.device->ui.IsShown(SeatPath(seat, "Active"))) {
            return "";
        }
        return player.device->ui.ReadText(SeatPath(seat, "Active/Name/Text"));
    }
    static std::string ReadyLabel(Player& player) {
        return player.device->ui.ReadText(ROOM + "/BtnReady/Label");
    }
    // Gives the text of whichever notification is up, or an empty string when there is none. An
    // older notice still on screen would be read as well, so a test has to let it go before it
    // expects another.
    static std::string Notice(Player& player) {
        return player.device->On([] {
            auto* notice =
                engine::SceneObject::FindComponentOfType<framework::ui::PopupNotification>();
            return notice != nullptr ? notice->TxtMessage()->GetText() : std::string();
        });
    }
    // Reads the property that is shared with the other players, not the button. A property that
    // was never set counts as not ready.
    static bool OwnReadyProp(Player& player) {
        return player.device->On([&] {
            const auto& props = player.device->Client().LocalPlayer()->CustomProperties;
            return props.value(PunConstants::PLAYER_PROP_READY_STATE, false);
        });
    }
    void ClickReady(Player& player) {
        player.device->ui.Click(ROOM + "/BtnReady");
        Settle();
    }

    // Held by pointer so that each Player keeps its address when a later join makes the vector
    // grow; the callbacks and the tests hold references to them.
    std::vector<std::unique_ptr<Player>> players;
};

// Join order does not fill the seats from left to right: the second player takes seat 2, the third
// seat 1 and the fourth seat 3. With two players, seats 0 and 2 are taken and 1 stays empty.
// Adding Chi and Dan must not move those already seated.
TEST_F(RoomOnlineTest, SeatsFollowJoinOrderOnEveryDevice) {
    Player& ana = Host("Ana");
    Player& binh = Guest("Binh");
    for (Player* player : {&ana, &binh}) {
        EXPECT_EQ(SeatName(*player, 0), "Ana");
        EXPECT_EQ(SeatName(*player, 2), "Binh");
        EXPECT_EQ(SeatName(*player, 1), "");
    }
    EXPECT_EQ(ana.room->LocalSlotIndex(), 0);
    EXPECT_EQ(binh.room->LocalSlotIndex(), 2);
    // The type depends on who is looking: Binh is an online player in Ana's session and the local
    // player in his own.
    EXPECT_EQ(Seat(ana, 2).type, match::PlayerTypeEnum::ONLINE_PLAYER);
    EXPECT_EQ(Seat(binh, 2).type, match::PlayerTypeEnum::LOCAL_PLAYER);
    EXPECT_TRUE(Seat(binh, 0).masterClient);
    // This device's own seat carries the frame; the host the host badge.
    EXPECT_TRUE(binh.device->ui.IsShown(SeatPath(2, "Active/Focus")));
    EXPECT_FALSE(binh.device->ui.IsShown(SeatPath(0, "Active/Focus")));
    EXPECT_EQ(binh.device->ui.ReadText(SeatPath(0, "Active/Badge/Label")), "Host");

    Player& chi = Guest("Chi");
    Player& dan = Guest("Dan");
    Settle();
    for (Player* player : {&ana, &binh, &chi, &dan}) {
        EXPECT_EQ(SeatName(*player, 0), "Ana");
        EXPECT_EQ(SeatName(*player, 1), "Chi");
        EXPECT_EQ(SeatName(*player, 2), "Binh");
        EXPECT_EQ(SeatName(*player, 3), "Dan");
    }
    EXPECT_EQ(dan.room->LocalSlotIndex(), 3);
}

TEST_F(RoomOnlineTest, StartIsRefusedUntilEveryoneIsReadyThenCountsDownAndLoadsTheMatchEverywhere) {
    Player& ana = Host("Ana");
    EXPECT_EQ(ReadyLabel(ana), "Start");
    ClickReady(ana);
    EXPECT_EQ(Notice(ana), "At least 2 players are needed to start");

    Player& binh = Guest("Binh");
    EXPECT_EQ(ReadyLabel(binh), "Ready");
    EXPECT_FALSE(ana.device->ui.IsShown(SeatPath(2, "Active/Ready")));
    StepFrames(120);  // the first notice is gone
    ClickReady(ana);
    EXPECT_EQ(Notice(ana), "Not every player is ready yet!");

    // Ready twice: not ready, on the button and in the property.
    ClickReady(binh);
    // The label names what the next click does, so "Not ready" means that Binh is ready now, as
    // the mark on Ana's screen confirms.
    EXPECT_EQ(ReadyLabel(binh), "Not ready");
    EXPECT_TRUE(ana.device->ui.IsShown(SeatPath(2, "Active/Ready")));
    ClickReady(binh);
    EXPECT_EQ(ReadyLabel(binh), "Ready");
    EXPECT_FALSE(OwnReadyProp(binh));
    EXPECT_FALSE(ana.device->ui.IsShown(SeatPath(2, "Active/Ready")));

    // The third click leaves Binh ready again, after the second one took it back.
    ClickReady(binh);
    ClickReady(ana);
    for (Player* player : {&ana, &binh}) {
        WaitUntil(
            [&] {
                return player->device->On([] {
                    return engine::SceneObject::FindComponentOfType<PopupGameStart>();
                }) != nullptr;
            },
            "the countdown");
        // WhyNotClickable gives a reason, so the countdown keeps both players from pressing the
        // button, and the match has not been asked for yet.
        EXPECT_NE(player->device->ui.WhyNotClickable(ROOM + "/BtnReady"), "");
        EXPECT_EQ(player->device->menu.startGame, 0);
    }
    // Nobody can be removed once the countdown runs.
    EXPECT_FALSE(ana.device->ui.IsShown(SeatPath(2, "Active/BtnRemove")));
    WaitUntil([&] { return ana.device->menu.startGame == 1 && binh.device->menu.startGame == 1; },
              "the match on both");
    EXPECT_FALSE(ana.room->PhotonCallbackRegistered());
    EXPECT_FALSE(binh.room->PhotonCallbackRegistered());
    // What the menu controller does with the start: the master's load takes the room along.
    for (Player* player : {&ana, &binh}) {
        player->device->On([&] {
            match::SceneNavigation::LoadGameScene(player->room->AppData->JoinedPlayers(),
                                                  player->room->AppData->CurrentGameMode);
        });
    }
    for (Player* player : {&ana, &binh}) {
        WaitUntil(
            [&] {
                return player->device->driver.GetApp().GetScenes().ActiveSceneName() ==
                       content::GameScene::NAME;
            },
            "the game scene");
    }
    // By the time the match is loaded its room is closed and unlisted, so a quick join cannot land
    // in a running game.
    ana.device->On([&] {
        EXPECT_FALSE(ana.device->Client().CurrentRoom()->IsOpen);
        EXPECT_FALSE(ana.device->Client().CurrentRoom()->IsVisible);
    });
}

TEST_F(RoomOnlineTest, WhenTheHostLeavesTheNextPlayerTakesSeatZeroAndTheStart) {
    Player& ana = Host("Ana");
    Player& binh = Guest("Binh");
    Player& chi = Guest("Chi");
    ana.device->ui.Click(ROOM + "/BtnBack");
    // Back only opens a confirmation, so the test answers yes on the popup itself.
    ana.device->On([] {
        auto* confirm =
            engine::SceneObject::FindComponentOfType<framework::ui::game::PopupConfirm>();
        // Inside a lambda this assertion leaves only the lambda. Should the popup be missing, the
        // test goes on to the wait below.
        ASSERT_NE(confirm, nullptr);
        confirm->OnBtnYesClicked();
    });
    WaitUntil([&] { return ana.left == 1; }, "Ana back in the lobby");
    Settle();
    // Seats are worked out again from the join order of those who stay: Binh moves from seat 2 to
    // 0 and Chi from seat 1 to 2.
    for (Player* player : {&binh, &chi}) {
        EXPECT_EQ(SeatName(*player, 0), "Binh");
        EXPECT_EQ(SeatName(*player, 2), "Chi");
        EXPECT_EQ(SeatName(*player, 1), "");
    }
    EXPECT_EQ(binh.room->LocalSlotIndex(), 0);
    EXPECT_EQ(ReadyLabel(binh), "Start");
    // The new host counts as ready without a click, since the host's button now starts the match
    // instead of marking readiness.
    EXPECT_TRUE(OwnReadyProp(binh));
    EXPECT_TRUE(Seat(chi, 0).ready);
    EXPECT_EQ(chi.device->ui.ReadText(SeatPath(0, "Active/Badge/Label")), "Host");
    EXPECT_TRUE(binh.device->ui.IsShown(SeatPath(2, "Active/BtnRemove")));
}

TEST_F(RoomOnlineTest, AHostWhoseConnectionDropsLeavesTheRoomToTheNextPlayer) {
    Player& ana = Host("Ana");
    Player& binh = Guest("Binh");
    // Cuts the client off directly, without the Back button or its confirmation, so the others
    // learn of it only through the server.
    ana.device->On([&] { ana.device->Client().Disconnect(); });
    WaitUntil([&] { return ReadyLabel(binh) == "Start"; }, "Binh gets the start");
    Settle();
    EXPECT_EQ(SeatName(binh, 0), "Binh");
    EXPECT_EQ(SeatName(binh, 2), "");
    EXPECT_TRUE(OwnReadyProp(binh));
    // Alone now: the start is refused, not left waiting for a host that is gone.
    ClickReady(binh);
    EXPECT_EQ(Notice(binh), "At least 2 players are needed to start");
}

TEST_F(RoomOnlineTest, AKickEmptiesTheSeatAtOnceAndLandsTheVictimInTheLobby) {
    Player& ana = Host("Ana");
    Player& binh = Guest("Binh");
    EXPECT_FALSE(binh.device->ui.IsShown(SeatPath(0, "Active/BtnRemove")));
    ana.device->ui.Click(SeatPath(2, "Active/BtnRemove"));
    // Read without a Settle after the click: the host's own game empties the seat and does not
    // wait for Binh to be gone.
    EXPECT_EQ(SeatName(ana, 2), "");
    EXPECT_EQ(Seat(ana, 2).type, match::PlayerTypeEnum::NOT_JOINED);
    WaitUntil([&] { return binh.left == 1; }, "Binh leaves the room");
    EXPECT_EQ(binh.kicked, 1);
    StepFrames(60);
    EXPECT_EQ(Notice(binh), "The host removed you from the room");
    // Checked again after Binh has left, because the updates that arrive meanwhile must not fill
    // the seat again.
    EXPECT_EQ(SeatName(ana, 2), "");
}

TEST_F(RoomOnlineTest, AChatItemShowsABubbleAtTheSendersSeat) {
    Player& ana = Host("Ana");
    Player& binh = Guest("Binh");
    binh.device->ui.Click(ROOM + "/BtnChat");
    binh.device->driver.Step();
    // The item's path is taken from the open wheel, as the first of its text buttons. An empty
    // path means that no wheel was found, and the next line ends the test.
    const std::string item = binh.device->On([] {
        auto* wheel = engine::SceneObject::FindComponentOfType<PopupChatWheel>();
        return wheel != nullptr ? wheel->TextButtons.front()->Object().Path() : std::string();
    });
    ASSERT_FALSE(item.empty());
    binh.device->ui.WaitShown(item);
    binh.device->ui.Click(item);
    for (Player* player : {&ana, &binh}) {
        WaitUntil(
            [&] {
                return player->device->On([] {
                    return engine::SceneObject::FindComponentOfType<ChatBubble>();
                }) != nullptr;
            },
            "the bubble");
        player->device->On([&] {
            auto* bubble = engine::SceneObject::FindComponentOfType<ChatBubble>();
            const glm::vec2 at =
                bubble->Object().GetComponent<engine::ui::RectTransform>()->AnchoredPosition();
            // Binh sits on seat 2 on both devices, so the sender and the receiver must place the
            // bubble at the same seat.
            const glm::vec2 expected = player->room->GetChatBubblePosition(2);
            EXPECT_NEAR(at.x, expected.x, 0.5f);
            EXPECT_NEAR(at.y, expected.y, 0.5f);
            // Above and a little left of the seat's centre, off seat 0's place.
            const glm::vec2 other = player->room->GetChatBubblePosition(0);
            EXPECT_GT(glm::length(expected - other), 1.0f);
        });
    }
}

TEST_F(RoomOnlineTest, ADroppedConnectionTakesEveryoneHomeWithANotice) {
    Player& ana = Host("Ana");
    Player& binh = Guest("Binh");
    // Ends the server's process, so neither game gets a proper goodbye and each has to notice the
    // loss by itself.
    server->Kill();
    WaitUntil([&] { return ana.device->menu.goHome > 0 && binh.device->menu.goHome > 0; },
              "both at home");
    StepFrames(2);
    for (Player* player : {&ana, &binh}) {
        EXPECT_EQ(Notice(*player), "Connection to the server lost. You left the room.");
        EXPECT_FALSE(player->room->PhotonCallbackRegistered());
        // A lost connection leads home directly, so the way back to the lobby through OnRoomLeft
        // is not taken.
        EXPECT_EQ(player->left, 0);
    }
}

// The lowest point of a part on screen, and the highest.
float Bottom(LobbyDevice& device, const std::string& path) {
    // Corner 0 is a lower corner and corner 1 an upper one, with y growing upwards. A part lies
    // below another when its Top is less than the other's Bottom.
    return device.On([&] {
        return device.ui.Find(path)
            .GetComponent<engine::ui::RectTransform>()
            ->GetWorldCorners()[0]
            .y;
    });
}
float Top(LobbyDevice& device, const std::string& path) {
    return device.On([&] {
        return device.ui.Find(path)
            .GetComponent<engine::ui::RectTransform>()
            ->GetWorldCorners()[1]
            .y;
    });
}

TEST_F(RoomOnlineTest, APrivateRoomShowsItsCodeToTheHostAndTheGuestsAboveTheSeats) {
    Player& ana = Join("Ana", "BtnCreatePrivate");
    // A private room is named by its code, so the name is what the guest has to type.
    const std::string code = ana.device->Client().CurrentRoom()->Name;
    EXPECT_TRUE(ana.room->IsPrivateRoom());

    // The guest types the code as the host reads it out, in its two groups.
    Player& binh = Join("Binh", "BtnJoinCode", [&](LobbyDevice& device) {
        device.ui.Click(LobbyDevice::Path("BtnJoinCode"));
        const std::string popup = "MainCanvas/PopupJoinCode/Content/Body/";
        device.ui.WaitShown(popup + "Buttons/BtnJoin");
        device.driver.FastForward(0.3f);
        // Typed with the space between the groups, which reading the code has to drop before
        // joining by name.
        device.ui.Type(popup + "CodeField", RoomCode::Grouped(code));
        device.ui.Click(popup + "Buttons/BtnJoin");
    });
    EXPECT_EQ(binh.device->Client().CurrentRoom()->Name, code);
    for (Player* player : {&ana, &binh}) {
        LobbyDevice& device = *player->device;
        ASSERT_TRUE(device.ui.IsShown(ROOM + "/Code/Value"));
        EXPECT_EQ(device.ui.ReadText(ROOM + "/Code/Value"), RoomCode::Grouped(code));
        EXPECT_EQ(device.ui.ReadText(ROOM + "/Code/Caption"), "Room code: give it to your friends");
        // The seats make room for it: below it, and under the title.
        EXPECT_LT(Top(device, ROOM + "/Slots/Slot0"), Bottom(device, ROOM + "/Code"));
        EXPECT_LT(Top(device, ROOM + "/Code"), Bottom(device, ROOM + "/Title"));
        EXPECT_EQ(SeatName(*player, 2), "Binh");
    }

    // A public room shows no code, and its seats start right under the title again on the
    // same panel.
    ana.device->On([&] { ana.device->Client().LeaveRoom(); });
    // Two waits, because the panel's callback and the client's return to the server's lobby are
    // separate events, and creating the next room needs the second.
    WaitUntil([&] { return ana.left == 1; }, "Ana leaves");
    WaitUntil([&] { return ana.device->Client().InLobby(); }, "Ana back in the lobby");
    // Measured before the next room sets the panel up again, while the seats still stand where the
    // code pushed them. The public room must then put them higher.
    const float privateTop = Top(*ana.device, ROOM + "/Slots/Slot0");
    ana.device->ui.Click(LobbyDevice::Path("BtnCreate"));
    WaitUntil([&] { return ana.device->Client().InRoom(); }, "Ana's public room");
    Settle();
    EXPECT_FALSE(ana.room->IsPrivateRoom());
    EXPECT_FALSE(ana.device->ui.IsShown(ROOM + "/Code"));
    EXPECT_GT(Top(*ana.device, ROOM + "/Slots/Slot0"), privateTop);
}

}  // namespace
}  // namespace gallop::rooms
