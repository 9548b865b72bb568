// The profile popup driven as a person would: what a fresh install shows, editing the name
// (refused when empty, any script accepted and kept across a restart), picking an avatar, the
// statistics, and stored values the app could not have written.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/resources.h"
#include "engine/input/key.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_object.h"
#include "engine/temp_dir.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/utf8.h"
#include "engine/ui/widgets.h"
#include "framework/ui_sprites.h"
#include "menu/app_prefs.h"
#include "menu/menu_popup_templates.h"
#include "menu/popup_player_type.h"
#include "menu/profile_app.h"
#include "support/log_capture.h"

namespace gallop::menu {
namespace {

using engine::Preferences;
using engine::ui::Widgets;

// Scene paths of the three popups and their parts. They follow the object names in the popup
// templates, so renaming an object there means changing it here.
const std::string PROFILE = "MainCanvas/PopupProfileUser";
const std::string BODY = PROFILE + "/Content/Body";
const std::string NAME = BODY + "/NameRow/BtnName/Name";
const std::string BTN_NAME = BODY + "/NameRow/BtnName";
const std::string BTN_AVATAR = BODY + "/AvatarRow/BtnAvatar";
const std::string EDITOR = "MainCanvas/PopupEditName";
const std::string FIELD = EDITOR + "/Content/Body/NameField";
const std::string BTN_OK = EDITOR + "/Content/Body/Buttons/BtnOk";
const std::string PICKER = "MainCanvas/PopupSelectAvatar";
const std::string GRID = PICKER + "/Content/Body/GridFrame/Grid";
const std::string MARKER = PICKER + "/Content/Body/GridFrame/Marker";
const std::string BTN_DONE = PICKER + "/Content/Body/Buttons/BtnDone";

// The picker's grid has four items to a row and the item numbers run on across rows: item 5 is
// Row_1/Item_5. An item's number is not the avatar's index. Item 0 stands for avatar 2, so item 5
// is avatar 7.
std::string Item(int i) {
    return GRID + "/Row_" + std::to_string(i / 4) + "/Item_" + std::to_string(i);
}

// Holds one data directory for the whole test and the current launch of the app on it. Calling
// Launch again therefore acts as a restart that finds what was stored before.
class ProfilePopupTest : public ::testing::Test {
  protected:
    testing::ProfileApp& Launch() {
        // Without this reset the assignment below would build the second app while the first was
        // still alive.
        app.reset();  // the previous launch quits first
        app = std::make_unique<testing::ProfileApp>(data.Path());
        return *app;
    }
    engine::UiDriver& Ui() { return app->ui; }

    // The sprite the profile's avatar image shows, as an avatar index (-1: none of them).
    int ShownAvatar() {
        // The index is found by comparing the shown sprite with the sprite list, so the check
        // covers what is on screen and not just the stored number.
        const auto sprites =
            engine::Resources::Load<framework::UISprites>(framework::UISprites::NAME);
        const auto& shown =
            Ui().Find(BTN_AVATAR + "/Avatar").GetComponent<engine::ui::Image>()->GetSprite();
        for (std::size_t i = 0; i < sprites->Avatars.size(); ++i) {
            if (sprites->Avatars[i] == shown) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // Reads one cell of the statistics table: the row is Rate, Wins or Matches and the mode is
    // Online or Offline.
    std::string Stat(const char* row, const char* mode) {
        return Ui().ReadText(BODY + "/Stats/" + row + "/" + mode);
    }

    // Clears the name field with the keyboard, as a person would.
    void ClearField() {
        Ui().Type(FIELD, "");
        // One backspace removes one letter, so the presses are counted in letters. Counting bytes
        // would give more presses than letters for a Vietnamese name.
        const std::size_t letters = engine::ui::Utf8::Length(Ui().ReadText(FIELD));
        for (std::size_t i = 0; i < letters; ++i) {
            Ui().PressKey(engine::Key::BACKSPACE);
        }
    }

    // Replaces the whole name and presses OK. It does not wait for the editor to close, so the
    // caller waits for that before reading the result.
    void EditName(const std::string& name) {
        Ui().Click(BTN_NAME);
        Ui().WaitShown(FIELD);
        app->driver.FastForward(0.3f);
        ClearField();
        Ui().Type(FIELD, name);
        Ui().Click(BTN_OK);
    }

    engine::TempDir data;
    std::unique_ptr<testing::ProfileApp> app;
};

TEST_F(ProfilePopupTest, AFreshInstallShowsTheDefaultNameAvatarTwoAndNoWins) {
    Launch().OpenProfile();
    // Launch passes no language, so the app runs in its default, vi, and the texts expected in
    // these tests are Vietnamese.
    EXPECT_EQ(Ui().ReadText(NAME), "Người chơi");
    EXPECT_EQ(ShownAvatar(), 2);
    EXPECT_EQ(Stat("Rate", "Online"), "0%");
    EXPECT_EQ(Stat("Rate", "Offline"), "0%");
    for (const char* row : {"Wins", "Matches"}) {
        EXPECT_EQ(Stat(row, "Online"), "0");
        EXPECT_EQ(Stat(row, "Offline"), "0");
    }
    EXPECT_EQ(Ui().ReadText(BODY + "/Title"), "Hồ sơ");
    EXPECT_EQ(Ui().ReadText(BODY + "/Stats/Header/Online"), "Trực tuyến");
}

TEST_F(ProfilePopupTest, TheStatisticsShowTheStoredCountsWithTheirPercentages) {
    Launch();
    // The counts are written after the launch, because the preferences are those of the running
    // app, and before the popup opens, because it shows what it finds then. The keys are the
    // stored names, so renaming one would lose the counts of existing players.
    Preferences::SetInt("statsOnlineWin", 2);
    Preferences::SetInt("statsOnlineTotal", 3);
    Preferences::SetInt("statsOfflineWin", 1);
    Preferences::SetInt("statsOfflineTotal", 3);
    app->OpenProfile();
    EXPECT_EQ(Stat("Wins", "Online"), "2");
    EXPECT_EQ(Stat("Matches", "Online"), "3");
    EXPECT_EQ(Stat("Rate", "Online"), "66%");
    EXPECT_EQ(Stat("Wins", "Offline"), "1");
    EXPECT_EQ(Stat("Matches", "Offline"), "3");
    EXPECT_EQ(Stat("Rate", "Offline"), "33%");
}

TEST_F(ProfilePopupTest, AnEmptyNameIsRefusedWithAShakeAndNothingIsStored) {
    Launch().OpenProfile();
    // Starts listening after the profile is open, so the lines it holds come from the editing
    // alone.
    framework::testing::LogCapture log;
    Ui().Click(BTN_NAME);
    Ui().WaitShown(FIELD);
    app->driver.FastForward(0.3f);
    EXPECT_EQ(Ui().ReadText(FIELD), "Người chơi");  // the name now shown, to edit
    EXPECT_TRUE(Ui().Find(FIELD).GetComponent<engine::ui::InputField>()->IsFocused());
    ClearField();
    ASSERT_EQ(Ui().ReadText(FIELD), "");
    Ui().Click(BTN_OK);
    EXPECT_THAT(log.lines, ::testing::Contains("PopupEditName: Player Name must not be empty"));
    engine::SceneObject& field = Ui().Find(FIELD);
    // The two waits sample the shake: at 0.15 seconds the field is larger than normal, and at 0.55
    // seconds it must be exactly at scale 1 again, or repeated refusals could leave it enlarged.
    app->driver.FastForward(0.15f);
    EXPECT_GT(field.GetTransform().LocalScale().x, 1.0f);  // growing during the shake
    app->driver.FastForward(0.4f);
    EXPECT_FLOAT_EQ(field.GetTransform().LocalScale().x, 1.0f);  // and back at rest
    EXPECT_FLOAT_EQ(field.GetTransform().LocalScale().z, 1.0f);
    EXPECT_TRUE(Ui().IsShown(FIELD));  // the editor stays open
    // The default name is shown but not written, so the key is still absent. A refused edit must
    // not change that.
    EXPECT_FALSE(Preferences::HasKey("PlayerName"));
    EXPECT_EQ(Ui().ReadText(NAME), "Người chơi");
}

TEST_F(ProfilePopupTest, AVietnameseNameIsAcceptedStoredAndShownAfterARestart) {
    const std::string name = "Nguyễn Văn Ánh";
    Launch().OpenProfile();
    framework::testing::LogCapture log;
    EditName(name);
    Ui().WaitHidden(EDITOR);
    EXPECT_THAT(log.lines, ::testing::Contains("PopupEditName: Player Name Set: " + name));
    EXPECT_EQ(Ui().ReadText(NAME), name);
    EXPECT_EQ(Preferences::GetString("PlayerName"), name);  // stored at once
    Ui().Click(PROFILE + "/Content/BtnClose");
    Ui().WaitHidden(PROFILE);
    EXPECT_EQ(app->State().playerName, name);  // the menu takes it when the popup closes

    // The second launch uses the same directory, so the name can come from nowhere but storage.
    Launch().OpenProfile();
    EXPECT_EQ(Ui().ReadText(NAME), name);
    EXPECT_EQ(app->State().playerName, name);
}

// The field counts letters: a name of 20 letters takes more bytes than that (25 here) and
// still fits the 20-letter limit, whole; a letter more is not taken.
TEST_F(ProfilePopupTest, TheNameLimitCountsLettersNotBytes) {
    const std::string name = "Trần Thị Hồng Nhungx";
    // These two checks guard the example itself: the name must fill the limit exactly in letters
    // and exceed it in bytes, or the test would no longer tell the two ways of counting apart.
    ASSERT_EQ(engine::ui::Utf8::Length(name),
              static_cast<std::size_t>(MenuPopupTemplates::NAME_CHARACTER_LIMIT));
    ASSERT_GT(name.size(), static_cast<std::size_t>(MenuPopupTemplates::NAME_CHARACTER_LIMIT));
    Launch().OpenProfile();
    Ui().Click(BTN_NAME);
    Ui().WaitShown(FIELD);
    ClearField();
    // 21 letters are typed and the first 20 must remain. A limit in bytes would cut the name
    // shorter.
    Ui().Type(FIELD, name + "y");
    EXPECT_EQ(Ui().ReadText(FIELD), name);
}

// Just the empty name is refused. Spaces count as letters and are not trimmed, so all three are
// stored.
TEST_F(ProfilePopupTest, ANameOfSpacesIsAccepted) {
    Launch().OpenProfile();
    EditName("   ");
    Ui().WaitHidden(EDITOR);
    EXPECT_EQ(Preferences::GetString("PlayerName"), "   ");
}

TEST_F(ProfilePopupTest, ThePickedAvatarIsMarkedShownStoredAndKept) {
    Launch().OpenProfile();
    Ui().Click(BTN_AVATAR);
    Ui().WaitShown(Item(0));
    app->driver.FastForward(0.3f);
    // Eight choosable avatars in two rows; the marker sits on the lower right of the current.
    EXPECT_TRUE(Ui().Exists(Item(7)));
    // Rows count from zero, so the absence of Row_2 together with the presence of item 7 confirms
    // two rows.
    EXPECT_FALSE(Ui().Exists(GRID + "/Row_2"));
    const auto centre = [this](const std::string& path) {
        return engine::ui::RectTransformUtility::ScreenCenter(
            *Ui().Find(path).GetComponent<engine::ui::RectTransform>());
    };
    // Screen coordinates grow upwards, so a negative y offset means below the item's centre. The
    // length limit of 120 pixels keeps the marker from counting as on an item when it sits near a
    // distant one.
    const auto markerOn = [&](int item) {
        const glm::vec2 offset = centre(MARKER) - centre(Item(item));
        return offset.x > 0.0f && offset.y < 0.0f && glm::length(offset) < 120.0f;
    };
    // Nothing is stored yet, so the current avatar is the default 2, which is item 0.
    EXPECT_TRUE(markerOn(0));
    Ui().Click(Item(5));
    // One frame lets the marker move to the new item before it is measured.
    app->driver.Step();
    EXPECT_TRUE(markerOn(5));
    EXPECT_FALSE(markerOn(0));
    EXPECT_EQ(ShownAvatar(), 2);  // nothing changes until the picker closes
    Ui().Click(BTN_DONE);
    Ui().WaitHidden(PICKER);
    // Item 5 is avatar 7. Storing the item number without the shift of two would give 5 here.
    EXPECT_EQ(ShownAvatar(), 7);
    EXPECT_EQ(Preferences::GetInt("PlayerAvatar"), 7);

    Launch().OpenProfile();
    EXPECT_EQ(ShownAvatar(), 7);
}

TEST_F(ProfilePopupTest, APickerOpenedWithoutAPreselectionMarksItsFirstItem) {
    Launch();
    // The picker is created straight from its template, without the profile popup that would tell
    // it the current avatar, so the marker has to find its place by itself.
    engine::SceneObject* object =
        engine::Resources::Instantiate(MenuPopupTemplates::SELECT_AVATAR, app->canvas);
    ASSERT_NE(object, nullptr);
    Ui().WaitShown(Item(0));
    app->driver.FastForward(0.3f);
    const auto centre = [this](const std::string& path) {
        return engine::ui::RectTransformUtility::ScreenCenter(
            *Ui().Find(path).GetComponent<engine::ui::RectTransform>());
    };
    const glm::vec2 offset = centre(MARKER) - centre(Item(0));
    EXPECT_GT(offset.x, 0.0f);
    EXPECT_LT(offset.y, 0.0f);
    EXPECT_LT(glm::length(offset), 120.0f);
}

TEST_F(ProfilePopupTest, ClosingThePickerUntouchedKeepsTheAvatarAndStoresItAgain) {
    Launch();
    Preferences::SetInt("PlayerAvatar", 4);
    app->OpenProfile();
    // Storing 4 over 4 leaves the same value, so the preference could not show whether a save took
    // place. The log line can.
    framework::testing::LogCapture log;
    Ui().Click(BTN_AVATAR);
    Ui().WaitShown(BTN_DONE);
    app->driver.FastForward(0.3f);
    Ui().Click(BTN_DONE);
    Ui().WaitHidden(PICKER);
    EXPECT_EQ(ShownAvatar(), 4);
    EXPECT_THAT(log.lines, ::testing::Contains("PlayerPrefsUtils - SaveInt: [PlayerAvatar, 4]"));
}

TEST_F(ProfilePopupTest, StoredValuesTheAppCouldNotHaveWrittenShowAsDefaults) {
    Launch();
    // 99 lies outside the avatar list, so it must be replaced by the default before it is used as
    // an index.
    Preferences::SetInt("PlayerAvatar", 99);
    Preferences::SetString("PlayerName", "");
    // Taken as they are, -4 of -1 would come out as 400%. Negative counts have to be treated as
    // zero before the percentage is formed.
    Preferences::SetInt("statsOfflineWin", -4);
    Preferences::SetInt("statsOfflineTotal", -1);
    // Text stored under a key that is read as a number must read as no matches, which gives 0%.
    Preferences::SetString("statsOnlineTotal", "many");
    app->OpenProfile();
    EXPECT_EQ(Ui().ReadText(NAME), "Người chơi");
    EXPECT_EQ(ShownAvatar(), 2);
    EXPECT_EQ(Stat("Wins", "Offline"), "0");
    EXPECT_EQ(Stat("Rate", "Offline"), "0%");
    EXPECT_EQ(Stat("Rate", "Online"), "0%");
    // The picker opens on the avatar shown, and picking still works.
    Ui().Click(BTN_AVATAR);
    Ui().WaitShown(Item(3));
    app->driver.FastForward(0.3f);
    Ui().Click(Item(3));
    Ui().Click(BTN_DONE);
    Ui().WaitHidden(PICKER);
    // Item 3 is avatar 5. The bad value 99 is now replaced in storage by a valid one.
    EXPECT_EQ(Preferences::GetInt("PlayerAvatar"), 5);
}

TEST_F(ProfilePopupTest, TheSeatTypeChooserReportsTheChoiceAndCloses) {
    Launch();
    // Both choices are tried on a popup of their own, one after the other in the same app.
    for (const bool bot : {true, false}) {
        engine::SceneObject* object =
            engine::Resources::Instantiate(MenuPopupTemplates::PLAYER_TYPE, app->canvas);
        ASSERT_NE(object, nullptr);
        auto& chooser = *object->GetComponent<PopupPlayerType>();
        std::string chosen;
        chooser.OnBotSelected.AddListener([&chosen] { chosen = "bot"; });
        chooser.OnHumanSelected.AddListener([&chosen] { chosen = "human"; });
        const std::string buttons = "MainCanvas/PopupPlayerType/Content/Body/Buttons/";
        Ui().WaitShown(buttons + "BtnBot");
        app->driver.FastForward(0.3f);
        EXPECT_EQ(Ui().ReadText(buttons + "BtnHuman"), "Người");
        Ui().Click(buttons + (bot ? "BtnBot" : "BtnHuman"));
        // Checked before waiting for the popup to hide, so the choice has to arrive with the click
        // and not with the closing.
        EXPECT_EQ(chosen, bot ? "bot" : "human");
        Ui().WaitHidden("MainCanvas/PopupPlayerType");
        // The next round uses the same path, so the first popup must be gone by then or the lookup
        // could find the old one.
        app->driver.FastForward(0.6f);  // destroyed after its hide
        EXPECT_FALSE(Ui().Exists("MainCanvas/PopupPlayerType"));
    }
}

}  // namespace
}  // namespace gallop::menu
