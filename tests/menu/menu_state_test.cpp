// The menu state: the controller reached through its registration, and the profile as stored.

#include "menu/menu_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/preferences.h"
#include "engine/temp_dir.h"
#include "menu/i_menu_manager_action.h"
#include "menu/profile_app.h"

namespace gallop::menu {
namespace {

// Stands in for the real controller and keeps the calls as text in the order they came, so a test
// can compare the whole sequence.
class RecordingController : public IMenuManagerAction {
  public:
    void GoTo(MenuEnum menu) override { calls.push_back("GoTo " + std::string(ToString(menu))); }
    void GoHome() override { calls.emplace_back("GoHome"); }
    void StartGame() override { calls.emplace_back("StartGame"); }
    void ShowAdThenTakeAction(std::function<void()> action) override {
        calls.emplace_back("ShowAd");
        // The action runs at once, inside the call, so whatever it triggers is recorded right
        // after ShowAd.
        action();
    }
    void StopBgMusic() override { calls.emplace_back("StopBgMusic"); }
    std::vector<std::string> calls;
};

TEST(MenuEnumTest, ThePanelsIndexTheirListInThisOrder) {
    // The numbers are pinned because the panels are looked up by them: inserting or reordering an
    // enumerator without changing the list would open the wrong panel.
    EXPECT_EQ(static_cast<int>(MenuEnum::Home), 0);
    EXPECT_EQ(static_cast<int>(MenuEnum::OfflineModes), 1);
    EXPECT_EQ(static_cast<int>(MenuEnum::Lobby), 2);
    EXPECT_EQ(static_cast<int>(MenuEnum::RoomOffline), 3);
    EXPECT_EQ(static_cast<int>(MenuEnum::RoomOnline), 4);
}

TEST(MenuStateTest, TheControllerIsReachableOnlyWhileItsRegistrationLives) {
    MenuState state;
    EXPECT_EQ(state.MenuManagerAction(), nullptr);  // before the controller is created
    RecordingController first;
    RecordingController second;
    {
        MenuState::Registration registration = state.RegisterMenuManager(first);
        ASSERT_EQ(state.MenuManagerAction(), &first);
        state.MenuManagerAction()->GoTo(MenuEnum::RoomOffline);
        // The action asks the state for the controller again instead of holding on to it, so the
        // lookup is also exercised from inside a controller call.
        state.MenuManagerAction()->ShowAdThenTakeAction(
            [&state] { state.MenuManagerAction()->StartGame(); });
        EXPECT_EQ(first.calls,
                  (std::vector<std::string>{"GoTo RoomOffline", "ShowAd", "StartGame"}));

        // A new menu scene's controller takes over; the old one going does not clear it.
        MenuState::Registration newer = state.RegisterMenuManager(second);
        // Registering the second controller ends the first registration at once. Its later
        // Unregister must leave the state alone, or an old scene shutting down late would remove
        // the controller of the new one.
        EXPECT_FALSE(registration.IsRegistered());
        registration.Unregister();
        EXPECT_EQ(state.MenuManagerAction(), &second);
        // The move hands over the duty to unregister. Both objects die at the end of the block,
        // and the state must be empty after that.
        MenuState::Registration moved = std::move(newer);
        EXPECT_TRUE(moved.IsRegistered());
        EXPECT_EQ(state.MenuManagerAction(), &second);
    }
    EXPECT_EQ(state.MenuManagerAction(), nullptr);
}

TEST(MenuStateTest, ARegistrationMayOutliveTheState) {
    RecordingController controller;
    MenuState::Registration registration;
    {
        auto state = std::make_unique<MenuState>();
        // The state is destroyed at the end of this block while the registration lives on, so the
        // registration has to notice that its state is gone before it touches it.
        registration = state->RegisterMenuManager(controller);
    }
    EXPECT_FALSE(registration.IsRegistered());
    registration.Unregister();  // nothing to clear, nothing touched
}

TEST(MenuStateTest, LoadPlayerDataReadsTheStoredProfileOrTheLocalisedDefault) {
    struct Case {
        const char* language;
        const char* defaultName;
    };
    for (const Case c : {Case{"vi", "Người chơi"}, Case{"en", "Player"}}) {
        engine::TempDir data;
        testing::ProfileApp app(data.Path(), c.language);
        // Taken after the app is launched, since the shared state belongs to the app and every
        // round of the loop has its own.
        MenuState& state = MenuState::Shared();
        state.LoadPlayerData();
        EXPECT_EQ(state.playerName, c.defaultName);
        EXPECT_EQ(state.playerAvatarIdx, 2);
        // Saving goes to the stored preferences, and the second LoadPlayerData brings the values
        // into the state. The avatar 6 differs from the default 2, so falling back to the default
        // would be noticed.
        AppPrefs::SavePlayerName("Ánh");
        AppPrefs::SavePlayerAvatar(6);
        state.LoadPlayerData();
        EXPECT_EQ(state.playerName, "Ánh");
        EXPECT_EQ(state.playerAvatarIdx, 6);
        EXPECT_EQ(&MenuState::Shared(), &state);  // one state per app, across scenes
    }
}

}  // namespace
}  // namespace gallop::menu
