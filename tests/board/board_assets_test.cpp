/*
 * Checks how the piece settings and the sound table load from JSON, both from the project's own
 * assets folder and from a temporary folder into which a test writes one small file. Either way
 * the content and board manifests are registered on a new app before the first Load. A file that
 * loads gives a pointer whose fields are then compared; a rejected one gives a null pointer and a
 * console line naming the bad field, which the fixture captures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/board_manifest.h"
#include "board/piece_resources.h"
#include "board/tarn_audio_data.h"
#include "board_scene.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/base/console.h"

namespace gallop::board::testing {
namespace {

// An app whose assets folder the test writes.
class BoardAssetsTest : public ::testing::Test {
  protected:
    // The folder name joins the run's random seed and the test's name, so two tests of this
    // fixture do not share files. dir is declared before driver, so it is already set when
    // Config(dir) uses it.
    BoardAssetsTest()
        : dir(std::filesystem::temp_directory_path() /
              ("board_assets_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          driver(Config(dir)) {
        content::ContentManifest::Register(driver.GetApp());
        BoardManifest::Register(driver.GetApp());
        // emplace_back copies the text behind the string_view, so a line can still be searched
        // after the log call has returned.
        driver.GetApp().GetConsole().SetSink(
            [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    // The body runs before the members are destroyed, so the driver still exists while its folder
    // is removed.
    ~BoardAssetsTest() override { std::filesystem::remove_all(dir); }

    // Static because it runs in the initializer list, while the fixture is still being built. The
    // folder is made first, so it exists by the time the driver gets the config.
    static engine::AppConfig Config(const std::filesystem::path& dir) {
        std::filesystem::create_directories(dir);
        engine::AppConfig config;
        config.assetsRoot = dir;
        return config;
    }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on file before
        // the Load that follows. Writing the same name again replaces the old content.
        std::ofstream(dir / (name + ".json")) << text;
    }
    bool Logged(const std::string& part) const {
        for (const auto& line : lines) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::filesystem::path dir;
    engine::TestDriver driver;
    std::vector<std::string> lines;
};

TEST(BoardShippedAssetsTest, PieceResourcesAndSoundsLoad) {
    engine::TestDriver driver(BoardAppConfig());
    content::ContentManifest::Register(driver.GetApp());
    BoardManifest::Register(driver.GetApp());
    const auto piece = engine::Resources::Load<PieceResources>(PieceResources::NAME);
    ASSERT_NE(piece, nullptr);
    EXPECT_FLOAT_EQ(piece->MoveStepDuration, 0.2f);
    EXPECT_FLOAT_EQ(piece->ActivateDuration, 0.45f);
    EXPECT_FLOAT_EQ(piece->ReturnHomeDuration, 0.45f);
    // The height curve must equal the resting height at both ends of a step. The end time is the
    // loaded MoveStepDuration, not a literal 0.2, so curve and duration are checked against each
    // other.
    EXPECT_NEAR(piece->pieceYMoveCurve.Evaluate(0.0f), piece->initPieceModelLocalY, 1e-4f);
    EXPECT_NEAR(piece->pieceYMoveCurve.Evaluate(piece->MoveStepDuration),
                piece->initPieceModelLocalY, 1e-4f);
    EXPECT_TRUE(piece->pieceShakeCurve.has_value());

    const auto audio = engine::Resources::Load<TarnAudioData>(TarnAudioData::NAME);
    ASSERT_NE(audio, nullptr);
    for (const auto& clip : {audio->soundStartGame, audio->soundGameWin, audio->soundResetBoard,
                             audio->audioHorseRun1, audio->audioHorseRun2, audio->audioHorseStart,
                             audio->audioHorseKick, audio->audioHorseFinishStep}) {
        // Stops the test at a missing clip, because the next line dereferences it.
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->Length(), 0.0f);
    }
    auto& library =
        engine::Resources::Shared<engine::AudioClipLibrary>(engine::AudioClipLibrary::NAME);
    // These compare pointers: the fields must hold the library's own clip objects, not copies of
    // the same name.
    EXPECT_EQ(audio->audioHorseKick, library.Find("Sounds/Kick"));
    EXPECT_EQ(audio->audioHorseRun2, library.Find("Sounds/HorseRun2"));
}

TEST_F(BoardAssetsTest, AbsentPieceFieldsKeepTheirDefaults) {
    Write("PieceResources", R"({"MoveStepDuration": 0.3})");
    const auto piece = engine::Resources::Load<PieceResources>(PieceResources::NAME);
    ASSERT_NE(piece, nullptr);
    EXPECT_FLOAT_EQ(piece->MoveStepDuration, 0.3f);
    EXPECT_FLOAT_EQ(piece->ActivateDuration, 0.45f);
    EXPECT_FLOAT_EQ(piece->initPieceModelLocalY, 0.02f);
    EXPECT_TRUE(piece->pieceYMoveCurve.Empty());
    EXPECT_FALSE(piece->pieceShakeCurve.has_value());
}

TEST_F(BoardAssetsTest, BadFieldsAreErrorsNamingTheField) {
    struct Case {
        const char* json;
        const char* named;
    };
    // Each input has one bad value: a number out of range (0 is not positive), a wrong type, and a
    // wrong type inside a curve, where the reported path includes the index of the key.
    const Case cases[] = {
        {R"({"ActivateDuration": 0})", "ActivateDuration: expected a positive duration"},
        {R"({"MoveStepDuration": "fast"})", "MoveStepDuration: expected a number"},
        {R"({"pieceYMoveCurve": {"keys": [{"time": "x"}]}})", "pieceYMoveCurve.keys[0].time"},
    };
    for (const Case& c : cases) {
        // Every case loads the same name, so the asset store and the captured lines are emptied
        // first. Otherwise a case could be judged by what the one before it left.
        driver.GetApp().Assets().Clear();
        lines.clear();
        Write("PieceResources", c.json);
        EXPECT_EQ(engine::Resources::Load<PieceResources>(PieceResources::NAME), nullptr) << c.json;
        EXPECT_TRUE(Logged(c.named)) << c.json << " -> " << (lines.empty() ? "" : lines.back());
    }
}

TEST_F(BoardAssetsTest, UnknownClipNameIsAnErrorNamingTheField) {
    // All eight fields are present, but the one unknown name is enough to make the whole load
    // return null.
    Write("TarnAudioData",
          R"({"soundStartGame": "Sounds/StartJingle", "soundGameWin": "Sounds/WinJingle",
        "soundResetBoard": "Sounds/ResetBoard", "audioHorseRun1": "Sounds/HorseRun1",
        "audioHorseRun2": "Sounds/Nowhere", "audioHorseStart": "Sounds/Activation",
        "audioHorseKick": "Sounds/Kick", "audioHorseFinishStep": "Sounds/FinishStep"})");
    EXPECT_EQ(engine::Resources::Load<TarnAudioData>(TarnAudioData::NAME), nullptr);
    EXPECT_TRUE(Logged("audioHorseRun2: unknown audio clip 'Sounds/Nowhere'"));
}

}  // namespace
}  // namespace gallop::board::testing
