/*
 * Checks how a program finds its assets directory and what an App does when the assets it needs
 * are absent or unreadable. The first tests go from command-line flags through AppConfig to the
 * chosen root, or ask AssetRoot::Find about a given executable path. The later ones set assetsRoot
 * and requireAssets by hand, then read the outcome from ExitCode, QuitRequested and the captured
 * stderr.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/app/clock.h"
#include "engine/app/command_line_options.h"
#include "engine/assets/asset_root.h"
#include "engine/assets/asset_store.h"
#include "engine/localisation/localizer.h"
#include "engine/temp_dir.h"

namespace gallop::engine {
namespace {

// A header with one language column and one term: enough for an App that requires assets to start.
constexpr const char* TERMS = "term,en\nlabel_ok,OK\n";

// Runs the test body from another working directory and comes back after it.
class WorkingDirectory {
  public:
    explicit WorkingDirectory(const std::filesystem::path& directory)
        : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(directory);
    }
    // A copy would carry the same saved directory and switch back to it a second time when
    // destroyed.
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;
    ~WorkingDirectory() { std::filesystem::current_path(previous); }

  private:
    std::filesystem::path previous;
};

// The first element stands for the program name, as in main, and CLI11 skips it. AddTo must run
// before the parse, because CLI11 rejects flags it has not been told about, and ApplyTo after it,
// when the options hold the parsed values.
AppConfig ParseFlags(std::vector<const char*> argv) {
    CLI::App cli("gallop");
    CommandLineOptions options;
    options.AddTo(cli);
    cli.parse(static_cast<int>(argv.size()), argv.data());
    AppConfig config;
    options.ApplyTo(config);
    return config;
}

TEST(AssetRootTest, AProgramFindsItsAssetsFromAnyWorkingDirectory) {
    TempDir elsewhere;
    // Declared after `elsewhere`, so it is destroyed first and the process has left the temporary
    // directory by the time that object goes.
    const WorkingDirectory moved(elsewhere.Path());
    AppConfig config = ParseFlags({"gallop", "--headless", "--data-dir", "prefs"});
    // A relative root would be resolved against the empty temporary directory.
    EXPECT_TRUE(config.assetsRoot.is_absolute()) << config.assetsRoot;
    EXPECT_TRUE(config.requireAssets);
    App app(std::move(config));
    EXPECT_EQ(app.ExitCode(), 0);
    EXPECT_FALSE(app.QuitRequested());
    // This term is not in TERMS, so it can only come from the program's own table.
    EXPECT_TRUE(app.GetLocalizer().HasTerm("label_type_bot"));
}

TEST(AssetRootTest, TheAssetsFlagWinsOverTheProgramsPlace) {
    TempDir assets;
    assets.Write(AssetRoot::TERMS_TABLE, TERMS);
    // A named string, since the pointer from c_str() must stay valid through the parse.
    const std::string root = assets.Path().string();
    const AppConfig config = ParseFlags({"gallop", "--assets", root.c_str()});
    EXPECT_EQ(config.assetsRoot, assets.Path());
}

// The build tree's programs read the source assets unless an installed layout sits beside
// them; a program anywhere else reads only the installed layout, so an installed copy never
// reads the tree it was built from.
TEST(AssetRootTest, TheInstalledLayoutComesFirstAndTheSourceTreeOnlyForTheBuildTree) {
    const TempDir outside;
    const TempDir inside(AssetRoot::Executable().parent_path());  // this test is in the build tree
    // Find itself supplies the expected source path, and the assertion below proves it is a usable
    // one, so no source location is written into the test.
    const auto sourceAssets = AssetRoot::Find(AssetRoot::Executable());
    ASSERT_TRUE(AssetRoot::HoldsTermsTable(sourceAssets)) << sourceAssets;

    struct Case {
        const char* name;
        const TempDir& prefix;
        bool installed;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"installed program", outside, true, outside.Path() / "share/gallop/assets"},
        {"program without assets", outside, false, outside.Path() / "share/gallop/assets"},
        {"build-tree program", inside, false, sourceAssets},
        {"build-tree install", inside, true, inside.Path() / "share/gallop/assets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share a prefix, so the layout written for "installed program" must be gone before
        // "program without assets" looks in the same place.
        std::filesystem::remove_all(c.prefix.Path() / "share");
        if (c.installed) {
            c.prefix.Write("share/gallop/assets/" + std::string(AssetRoot::TERMS_TABLE), TERMS);
        }
        // Nothing is created at bin/gallop: the lookup works from the path alone.
        EXPECT_EQ(AssetRoot::Find(c.prefix.Path() / "bin" / "gallop"), c.expected);
    }
}

struct FpsSettings {
    int fps = 0;
};

TEST(AssetRootTest, AProgramDoesNotStartWithoutAReadableTermsTable) {
    struct Case {
        const char* name;
        const char* terms;  // null: no table at all
    };
    // The last table has a header but no column after "term", unlike the "term,en" of TERMS.
    const Case cases[] = {{"missing", nullptr}, {"empty", ""}, {"no language column", "term\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir assets;
        if (c.terms != nullptr) {
            assets.Write(AssetRoot::TERMS_TABLE, c.terms);
        }
        AppConfig config;
        config.assetsRoot = assets.Path();
        config.requireAssets = true;
        ::testing::internal::CaptureStderr();
        // The constructor does not throw for a bad table. It logs the reason, sets exit code 1 and
        // requests a quit, so stderr is captured around this line.
        App app(std::move(config));
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(app.ExitCode(), 1);
        EXPECT_TRUE(app.QuitRequested());
        EXPECT_NE(log.find("cannot start without the terms table " +
                           (assets.Path() / AssetRoot::TERMS_TABLE).string()),
                  std::string::npos)
            << log;
        // The quit is already requested, so Run returns before its first frame.
        app.Run();
        EXPECT_EQ(app.GetClock().FrameCount(), 0);
    }
}

TEST(AssetRootTest, ADataAssetThatCannotLoadStopsAProgramButNotATest) {
    for (const bool required : {true, false}) {
        SCOPED_TRACE(required ? "program" : "test");
        TempDir assets;
        // The terms table is valid, so a later exit code of 1 can only come from a data asset.
        assets.Write(AssetRoot::TERMS_TABLE, TERMS);
        assets.Write("Good.json", R"({"fps":60})");
        assets.Write("Broken.json", "{");
        AppConfig config;
        config.assetsRoot = assets.Path();
        config.requireAssets = required;
        App app(std::move(config));
        const AppScope scope(app);
        for (const char* name : {"Good", "Missing", "Broken"}) {
            app.Assets().Register<FpsSettings>(name, [](const AssetReader& reader) {
                return FpsSettings{reader.Get<int>("fps")};
            });
        }
        ASSERT_NE(app.Assets().Load<FpsSettings>("Good"), nullptr);
        EXPECT_EQ(app.ExitCode(), 0);

        // "Missing" is registered but has no file; "Broken" has a file with an unclosed object.
        for (const char* name : {"Missing", "Broken"}) {
            ::testing::internal::CaptureStderr();
            // The load gives null in both modes. requireAssets only decides whether the failure
            // also stops the App.
            EXPECT_EQ(app.Assets().Load<FpsSettings>(name), nullptr);
            const std::string log = ::testing::internal::GetCapturedStderr();
            const std::filesystem::path file = assets.Path() / (std::string(name) + ".json");
            const std::string stop = "cannot run without the asset " + file.string();
            // One comparison covers both modes: the stop line must be there when assets are
            // required and must be absent when they are not.
            EXPECT_EQ(log.find(stop) != std::string::npos, required) << log;
        }
        EXPECT_EQ(app.ExitCode(), required ? 1 : 0);
        EXPECT_EQ(app.QuitRequested(), required);
    }
}

}  // namespace
}  // namespace gallop::engine
