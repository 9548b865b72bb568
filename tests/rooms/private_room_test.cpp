// Private rooms through the lobby as players use them, against a real gallop-server: a room
// hidden from the list under a short code, joined by typing the code into the code popup, and
// every refusal of that join told on the popup.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/ui/input_field.h"
#include "net/protocol.h"
#include "rooms/lobby_fixture.h"
#include "rooms/popup_join_code.h"
#include "rooms/room_code.h"

namespace gallop::rooms {
namespace {

using testing::LobbyDevice;

constexpr const char* POPUP = "MainCanvas/PopupJoinCode";
const std::string FIELD = std::string(POPUP) + "/Content/Body/CodeField";
const std::string MESSAGE = std::string(POPUP) + "/Content/Body/Message";
const std::string JOIN = std::string(POPUP) + "/Content/Body/Buttons/BtnJoin";

class PrivateRoomTest : public testing::LobbyTest {
  protected:
    // The host's private room, once the host is in it: its name.
    std::string PrivateRoom(LobbyDevice& host) {
        host.ui.Click(LobbyDevice::Path("BtnCreatePrivate"));
        WaitUntil([&] { return host.Client().InRoom(); }, "the private room");
        return host.Client().CurrentRoom()->Name;
    }
    void OpenCodePopup(LobbyDevice& guest) {
        guest.ui.Click(LobbyDevice::Path("BtnJoinCode"));
        guest.ui.WaitShown(JOIN);
        guest.driver.FastForward(0.3f);
    }
    // Types into the popup's field (what was there first is erased) and presses Join.
    void TypeCode(LobbyDevice& guest, const std::string& text) {
        const std::size_t typed = guest.On([&] {
            return guest.ui.Find(FIELD).GetComponent<engine::ui::InputField>()->GetText().size();
        });
        guest.ui.Click(FIELD);
        guest.ui.PressKey(engine::Key::END);
        for (std::size_t i = 0; i < typed; ++i) {
            guest.ui.PressKey(engine::Key::BACKSPACE);
        }
        guest.ui.Type(FIELD, text);
        guest.ui.Click(JOIN);
    }
    // Steps until the popup's message says something, and returns it.
    std::string Refusal(LobbyDevice& guest) {
        WaitUntil([&] { return !guest.ui.ReadText(MESSAGE).empty(); }, "a message on the popup");
        return guest.ui.ReadText(MESSAGE);
    }
};

TEST_F(PrivateRoomTest, APrivateRoomIsNotListedAndIsJoinedByItsCodeTypedAnyWay) {
    LobbyDevice& ana = InLobby("Ana");
    LobbyDevice& binh = InLobby("Bình");
    const std::string code = PrivateRoom(ana);
    EXPECT_EQ(RoomCode::Read(code).code, code);
    EXPECT_FALSE(ana.Client().CurrentRoom()->IsVisible);

    // Bình's list stays empty while the room lives, and a room made meanwhile is listed.
    LobbyDevice& chi = InLobby("Chi");
    chi.ui.Click(LobbyDevice::Path("BtnCreate"));
    WaitUntil([&] { return chi.Client().InRoom(); }, "a public room");
    const std::string open = chi.Client().CurrentRoom()->Name;
    WaitUntil([&] { return binh.Row(open) != nullptr; }, "the public room listed");
    EXPECT_EQ(binh.Row(code), nullptr);
    EXPECT_EQ(binh.On([&] { return binh.lobby->RoomCount(); }), 1u);

    // A code no room has: told on the popup, which stays for another try.
    OpenCodePopup(binh);
    std::string wrong = "ABCDEF";
    if (wrong == code) {
        wrong = "GHJKLM";
    }
    TypeCode(binh, wrong);
    EXPECT_EQ(Refusal(binh), "No room has this code. Check it and try again.");
    EXPECT_FALSE(binh.Client().InRoom());
    EXPECT_TRUE(binh.ui.IsShown(JOIN));
    EXPECT_FALSE(binh.lobby->IsJoining());

    // In lower case, in the two groups the room shows: upper-cased as typed, and joined.
    std::string lower = RoomCode::Grouped(code);
    for (char& c : lower) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    TypeCode(binh, lower);
    EXPECT_EQ(binh.ui.ReadText(FIELD), RoomCode::Grouped(code));
    WaitUntil([&] { return binh.roomJoined == 1; }, "Bình joins by the code");
    EXPECT_EQ(binh.Client().CurrentRoom()->Name, code);
    binh.ui.WaitHidden(JOIN, 60);
    EXPECT_EQ(binh.On([&] { return binh.lobby->CodePopup(); }), nullptr);
}

TEST_F(PrivateRoomTest, WhatIsNoCodeIsRefusedOnThePopupWithoutAsking) {
    LobbyDevice& ana = InLobby("Ana");
    OpenCodePopup(ana);
    const struct {
        const char* typed;
        const char* says;
    } cases[] = {
        {"   ", "Type the room code first."},
        {"K7P 3Q0", "A code has only letters and digits, without O, 0, I or 1."},
        {"K7P-3QI", "A code has only letters and digits, without O, 0, I or 1."},
        {"K7P 3Q!", "A code has only letters and digits, without O, 0, I or 1."},
        {"K7P 3Q", "A room code has 6 characters."},
        {"K7P 3QXA", "A room code has 6 characters."},
    };
    for (const auto& c : cases) {
        TypeCode(ana, c.typed);
        EXPECT_EQ(ana.ui.ReadText(MESSAGE), c.says) << c.typed;
        EXPECT_FALSE(ana.lobby->IsJoining()) << c.typed;
        EXPECT_EQ(ana.menu.ads, 0) << c.typed;
    }
}

TEST_F(PrivateRoomTest, AFullOrClosedPrivateRoomIsToldOnThePopup) {
    LobbyDevice& ana = InLobby("Ana");
    LobbyDevice& binh = InLobby("Bình");
    const std::string code = PrivateRoom(ana);
    for (const char* name : {"X", "Y", "Z"}) {
        On(BareClient(name), [&](net::RoomClient& client) { return client.JoinRoom(code); });
    }
    WaitUntil([&] { return ana.Client().CurrentRoom()->PlayerCount() == 4; }, "a full room");
    OpenCodePopup(binh);
    TypeCode(binh, code);
    EXPECT_EQ(Refusal(binh), "That room is full.");

    // One leaves, the host closes the room: closed, not full.
    On(*bare.back(), [](net::RoomClient& client) { return client.LeaveRoom(); });
    ana.On([&] { ana.Client().SetRoomOpen(false); });
    WaitUntil(
        [&] {
            return ana.Client().CurrentRoom()->PlayerCount() == 3 &&
                   !ana.Client().CurrentRoom()->IsOpen;
        },
        "a closed room with a free seat");
    TypeCode(binh, code);
    WaitUntil([&] { return binh.ui.ReadText(MESSAGE) == "That room takes no more players."; },
              "the closed room's message");
    EXPECT_FALSE(binh.Client().InRoom());
}

TEST_F(PrivateRoomTest, ACodeTakenAlreadyIsReplacedByAnother) {
    LobbyDevice& ana = InLobby("Ana");
    // Somebody's room already has the first code Ana's lobby will draw.
    std::mt19937 same(1234);
    const std::string taken = RoomCode::Generate(same);
    net::RoomOptions options;
    options.MaxPlayers = 4;
    options.IsVisible = false;
    net::testing::Device& other = BareClient("Other");
    On(other, [&](net::RoomClient& client) { return client.CreateRoom(taken, options); });
    WaitUntil([&] { return other.client->InRoom(); }, "the other room");

    ana.On([&] { ana.lobby->SeedCodes(1234); });
    const std::string code = PrivateRoom(ana);
    EXPECT_NE(code, taken);
    EXPECT_EQ(code, RoomCode::Generate(same));
    EXPECT_EQ(ana.roomJoined, 1);
}

}  // namespace
}  // namespace gallop::rooms
