/*
 * Checks store links, link buttons, the saved sound switch and the trigger fired at start, each on
 * a headless driver. The Links tests replace the URL launcher with one that records addresses, and
 * they override the platform to see which page is chosen. The sound test runs two launches on one
 * directory, so the second has to load what the first one saved. Listeners and fields are set
 * before the first step, because the components read or report them there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_info.h"
#include "engine/scene/scene_object.h"
#include "engine/temp_dir.h"
#include "engine/testing/test_driver.h"
#include "framework/link_navigate_behavior.h"
#include "framework/link_utils.h"
#include "framework/sound_state_manager.h"
#include "framework/start_enabled.h"

namespace gallop::framework {
namespace {

using engine::RuntimePlatform;

struct Links : ::testing::Test {
    engine::TestDriver driver;
    std::vector<std::string> opened;

    void SetUp() override {
        // Stands in for the real launcher, so no browser opens. The last argument is kept as the
        // address, and returning true reports success to the caller.
        driver.GetApp().GetPlatform().Urls().SetLauncher(
            [this](const std::string&, const std::vector<std::string>& arguments) {
                opened.push_back(arguments.empty() ? "" : arguments.back());
                return true;
            });
    }
    // The override is static and outlives the fixture, so leaving it set would pass the last
    // platform on to later tests.
    void TearDown() override { engine::Platform::SetOverride(std::nullopt); }
};

TEST_F(Links, StorePagesPerPlatform) {
    // Android builds its developer page from the name, while the Apple platforms use the numeric
    // id and the name slug. The macOS player and editor share the iOS pages, and Windows and Linux
    // get an empty address.
    const struct {
        RuntimePlatform platform;
        const char* app;
        const char* developer;
    } cases[] = {
        {RuntimePlatform::ANDROID, "https://play.google.com/store/apps/details?id=games.x",
         "https://play.google.com/store/apps/developer?id=Maker"},
        {RuntimePlatform::IOS, "https://apps.apple.com/us/app/id123",
         "https://apps.apple.com/us/developer/maker-name/id456"},
        {RuntimePlatform::MACOS_PLAYER, "https://apps.apple.com/us/app/id123",
         "https://apps.apple.com/us/developer/maker-name/id456"},
        {RuntimePlatform::MACOS_EDITOR, "https://apps.apple.com/us/app/id123",
         "https://apps.apple.com/us/developer/maker-name/id456"},
        {RuntimePlatform::WINDOWS_PLAYER, "", ""},
        {RuntimePlatform::LINUX_PLAYER, "", ""},
    };
    for (const auto& c : cases) {
        engine::Platform::SetOverride(c.platform);
        EXPECT_EQ(LinkUtils::AppURL("games.x", "123"), c.app);
        EXPECT_EQ(LinkUtils::DeveloperURL("Maker", "456", "maker-name"), c.developer);
    }
    // Windows goes first, while the list is still empty, so that a wrongly opened page would show
    // up.
    engine::Platform::SetOverride(RuntimePlatform::WINDOWS_PLAYER);
    LinkUtils::OpenAppURL("games.x", "123");
    EXPECT_TRUE(opened.empty()) << "a desktop player other than macOS opens nothing";
    engine::Platform::SetOverride(RuntimePlatform::ANDROID);
    LinkUtils::OpenAppURL("games.x", "123");
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://play.google.com/store/apps/details?id=games.x"}));
}

TEST_F(Links, ButtonsOpenOnlyWebAddresses) {
    auto& link = engine::SceneObject::Create("link").AddComponent<LinkNavigateBehavior>();
    // Link has not been set yet, so this opens the default address. The next two, a file scheme
    // and an address containing a space, are refused, which leaves one entry in the list.
    link.Navigate();
    link.Link = "file:///etc/passwd";
    link.Navigate();
    link.Link = "https://example.org/a b";
    link.Navigate();
    EXPECT_EQ(opened, (std::vector<std::string>{LinkNavigateBehavior::DEFAULT_LINK}));
}

TEST(SoundStateTest, TheSwitchMutesEverythingAndSurvivesARestart) {
    engine::TempDir dir;
    // Both launches use the directory declared above, which is how the setting gets from one
    // driver to the next.
    const auto launch = [&] {
        engine::AppConfig config;
        config.dataDirectory = dir.Path();
        return std::make_unique<engine::TestDriver>(std::move(config));
    };
    {
        auto driver = launch();
        auto& sound = engine::SceneObject::Create("sound").AddComponent<SoundStateManager>();
        std::vector<bool> loaded;
        // Added before the step, because the loaded state is announced during the first frame and
        // a later listener would miss it.
        sound.OnSoundStateLoaded.AddListener([&](bool on) { loaded.push_back(on); });
        driver->Step();
        EXPECT_EQ(loaded, (std::vector<bool>{true})) << "on by default";
        EXPECT_FLOAT_EQ(engine::Audio::MasterVolume(), 1.0f);
        std::vector<bool> changed;
        sound.OnSoundStateChanged.AddListener([&](bool on) { changed.push_back(on); });
        // Applies the change at once: the volume is 0 and the listener has been told without
        // another frame.
        sound.SetSoundState(false);
        EXPECT_FLOAT_EQ(engine::Audio::MasterVolume(), 0.0f);
        EXPECT_EQ(changed, (std::vector<bool>{false}));
    }
    // The first driver was destroyed at the end of its block, so the muted state seen below comes
    // from the saved preference.
    auto driver = launch();
    auto& sound = engine::SceneObject::Create("sound").AddComponent<SoundStateManager>();
    std::vector<bool> loaded;
    sound.OnSoundStateLoaded.AddListener([&](bool on) { loaded.push_back(on); });
    driver->Step();
    EXPECT_EQ(loaded, (std::vector<bool>{false}));
    EXPECT_FALSE(sound.SoundEnabled());
    EXPECT_FLOAT_EQ(engine::Audio::MasterVolume(), 0.0f);
}

TEST(StartEnabledTest, FiresTheFadeTriggerWhenEnabled) {
    engine::TestDriver driver;
    engine::SceneObject& on = engine::SceneObject::Create("on");
    auto& onAnimator = on.AddComponent<engine::Animator>();
    on.AddComponent<StartEnabled>();
    engine::SceneObject& off = engine::SceneObject::Create("off");
    auto& offAnimator = off.AddComponent<engine::Animator>();
    // Changed from its default of true before the first step, when the component decides whether
    // to set the Fade trigger.
    off.AddComponent<StartEnabled>().startEnabled = false;
    driver.Step();
    EXPECT_TRUE(onAnimator.IsTriggerSet("Fade"));
    EXPECT_FALSE(offAnimator.IsTriggerSet("Fade"));
}

}  // namespace
}  // namespace gallop::framework
