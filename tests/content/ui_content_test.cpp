// The UI's painted content: the turn banners, the floating finished label and the UISprites
// asset that names the sprites the game UI loads.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "content/content_library.h"
#include "content/content_manifest.h"
#include "content/finished_label.h"
#include "content/showcase_controller.h"
#include "content/showcase_scene.h"
#include "content/turn_banners.h"
#include "engine/app/shared_state_store.h"
#include "engine/assets/asset_error.h"
#include "engine/assets/asset_reader.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/input/key.h"
#include "engine/localisation/localizer.h"
#include "engine/render/billboard.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture_library.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/testing/test_driver.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/font_library.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"
#include "framework/framework_manifest.h"
#include "framework/ui_sprites.h"

namespace gallop::content {
namespace {

using core::TeamEnum;
// The banner test walks these four and adds the "your turn" banner, which makes five per language.
constexpr TeamEnum TEAMS[] = {TeamEnum::RED, TeamEnum::BLUE, TeamEnum::YELLOW, TeamEnum::GREEN};

// Takes its assets from the shipped folder but keeps the app's data in a temporary directory. With
// the default empty language the app speaks Vietnamese, which the showcase test relies on when it
// compares the hint with its "vi" text.
engine::AppConfig Config(std::string language = {}) {
    engine::AppConfig config;
    config.assetsRoot = std::filesystem::path(GALLOP_ASSETS_DIR);
    config.dataDirectory = std::filesystem::temp_directory_path() / "gallop-ui-content-tests";
    config.language = std::move(language);
    return config;
}

class UiContentTest : public ::testing::Test {
  protected:
    // Fetches the library from the app's shared state, so the tests look at the very textures that
    // the app's own code registered and draws.
    engine::TextureLibrary& Library() {
        return driver.GetApp().SharedState().Get<engine::TextureLibrary>(
            engine::TextureLibrary::NAME);
    }
    // Each test gets a new driver and app, so sprites, language and volume changed by one test
    // don't reach the next.
    engine::TestDriver driver{Config()};
};

// Counts the pixels that pass the test. It takes a plain function pointer, so a lambda with
// captures can't be passed.
int CountPixels(const engine::Texture& texture, bool (*test)(const engine::Color&)) {
    int count = 0;
    for (int y = 0; y < texture.Height(); ++y) {
        for (int x = 0; x < texture.Width(); ++x) {
            count += test(texture.GetPixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// The thresholds leave out the blended pixels at the letters' edges, so the count is a low
// estimate of the ink.
bool IsWhiteInk(const engine::Color& c) {
    return c.a > 0.99f && c.r > 0.97f && c.g > 0.97f && c.b > 0.97f;
}

TEST_F(UiContentTest, TurnBannersCarryTheirTermsInEveryLanguageWithEveryLetterInTheFont) {
    // Needed before any lookup below, since the banners are found in the library by name.
    ContentLibrary::RegisterSprites(driver.GetApp());
    engine::Localizer& terms = driver.GetApp().GetLocalizer();
    engine::ui::Font* bold =
        driver.GetApp()
            .SharedState()
            .Get<engine::ui::FontLibrary>(engine::ui::FontLibrary::SHARED_STATE_NAME)
            .DefaultBold();
    ASSERT_NE(bold, nullptr);
    std::set<std::vector<std::uint8_t>> distinct;
    int banners = 0;
    for (const char* language : TurnBanners::LANGUAGES) {
        std::vector<std::pair<std::string, std::string>> expected;
        for (const TeamEnum team : TEAMS) {
            // Pairs each texture's name with the term whose words it should carry.
            expected.emplace_back(TurnBanners::TeamBannerName(team, language),
                                  TurnBanners::TeamTerm(team));
        }
        expected.emplace_back(TurnBanners::YourTurnBannerName(language),
                              TurnBanners::YOUR_TURN_TERM);
        for (const auto& [name, term] : expected) {
            SCOPED_TRACE(name);
            // Asserted first, so that a missing translation key is reported as such and not as a
            // problem with the painted text.
            ASSERT_TRUE(terms.HasTerm(term));
            const std::string text = terms.GetInLanguage(term, language);
            // A letter the font lacks would paint nothing (Vietnamese needs its diacritics).
            for (const char32_t codepoint : engine::ui::Utf8::Decode(text)) {
                // Glyph index 0 is the font's slot for a missing character. The text is decoded to
                // code points first, because an accented letter takes more than one byte in UTF-8.
                EXPECT_NE(bold->GlyphIndex(codepoint), 0u) << static_cast<std::uint32_t>(codepoint);
            }
            const auto texture = Library().Find(name);
            ASSERT_NE(texture, nullptr);
            EXPECT_EQ(texture->Height(), static_cast<int>(TurnBanners::HEIGHT));
            // The width may vary between these limits to fit the words, while the height is the
            // same for every banner.
            EXPECT_GE(texture->Width(), static_cast<int>(TurnBanners::MIN_WIDTH));
            EXPECT_LE(texture->Width(), static_cast<int>(TurnBanners::MAX_WIDTH));
            // Bold white letters: a good share of the ribbon's middle band.
            EXPECT_GT(CountPixels(*texture, &IsWhiteInk), texture->Width() * 8) << text;
            distinct.insert(texture->Pixels());
            ++banners;
        }
    }
    // Four teams and "your turn" make five banners, in two languages.
    EXPECT_EQ(banners, 10);
    // No two pixel buffers may be equal, which would catch a language painted with the other one's
    // words or a team given another team's ribbon.
    EXPECT_EQ(distinct.size(), 10u);
    // The ribbon grows with its words (Vietnamese "blue" is the longest team name), up to the
    // phone's width.
    EXPECT_GT(Library().Find(TurnBanners::TeamBannerName(TeamEnum::BLUE, "vi"))->Width(),
              Library().Find(TurnBanners::TeamBannerName(TeamEnum::RED, "vi"))->Width());
}

TEST_F(UiContentTest, FinishedLabelFacesTheCameraAndSpeaksTheCurrentLanguage) {
    // Must come before Instantiate, which finds the label by its template path.
    ContentManifest::Register(driver.GetApp());
    engine::SceneObject& cameraObject = engine::SceneObject::Create("MainCamera");
    // The tag marks this object as the main camera, the one the label is expected to face.
    cameraObject.SetTag(engine::Camera::MAIN_CAMERA_TAG);
    cameraObject.AddComponent<engine::Camera>();
    // The camera is turned about two axes, so a label left in its initial rotation can't pass the
    // facing check.
    cameraObject.GetTransform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    engine::SceneObject* label = engine::Resources::Instantiate(FinishedLabel::TEMPLATE);
    ASSERT_NE(label, nullptr);
    auto* renderer = label->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(label->GetComponent<engine::Billboard>(), nullptr);
    const engine::Material& material = renderer->GetMaterial();
    ASSERT_NE(material.texture, nullptr);
    EXPECT_TRUE(material.transparent);
    EXPECT_TRUE(material.unlit);
    // The quad keeps the badge's proportions at the label's height.
    const glm::vec3 size = renderer->GetMesh()->LocalBounds().Extents() * 2.0f;
    // Extents are half sizes, hence the doubling above.
    EXPECT_NEAR(size.y, FinishedLabel::HEIGHT, 1e-4f);
    // Width over height must equal the texture's own ratio, otherwise the words would look
    // stretched.
    EXPECT_NEAR(size.x / size.y,
                static_cast<float>(material.texture->Width()) /
                    static_cast<float>(material.texture->Height()),
                1e-3f);
    // An average of more than four solid white pixels per column shows that the words were
    // painted, not just the badge behind them.
    EXPECT_GT(CountPixels(*material.texture, &IsWhiteInk), material.texture->Width() * 4);
    // The rotation is read only after this frame, which gives the Billboard its chance to turn.
    driver.Step(1);
    const glm::quat facing = label->GetTransform().Rotation();
    const glm::quat camera = cameraObject.GetTransform().Rotation();
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared: 1 means that both face the same way.
    EXPECT_NEAR(std::abs(glm::dot(facing, camera)), 1.0f, 1e-5f);

    // A second label shares the painted badge; another language paints its own words.
    engine::SceneObject* second = engine::Resources::Instantiate(FinishedLabel::TEMPLATE);
    // Compares the texture objects, not their pixels: the second label must reuse the first one's
    // badge.
    EXPECT_EQ(second->GetComponent<engine::MeshRenderer>()->GetMaterial().texture,
              material.texture);
    ASSERT_TRUE(driver.GetApp().GetLocalizer().SetLanguage("en"));
    const auto english = FinishedLabel::BadgeTexture(driver.GetApp());
    EXPECT_NE(english, material.texture);
    // A different object alone could still carry the old words, so the pixels are compared as
    // well.
    EXPECT_NE(english->Pixels(), material.texture->Pixels());
}

// The showcase's canvas: the strip holds every icon side by side inside its panel, the music
// loops after the opening jingle, and the sound button (not a roll of the dice) switches the master
// volume and its icon.
TEST_F(UiContentTest, ShowcaseUiShowsItsIconsAndTheSoundButtonMutes) {
    ContentManifest::Register(driver.GetApp());
    driver.LoadScene(ShowcaseScene::NAME);
    // The frames let the canvas lay itself out and build its draw list before the rectangles and
    // quads are read.
    driver.Step(2);
    engine::SceneObject* strip =
        engine::SceneObject::Find(std::string(ShowcaseScene::UI_NAME) + "/Strip");
    ASSERT_NE(strip, nullptr);
    auto* canvas =
        engine::SceneObject::Find(ShowcaseScene::UI_NAME)->GetComponent<engine::ui::Canvas>();
    const engine::Rect panel = strip->GetComponent<engine::ui::RectTransform>()->GetRect();
    // 9 * 92 is 828, so the panel must be wider than that and still narrower than 1080.
    EXPECT_GT(panel.width, 9 * 92.0f);
    EXPECT_LT(panel.width, 1080.0f);
    const engine::ui::DrawList& list = canvas->GetDrawList();
    std::set<std::uint32_t> textures;
    // Collects what is really drawn, so an icon that exists in the scene but produces no quad is
    // noticed.
    for (const auto& quad : list.Quads()) {
        textures.insert(quad.textureId);
    }
    for (const char* name : {"Sprites/HorseHead_Red", "Sprites/Avatar_Bot", "Sprites/Icon_Sound",
                             "Sprites/Panel", "Sprites/TurnBanner_Red_vi"}) {
        // Ids are looked up by sprite name, so this ties each quad back to the painted texture it
        // shows.
        EXPECT_TRUE(textures.count(Library().IdOf(name)) == 1) << name;
    }
    // The hint's words in the default language, laid out as glyphs.
    auto* hint = engine::SceneObject::Find(std::string(ShowcaseScene::UI_NAME) + "/Hint/Text")
                     ->GetComponent<engine::ui::Text>();
    EXPECT_EQ(hint->GetText(),
              driver.GetApp().GetLocalizer().GetInLanguage(ShowcaseScene::HINT_TERM, "vi"));
    // Text is drawn as glyph runs, apart from the quads collected above, so it needs its own
    // check.
    EXPECT_FALSE(list.GlyphRuns().empty());
    auto* controller = engine::SceneObject::Find("Showcase")->GetComponent<ShowcaseController>();
    auto* music = engine::SceneObject::Find("Showcase/Music")->GetComponent<engine::AudioSource>();
    // Asserted before playback is tested, so a missing clip isn't mistaken for music that is
    // waiting its turn.
    ASSERT_NE(music->Clip(), nullptr);
    EXPECT_TRUE(music->Loop());
    // After the opening jingle.
    EXPECT_FALSE(music->IsPlaying());
    // Three seconds must be enough for the jingle to finish and the loop to take over.
    driver.FastForward(3.0f);
    EXPECT_TRUE(music->IsPlaying());

    engine::UiDriver ui(driver);
    ui.Click("ShowcaseUi/SoundButton");
    driver.Step(2);
    EXPECT_FALSE(controller->SoundOn());
    EXPECT_FLOAT_EQ(driver.GetApp().Audio().MasterVolume(), 0.0f);
    // The click landed on a button, so it must not also count as a tap on the board.
    EXPECT_EQ(controller->RollCount(), 0);
    const auto* icon =
        engine::SceneObject::Find("ShowcaseUi/SoundButton/Icon")->GetComponent<engine::ui::Image>();
    // Checks the icon by its sprite's name, since volume and picture are separate pieces of state
    // that have to change together.
    EXPECT_EQ(icon->GetSprite()->Name(), "Sprites/Icon_SoundOff");
    // The banner, the hint and the strip are decoration: a tap on them is a tap on the board.
    for (const char* decoration :
         {"ShowcaseUi/TurnBanner", "ShowcaseUi/Hint/Text", "ShowcaseUi/Strip/Avatar_Bot"}) {
        // Read afresh in each pass, because every tap in this loop adds a roll.
        const int rolls = controller->RollCount();
        // The driver's explanation must be about catching pointers, so an element that can't be
        // clicked for another reason, such as being hidden, doesn't pass.
        EXPECT_THAT(ui.WhyNotClickable(decoration), ::testing::HasSubstr("catches pointers"))
            << decoration;
        // Taps the middle of the decoration's own rectangle on the screen, so the roll that
        // follows proves that the tap went through it.
        driver.TapScreen(engine::ui::RectTransformUtility::ScreenCenter(
            *engine::SceneObject::Find(decoration)->GetComponent<engine::ui::RectTransform>()));
        EXPECT_EQ(controller->RollCount(), rolls + 1) << decoration;
        driver.FastForward(3.0f);  // the dice settle before the next tap
    }
    driver.PressKey(engine::Key::M);
    driver.Step(1);
    // The key reverses what the button did, so both controls work on the same switch.
    EXPECT_TRUE(controller->SoundOn());
    EXPECT_FLOAT_EQ(driver.GetApp().Audio().MasterVolume(), 1.0f);
}

// The game scene and the menus take their music by name from the app's clip library.
TEST_F(UiContentTest, MusicLoopsAreOfferedByName) {
    ContentManifest::Register(driver.GetApp());
    auto& clips =
        driver.GetApp().SharedState().Get<engine::AudioClipLibrary>(engine::AudioClipLibrary::NAME);
    // Each pair holds the name the library is asked for and the name the clip itself carries,
    // which differ in role: the first is the key, the second shows which music was made.
    const std::pair<const char*, const char*> loops[] = {
        {ContentLibrary::MENU_MUSIC, "MenuMusic"}, {ContentLibrary::MATCH_MUSIC, "MatchMusic"}};
    for (const auto& [name, clip] : loops) {
        const auto found = clips.Find(name);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(found->Name(), clip);
        // Asking again must return the same object, so the loop isn't synthesized for each scene
        // that plays it.
        EXPECT_EQ(clips.Find(name), found) << "made once and shared";
    }
}

// Parses the file anew on each call, so a caller can change its copy without affecting the next
// one.
nlohmann::json UiSpritesJson() {
    std::ifstream file(std::filesystem::path(GALLOP_ASSETS_DIR) / "UISprites.json");
    return nlohmann::json::parse(file);
}

// Reads the asset twice: directly, to look at its fields, and then through the asset store. The
// sprites are registered first because Read resolves each name against the library.
TEST_F(UiContentTest, UiSpritesAssetNamesOnlySpritesTheContentPaints) {
    ContentLibrary::RegisterSprites(driver.GetApp());
    const nlohmann::json json = UiSpritesJson();
    const framework::UISprites sprites =
        framework::UISprites::Read(engine::AssetReader(json, "UISprites"), Library());
    EXPECT_EQ(sprites.TeamColors.size(), 4u);
    EXPECT_EQ(sprites.DiceResults.size(), 6u);
    // The bot and the guest come first, so the numbered avatars are shifted by two: Avatar_0 sits
    // at index 2.
    EXPECT_EQ(sprites.Avatars[0]->Name(), "Sprites/Avatar_Bot");
    EXPECT_EQ(sprites.Avatars[1]->Name(), "Sprites/Avatar_Guest");
    EXPECT_EQ(sprites.Avatars[2]->Name(), "Sprites/Avatar_0");
    EXPECT_EQ(sprites.TeamHorseHead(TeamEnum::YELLOW)->Name(), "Sprites/HorseHead_Yellow");
    // UNKNOWN has no horse head and gives null, so callers must be ready for that.
    EXPECT_EQ(sprites.TeamHorseHead(TeamEnum::UNKNOWN), nullptr);
    // Index 1 belongs to blue, which makes the order of names in the asset part of its meaning.
    EXPECT_EQ(sprites.TurnBannersVi[1]->Name(), TurnBanners::TeamBannerName(TeamEnum::BLUE, "vi"));
    EXPECT_EQ(sprites.YourTurnBannerEn->Name(), TurnBanners::YourTurnBannerName("en"));
    // Red reads red, and every sprite draws its painted texture.
    const engine::Color red = sprites.TeamColor(TeamEnum::RED);
    // Loose limits leave room to adjust the shade but would catch the teams' colours being listed
    // in the wrong order.
    EXPECT_GT(red.r, 0.8f);
    EXPECT_LT(red.g, 0.4f);
    for (const auto& sprite : sprites.Avatars) {
        // The sprite's texture id and its name must lead to the same texture, otherwise the
        // interface would draw a different picture from the one named.
        EXPECT_EQ(Library().ById(sprite->TextureId()), Library().Find(sprite->Name()));
    }
    // The name frames stretch as nine-slices.
    EXPECT_TRUE(sprites.PlayerHudNameFrames[0]->HasBorder());

    // Through the asset store, as the game loads it.
    framework::FrameworkManifest::Register(driver.GetApp());
    // Possible only once the framework's manifest is registered, and the sprites named in the
    // asset must already be in the library.
    EXPECT_NE(driver.GetApp().Assets().Load<framework::UISprites>(framework::UISprites::NAME),
              nullptr);
}

// Damages one field of the valid asset at a time and checks that the error names the field, and
// the entry where there is one, so that a mistake in the file can be found from the message alone.
TEST_F(UiContentTest, UiSpritesFaultsNameTheField) {
    ContentLibrary::RegisterSprites(driver.GetApp());
    // The value replaces the whole field, and the message is the part of the error text that must
    // appear.
    struct Case {
        const char* field;
        nlohmann::json value;
        const char* message;
    };
    // Covers a name with no sprite, lists that are too short, a colour that isn't in hex form and
    // a number where a name belongs. Entries are counted from zero, so the third horse head is
    // reported as [2].
    const Case cases[] = {
        {"HorseHeads",
         {"Sprites/HorseHead_Red", "Sprites/HorseHead_Blue", "Sprites/Nope",
          "Sprites/HorseHead_Green"},
         "UISprites.HorseHeads[2]: no sprite named 'Sprites/Nope'"},
        {"DiceResults",
         {"Sprites/DiceFace_1"},
         "UISprites.DiceResults: expected 6 entries, found 1"},
        {"TeamColors",
         {"#E83B38", "blue", "#FCC421", "#33B057"},
         "UISprites.TeamColors[1]: 'blue'"},
        {"Avatars", {"Sprites/Avatar_Bot"}, "UISprites.Avatars: needs"},
        {"YourTurnBannerVi", 3, "UISprites.YourTurnBannerVi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Starts from the intact file each time, so only the field under test can cause the error.
        nlohmann::json json = UiSpritesJson();
        json[c.field] = c.value;
        try {
            framework::UISprites::Read(engine::AssetReader(json, "UISprites"), Library());
            // Reached only when Read returns normally, which means that the bad value was taken.
            ADD_FAILURE() << "accepted";
        } catch (const engine::AssetError& error) {
            // Looks for a part of the text, so wording around the field and the cause may change
            // freely.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace gallop::content
