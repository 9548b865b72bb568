// The seat widgets and the ready button: what each face shows for its state, offline and
// online, and what the button reads and allows.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/render/texture_library.h"
#include "engine/scene/scene_object.h"
#include "engine/temp_dir.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/color_utils.h"
#include "rooms/button_ready.h"
#include "rooms/room_app.h"
#include "rooms/slot_player.h"
#include "rooms/slot_player_active.h"
#include "rooms/slot_player_inactive.h"
#include "rooms/slots_manager.h"

namespace gallop::rooms {
namespace {

using testing::RoomApp;

class SeatWidgetsTest : public ::testing::Test {
  protected:
    // A fresh RoomApp is built on the test's own directory before each test, so no seat or button
    // setting carries over from one test to the next.
    void SetUp() override { app = std::make_unique<RoomApp>(data.Path()); }

    // The panel shown without entering the room, so the widgets can be set by hand.
    void ShowPanel() {
        app->room->Panel().Show();
        app->driver.FastForward(0.3f);
    }

    // Asking the app for a seat's child with an empty name gives the seat's path plus one trailing
    // character. Cutting that character leaves the path of the seat object itself, the one that
    // holds the SlotPlayer.
    SlotPlayer& Slot(int seat) {
        return *app->driver.Require(app->Slot(seat, "").substr(0, app->Slot(seat, "").size() - 1))
                    .GetComponent<SlotPlayer>();
    }
    engine::ui::Image& Image(const std::string& path) {
        return *app->driver.Require(path).GetComponent<engine::ui::Image>();
    }
    // Sprites are compared as shared pointers, so two are equal only when they are the same
    // object. The expectations therefore count on the library handing out one object per name, and
    // images with equal pixels under two names would still differ.
    std::shared_ptr<const engine::ui::Sprite> Sprite(const std::string& name) {
        return app->driver.GetApp()
            .SharedState()
            .Get<engine::TextureLibrary>(engine::TextureLibrary::NAME)
            .Sprite(name);
    }
    // Gives the key of the label rather than its translated words, so the expectations hold
    // whatever language is loaded.
    std::string TermOf(const std::string& path) {
        return app->driver.Require(path).GetComponent<engine::ui::LocalizedText>()->Term();
    }

    // Declared before the app, because members are destroyed in reverse order: the app goes first
    // and its directory is still there while it shuts down.
    engine::TempDir data;
    std::unique_ptr<RoomApp> app;
};

TEST_F(SeatWidgetsTest, OfflineEveryTakenSeatShowsItsKindMarkAndARemoveButtonButNoBadge) {
    app->OpenRoom();
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_TRUE(app->ui.IsShown(app->Slot(seat, "Active/Ready"))) << seat;
        // WhyNotClickable answers with a reason, and an empty string means the button can be
        // pressed.
        EXPECT_EQ(app->ui.WhyNotClickable(app->Slot(seat, "Active/BtnRemove")), "") << seat;
        EXPECT_FALSE(app->ui.IsShown(app->Slot(seat, "Active/Badge"))) << seat;
        EXPECT_FALSE(app->ui.IsShown(app->Slot(seat, "Active/Focus"))) << seat;
        // In an offline room seat 0 is the human and seats 1 to 3 are bots, which is why only the
        // first expects the human mark.
        EXPECT_EQ(Image(app->Slot(seat, "Active/Ready")).OverrideSprite(),
                  Sprite(seat == 0 ? "Sprites/RoomReadyHuman" : "Sprites/RoomReadyBot"))
            << seat;
    }
}

TEST_F(SeatWidgetsTest, TheRoomKeepsToTheSafeAreaAndNothingOverlaps) {
    struct Case {
        const char* what;
        glm::ivec2 screen;
        engine::Rect safe;
    };
    // Each safe area is x, y, width, height. The portrait phone loses 102 at one end and 132 at
    // the other, leaving a height of 2106 that spans y 102 to 2208. The landscape phone loses 132
    // on both sides, so x runs from 132 to 2208, and 63 at the low end of y.
    const Case cases[] = {
        {"notched portrait phone", {1080, 2340}, {0, 102, 1080, 2340 - 102 - 132}},
        {"notched landscape phone", {2340, 1080}, {132, 63, 2340 - 264, 1080 - 63}},
        {"desktop window", {1280, 800}, {0, 0, 1280, 800}},
    };
    for (const Case& c : cases) {
        // The old app has to be gone before the next one opens the same directory. Assigning alone
        // would build the new app first and destroy the old one afterwards, leaving both alive for
        // a while.
        app.reset();
        app = std::make_unique<RoomApp>(data.Path(), c.screen, c.safe);
        app->OpenRoom();
        std::vector<std::string> parts = {"Title", "BtnBack", "BtnHome", "BtnReady"};
        for (int seat = 0; seat < 4; ++seat) {
            parts.push_back("Slots/Slot" + std::to_string(seat));
        }
        std::vector<std::array<glm::vec3, 4>> boxes;
        for (const std::string& part : parts) {
            // Corner 0 is read as the lowest x and y and corner 2, diagonally opposite, as the
            // highest, so these two are enough to describe the box.
            const auto corners = app->driver.Require(std::string(RoomApp::ROOM) + "/" + part)
                                     .GetComponent<engine::ui::RectTransform>()
                                     ->GetWorldCorners();
            // Half a unit of slack absorbs rounding in the layout. On the portrait phone a part
            // may reach y 2208.5 but no further.
            EXPECT_GE(corners[0].x, c.safe.x - 0.5f) << c.what << ": " << part;
            EXPECT_GE(corners[0].y, c.safe.y - 0.5f) << c.what << ": " << part;
            EXPECT_LE(corners[2].x, c.safe.x + c.safe.width + 0.5f) << c.what << ": " << part;
            EXPECT_LE(corners[2].y, c.safe.y + c.safe.height + 0.5f) << c.what << ": " << part;
            boxes.push_back(corners);
        }
        // Starting j after i compares each pair once and no part with itself: 8 parts make 28
        // pairs. Boxes are added in the order of the parts, so the same index names both.
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                // Two boxes are apart when one ends before the other begins on at least one axis.
                // Edges that touch pass, and so does an overlap of up to half a unit: a box ending
                // at 100 is clear of one starting at 99.5 but not, on that axis, of one starting
                // at 99.
                const bool apart = boxes[i][2].x <= boxes[j][0].x + 0.5f ||
                                   boxes[j][2].x <= boxes[i][0].x + 0.5f ||
                                   boxes[i][2].y <= boxes[j][0].y + 0.5f ||
                                   boxes[j][2].y <= boxes[i][0].y + 0.5f;
                EXPECT_TRUE(apart) << c.what << ": " << parts[i] << " and " << parts[j];
            }
        }
        // Every seat's button can be pressed where it shows.
        for (int seat = 0; seat < 4; ++seat) {
            EXPECT_EQ(app->ui.WhyNotClickable(app->Slot(seat, "Active/BtnRemove")), "")
                << c.what << ": " << seat;
        }
    }
}

TEST_F(SeatWidgetsTest, ATakenSeatShowsWhatItsStateSays) {
    struct Case {
        const char* what;
        bool offline, removable, local, ready, master;
    };
    // The flags follow the order of the fields: offline, removable, local, ready, master.
    const Case cases[] = {
        {"offline human", true, true, true, true, true},
        {"offline bot, not ready", true, true, false, false, false},
        {"online host, own seat", false, false, true, true, true},
        {"online guest, removable by the host", false, true, false, false, false},
        {"online guest, ready", false, false, false, true, false},
    };
    ShowPanel();
    // One seat goes through all the cases without being cleared, so each case also checks that
    // nothing of the previous face remains. The online rows, for instance, must lose the mark that
    // the offline rows put on.
    SlotPlayer& slot = Slot(2);
    const std::string face = app->Slot(2, "Active/");
    for (const Case& c : cases) {
        slot.SetEditMode(c.offline, c.removable);
        slot.SetMasterClient(c.master);
        slot.Activate("Linh", c.local, c.ready);
        app->driver.Step();

        EXPECT_TRUE(slot.Joined) << c.what;
        EXPECT_FALSE(app->ui.IsShown(app->Slot(2, "Inactive/Head"))) << c.what;
        EXPECT_EQ(app->ui.ReadText(face + "Name/Text"), "Linh") << c.what;
        const engine::Color name =
            app->driver.Require(face + "Name/Text").GetComponent<engine::ui::Text>()->GetColor();
        // Read as red, green and blue pairs, 76C7FF has full blue just as white has, so it is the
        // red value that tells the two name colours apart.
        const engine::Color expected =
            c.local ? engine::Color{1, 1, 1, 1} : framework::ColorUtils::ColorFromString("76C7FF");
        EXPECT_EQ(name.r, expected.r) << c.what;
        EXPECT_EQ(name.b, expected.b) << c.what;
        EXPECT_EQ(app->ui.IsShown(face + "BtnRemove"), c.removable) << c.what;
        // Focus marks the player's own seat among others online. Of these cases only the online
        // host's own seat meets both conditions.
        EXPECT_EQ(app->ui.IsShown(face + "Focus"), !c.offline && c.local) << c.what;
        EXPECT_EQ(app->ui.IsShown(face + "Ready"), c.ready) << c.what;
        EXPECT_EQ(app->ui.IsShown(face + "Badge"), !c.offline) << c.what;
        // The badge's label and sprite are checked in the offline cases too, where the badge is
        // hidden: they follow the master flag whatever the mode.
        EXPECT_EQ(TermOf(face + "Badge/Label"),
                  c.master ? "label_client_host" : "label_client_guess")
            << c.what;
        EXPECT_EQ(Image(face + "Badge").GetSprite(),
                  Sprite(c.master ? "Sprites/RoomBadgeHost" : "Sprites/RoomBadgeGuest"))
            << c.what;
        // Offline the mark is replaced by a human or bot sprite, even on the bot that is not ready
        // and so hides it. Online there must be no override, which leaves the image its own
        // sprite.
        const auto mark = Image(face + "Ready").OverrideSprite();
        if (c.offline) {
            EXPECT_EQ(mark, Sprite(c.local ? "Sprites/RoomReadyHuman" : "Sprites/RoomReadyBot"))
                << c.what;
        } else {
            EXPECT_EQ(mark, nullptr) << c.what;
        }
    }
}

TEST_F(SeatWidgetsTest, AnEmptySeatOffersToFillItOfflineAndShowsItFreeOnline) {
    ShowPanel();
    SlotPlayer& slot = Slot(1);
    const std::string add = app->Slot(1, "Inactive/Offline/BtnAdd");
    const std::string free = app->Slot(1, "Inactive/Online/Label");

    slot.SetEditMode(true, true);
    // The seat is filled as ready first, so that Deactivate has a joined and a ready state to
    // undo.
    slot.Activate("Bot", false, true);
    slot.Deactivate();
    app->driver.Step();
    EXPECT_FALSE(slot.Joined);
    EXPECT_FALSE(slot.Ready());
    EXPECT_FALSE(app->ui.IsShown(app->Slot(1, "Active/Name")));
    EXPECT_EQ(app->ui.WhyNotClickable(add), "");
    EXPECT_FALSE(app->ui.IsShown(free));

    // The mode is switched while the seat is empty, and the face must follow without another
    // Deactivate.
    slot.SetOfflineMode(false);
    app->driver.Step();
    EXPECT_FALSE(app->ui.IsShown(add));
    EXPECT_TRUE(app->ui.IsShown(free));

    // Clearing forgets the mode too: an empty seat then reads as free until told otherwise.
    slot.SetOfflineMode(true);
    // Offline mode was set again just before, so the free label can only come back if Clear resets
    // the mode. From online mode the check would pass without Clear doing anything.
    slot.Clear();
    app->driver.Step();
    EXPECT_TRUE(app->ui.IsShown(free));
}

TEST_F(SeatWidgetsTest, LockingHidesTheRemoveButtonsOfTakenSeatsOnly) {
    ShowPanel();
    auto& manager =
        *app->driver.Require(std::string(RoomApp::ROOM) + "/Slots").GetComponent<SlotsManager>();
    manager.SetOfflineMode(true);
    for (int seat = 0; seat < 3; ++seat) {
        Slot(seat).SetEditMode(true, true);
        Slot(seat).Activate("P", true, true);
    }
    // Seat 3 is given the same remove setting but nobody is seated, so at the time of the lock it
    // differs from the other three only in being empty.
    Slot(3).SetEditMode(true, true);
    manager.Lock();
    app->driver.Step();
    for (int seat = 0; seat < 3; ++seat) {
        EXPECT_FALSE(app->ui.IsShown(app->Slot(seat, "Active/BtnRemove"))) << seat;
    }
    // The empty seat's face keeps its remove setting for when it is taken.
    Slot(3).Activate("Q", false, true);
    app->driver.Step();
    EXPECT_TRUE(app->ui.IsShown(app->Slot(3, "Active/BtnRemove")));
}

TEST_F(SeatWidgetsTest, TheReadyButtonReadsAndLooksAsItsStateSays) {
    struct Case {
        const char* what;
        bool master, ready, clickable;
        const char* term;
        const char* sprite;
    };
    // The host's row reads btn_start whether ready or not, so the master flag outranks the ready
    // flag. The last two rows differ only in clickable, which must leave term and sprite alone.
    const Case cases[] = {
        {"the host starts", true, false, true, "btn_start", "Sprites/RoomBtnReady"},
        {"the host, even when ready", true, true, true, "btn_start", "Sprites/RoomBtnReady"},
        {"a guest not yet ready", false, false, true, "btn_ready", "Sprites/RoomBtnReady"},
        {"a guest who is ready", false, true, true, "btn_unready", "Sprites/RoomBtnUnready"},
        {"a guest waiting for an answer", false, true, false, "btn_unready",
         "Sprites/RoomBtnUnready"},
    };
    ShowPanel();
    const std::string path = std::string(RoomApp::ROOM) + "/BtnReady";
    auto& button = *app->driver.Require(path).GetComponent<ButtonReady>();
    for (const Case& c : cases) {
        // The button is shared by the cases, and without the reset the ready state of one row
        // would leak into the next, which sets it only when true.
        button.ResetStates();
        if (c.ready) {
            button.StateReady();
        }
        button.SetMasterClient(c.master);
        button.SetClickable(c.clickable);
        app->driver.Step();
        EXPECT_EQ(TermOf(path + "/Label"), c.term) << c.what;
        EXPECT_EQ(Image(path).GetSprite(), Sprite(c.sprite)) << c.what;
        // Being disabled lies over the state instead of replacing it: the image keeps its state's
        // sprite and only the override changes, so that clearing the override is enough to bring
        // the old look back.
        EXPECT_EQ(Image(path).OverrideSprite(),
                  c.clickable ? nullptr : Sprite("Sprites/RoomBtnDisabled"))
            << c.what;
        EXPECT_EQ(app->ui.WhyNotClickable(path).empty(), c.clickable) << c.what;
        const auto color =
            app->driver.Require(path + "/Label").GetComponent<engine::ui::Text>()->GetColor();
        EXPECT_EQ(color.a, c.clickable ? 1.0f : button.colorTextDisabled.a) << c.what;
    }
}

TEST_F(SeatWidgetsTest, TheReadyButtonReportsTheWishAndLeavesItsStateToTheRoom) {
    ShowPanel();
    const std::string path = std::string(RoomApp::ROOM) + "/BtnReady";
    auto& button = *app->driver.Require(path).GetComponent<ButtonReady>();
    button.ResetStates();
    std::vector<bool> wishes;
    const auto listening =
        button.OnReadyStateChanged.Connect([&](bool ready) { wishes.push_back(ready); });
    // The click reports the opposite of the current state, here true, while the button itself
    // stays not ready until the room calls StateReady.
    app->ui.Click(path);
    EXPECT_FALSE(button.Ready());
    button.StateReady();
    app->driver.Step();
    app->ui.Click(path);
    // The second click came while the button was ready, so it asks for false, and again the state
    // does not move by itself.
    EXPECT_EQ(wishes, (std::vector<bool>{true, false}));
    EXPECT_TRUE(button.Ready());
    // The label names what the next click asks for, not the present state, hence "Not ready" on a
    // button whose Ready() is true.
    EXPECT_EQ(app->ui.ReadText(path + "/Label"), "Not ready");
}

}  // namespace
}  // namespace gallop::rooms
