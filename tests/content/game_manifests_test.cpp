#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/content_library.h"
#include "content/game_manifests.h"
#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/manifest.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/base/duplicate_registration.h"
#include "engine/log_capture.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template_registry.h"
#include "engine/testing/test_driver.h"

namespace gallop::content {
namespace {

engine::AppConfig ShippedAssets() {
    engine::AppConfig config;
    config.assetsRoot = std::filesystem::path(GALLOP_ASSETS_DIR);
    return config;
}

// Every layer's manifest in one app, as the program registers them: no name is claimed twice,
// each manifest's entries are all there, and registering the game a second time is refused.
TEST(GameManifestsTest, EveryLayerRegistersInOneAppWithoutAClash) {
    engine::TestDriver driver(ShippedAssets());
    engine::App& app = driver.GetApp();
    ASSERT_NO_THROW(GameManifests::Register(app));
    auto& clips = app.SharedState().Get<engine::AudioClipLibrary>(engine::AudioClipLibrary::NAME);
    for (const engine::Manifest& manifest : GameManifests::All()) {
        SCOPED_TRACE(manifest.Name());
        for (const std::string& path : manifest.TemplatePaths()) {
            EXPECT_TRUE(app.Templates().Has(path)) << path;
        }
        for (const std::string& name : manifest.SettingsNames()) {
            EXPECT_TRUE(app.Assets().Has(name)) << name;
        }
        for (const std::string& name : manifest.SceneNames()) {
            EXPECT_TRUE(app.GetScenes().HasScene(name)) << name;
        }
        for (const std::string& name : manifest.ClipNames()) {
            EXPECT_TRUE(clips.Contains(name)) << name;
        }
    }
    try {
        GameManifests::Register(app);
        ADD_FAILURE() << "the game was registered twice";
    } catch (const engine::DuplicateRegistration& e) {
        EXPECT_EQ(e.First(), e.Second()) << e.what();
    }
}

// What the manifests list works with the shipped assets folder: every template builds without
// an error, every settings asset reads, and every asset file shipped is one a manifest lists.
TEST(GameManifestsTest, EveryTemplateBuildsAndEveryShippedSettingsAssetReads) {
    engine::TestDriver driver(ShippedAssets());
    engine::App& app = driver.GetApp();
    GameManifests::Register(app);
    // The "UISprites" asset names painted sprites.
    ContentLibrary::RegisterSprites(app);
    const engine::LogCapture errors(app);
    for (const std::string& path : app.Templates().Paths()) {
        EXPECT_NE(app.Templates().Instantiate(path), nullptr) << path;
    }
    for (const std::string& name : app.Assets().Names()) {
        EXPECT_TRUE(app.Assets().Preload(name)) << name;
    }
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(GALLOP_ASSETS_DIR))) {
        if (file.path().extension() == ".json") {
            EXPECT_TRUE(app.Assets().Has(file.path().stem().string()))
                << file.path().filename() << " is shipped but no manifest lists it";
        }
    }
    for (const std::string& line : errors.lines) {
        ADD_FAILURE() << line;
    }
}

}  // namespace
}  // namespace gallop::content
