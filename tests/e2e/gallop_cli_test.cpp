// Runs the gallop program the way a user does: its flags, what it refuses, what a launch leaves
// in the preference store.

#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/preference_store.h"
#include "engine/temp_dir.h"
#include "support/process_run.h"

namespace gallop {
namespace {

using test_support::ProcessRun;

// Standard output and error together; a run that hangs is cut off (status 124) rather than
// holding the test.
ProcessRun Execute(const std::string& arguments, const std::string& environment = {}) {
    const std::string command = environment + " timeout 60 " + GALLOP_PATH + " " + arguments +
                                " --assets " + GALLOP_ASSETS_DIR + " 2>&1 < /dev/null";
    return test_support::RunCommand(command);
}

// A video driver that does not exist: any run that gets as far as the window fails with 1.
constexpr const char* NO_WINDOW = "SDL_VIDEODRIVER=no-such-driver";

TEST(GallopCliTest, BadFlagsAreRefusedBeforeTheWindowOpens) {
    const struct {
        const char* arguments;
        const char* says;
    } cases[] = {
        {"--seats human,dragon", "--seats"},         // an unknown kind
        {"--seats human", "--seats"},                // one player
        {"--seats none,none,bot", "--seats"},        // one taken
        {"--seats human,,bot", "--seats"},           // an empty item
        {"--seats bot,bot,bot,bot,bot", "--seats"},  // five seats
        {"--scene Nowhere", "Nowhere"},
        {"--server nowhere", "no port"},                     // a host alone
        {"--server 10.0.0.1:99999", "between 1 and 65535"},  // no such port
    };
    for (const auto& c : cases) {
        const ProcessRun run = Execute(c.arguments, NO_WINDOW);
        EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.arguments << "\n" << run.out;
        EXPECT_EQ(run.out.find("SDL"), std::string::npos) << c.arguments << "\n" << run.out;
    }
}

TEST(GallopCliTest, HelpListsTheScenes) {
    const ProcessRun run = Execute("--help");
    EXPECT_EQ(run.status, 0);
    for (const char* scene : {"GameScene", "Showcase"}) {
        EXPECT_NE(run.out.find(scene), std::string::npos) << scene << "\n" << run.out;
    }
}

// Nobody can tap for a human seat of a headless run: without a frame limit it would wait
// for ever, so it is refused at once.
TEST(GallopCliTest, HeadlessWithAHumanSeatNeedsAFrameLimit) {
    engine::TempDir dir;
    const std::string data = " --data-dir " + dir.Path().string();
    const ProcessRun refused = Execute("--headless" + data);
    EXPECT_EQ(refused.status, 2) << refused.out;
    EXPECT_NE(refused.out.find("--frames"), std::string::npos) << refused.out;
    // The menus (what no flags open) wait for a person too.
    const ProcessRun menus = Execute("--headless --scene MenuScene" + data);
    EXPECT_EQ(menus.status, 2) << menus.out;
    EXPECT_NE(menus.out.find("--frames"), std::string::npos) << menus.out;
    const ProcessRun hotSeat = Execute("--headless --seats bot,human" + data);
    EXPECT_EQ(hotSeat.status, 2) << hotSeat.out;
    const ProcessRun limited = Execute("--headless --frames 5" + data);
    EXPECT_EQ(limited.status, 0) << limited.out;
}

// The launch is counted when the app starts, whatever the run does: here no die is ever thrown.
TEST(GallopCliTest, EveryRunCountsALaunch) {
    engine::TempDir dir;
    const std::string data = " --data-dir " + dir.Path().string();
    for (const char* arguments :
         {"--headless --scene Showcase --frames 3", "--headless --scene Showcase --frames 1",
          "--headless --seats bot,bot --frames 1"}) {
        const ProcessRun run = Execute(arguments + data);
        ASSERT_EQ(run.status, 0) << arguments << "\n" << run.out;
    }
    engine::PreferenceStore store(dir.Path() / engine::PreferenceStore::FILE_NAME);
    EXPECT_EQ(store.GetInt("appOpenCount"), 3);
}

}  // namespace
}  // namespace gallop
