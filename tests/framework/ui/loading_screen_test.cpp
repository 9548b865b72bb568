/*
 * Checks the loading screens and the pieces placed on them: the queue of progress milestones, the
 * fade in and out, the bar, progress texts, tips, the card grid, the safe frame and the versus
 * cards. Most tests build a screen with MakeScreen, queue milestones with actions that write to a
 * shared list of events, run frames, and compare that list with the expected order. A screen that
 * reaches 1.0 raises its completion, hides and is destroyed, so after that point tests look at the
 * events or search by path and no longer use the reference. The versus tests extend the same
 * fixture with a card and its data.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/widgets.h"
#include "framework/player_prefs_utils.h"
#include "framework/ui/anim_fade_canvas_group.h"
#include "framework/ui/loading/base_progress_screen.h"
#include "framework/ui/loading/card_grid.h"
#include "framework/ui/loading/game_tips_text.h"
#include "framework/ui/loading/loading_bar.h"
#include "framework/ui/loading/localize_progress_text.h"
#include "framework/ui/loading/safe_area_frame.h"
#include "framework/ui/loading/screen_loading_determinate.h"
#include "framework/ui/loading/screen_loading_indeterminate.h"
#include "framework/ui/loading/simple_text_progress.h"
#include "framework/ui/loading/versus_player.h"
#include "framework/ui/loading/versus_ui_data.h"
#include "framework/ui/ui_panel.h"
#include "match/player_data.h"
#include "menu/app_prefs.h"
#include "support/log_capture.h"

namespace gallop::framework::ui::loading {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::ui::GroupDef;
using engine::ui::Image;
using engine::ui::ImageDef;
using engine::ui::Placement;
using engine::ui::PointerFilter;
using engine::ui::RectDef;
using engine::ui::TextDef;
using engine::ui::Widgets;
using match::GameModeEnum;
using match::PlayerTypeEnum;

// Seconds in a frame, so Run(100) is one second of loading.
constexpr double LOADING_STEP = 0.01;
// How long the indeterminate screen takes for one progress step, five frames at the step above.
// Kept short so that a whole queue finishes within a few hundred frames.
constexpr float STEP_SECONDS = 0.05f;

// Holds the app, a driver that sees the screen as a user would, and the list of events that the
// screen's callbacks write to.
class LoadingScreenTest : public ::testing::Test {
  protected:
    // A loading screen as a template builds it: a faded panel over the screen, with a bar
    // when determinate.
    template <class Screen>
    Screen& MakeScreen(SceneObject* parent = nullptr, bool underCanvas = true) {
        // Filled in by the setup callback below, which runs before Create returns; the dereference
        // at the end relies on that.
        Screen* screen = nullptr;
        Widgets::Create(
            ImageDef{.name = "Loading",
                     .rect = Placement::Fill(),
                     .pointerFilter = PointerFilter::STOP,
                     .group = GroupDef{.alpha = 0.0f},
                     .children = {ImageDef{
                         .name = "Bar",
                         .rect = {.size = {600.0f, 40.0f}},
                         .children = {ImageDef{.name = "Fill", .rect = Placement::Fill()}}}},
                     .setup =
                         [&](SceneObject& object) {
                             // Fades of 0.1 s take ten frames each, which the waits in the tests
                             // leave room for.
                             auto& fader = object.AddComponent<AnimFadeCanvasGroup>();
                             fader.fadeInDuration = 0.1f;
                             fader.fadeOutDuration = 0.1f;
                             auto& panel = object.AddComponent<UIPanel>();
                             // The screen object is destroyed once it has faded out, and the
                             // returned reference is dead from then on.
                             panel.autoDestroyOnHide = true;
                             // Written when the panel hides, which the expected lists place after
                             // "completed".
                             panel.OnHide.AddListener([this] { events.push_back("hide"); });
                             SceneObject& barObject = Widgets::Find(object, "Bar");
                             auto& slider = barObject.AddComponent<engine::ui::Slider>();
                             slider.SetFillRect(
                                 &Widgets::Get<engine::ui::RectTransform>(barObject, "Fill"));
                             auto& bar = barObject.AddComponent<LoadingBar>();
                             bar.slider = Ref<engine::ui::Slider>(slider);
                             screen = &object.AddComponent<Screen>();
                             screen->MenuPanel = Ref<UIPanel>(panel);
                             // Decided at compile time, so each screen type compiles only the
                             // branch whose member it has. The determinate screen moves a bar; the
                             // other one only gets a step length.
                             if constexpr (std::is_same_v<Screen, ScreenLoadingDeterminate>) {
                                 screen->LoadingBar = Ref<LoadingBar>(bar);
                             } else {
                                 screen->progressStepDuration = STEP_SECONDS;
                             }
                             screen->OnProgressCompleted.AddListener(
                                 [this] { events.push_back("completed"); });
                         }},
            underCanvas ? &ui.canvasObject : parent);
        // Safe to dereference only because setup has run. With underCanvas false the parent
        // argument is used, and a null parent puts the screen at the root of the scene.
        return *screen;
    }
    // Makes a milestone action that records its value. The value is copied, since the action runs
    // frames later, and it prints in its shortest form: 0.7 gives "action 0.7" and 1.0 gives
    // "action 1".
    std::function<void()> Note(float value) {
        return [this, value] { events.push_back(fmt::format("action {}", value)); };
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            ui.driver.Step();
        }
    }

    engine::ui::testing::UiFixture ui{{1080, 1920}, LOADING_STEP};
    // Bound to the driver inside ui, so it has to stay below ui in the class.
    engine::UiDriver person{ui.driver};
    std::vector<std::string> events;
};

// A queue, the events it should produce in order, and where the progress ends. A finalProgress
// below 1 also says that the screen is still there at the end.
struct MilestoneCase {
    const char* name;
    std::vector<float> queued;
    std::vector<std::string> expected;
    float finalProgress;
};

// WithParamInterface adds the parameter to the existing fixture; TestWithParam would bring in a
// second ::testing::Test base.
class MilestoneOrderTest : public LoadingScreenTest,
                           public ::testing::WithParamInterface<MilestoneCase> {};

TEST_P(MilestoneOrderTest, ReachesMilestonesInQueueOrderAndPassesOverLowerOnes) {
    auto& screen = MakeScreen<ScreenLoadingIndeterminate>();
    for (const float value : GetParam().queued) {
        screen.QueueProgressTo(value, Note(value));
    }
    // Three seconds, ample for the fade-in, every step of the longest queue and the fade-out.
    Run(300);
    EXPECT_EQ(events, GetParam().expected);
    // Only in this branch does the screen still exist and may be read. At 1.0 it has been
    // destroyed, so the other branch asks for it by path.
    if (GetParam().finalProgress < 1.0f) {
        EXPECT_FLOAT_EQ(screen.CurrentProgress(), GetParam().finalProgress);
        EXPECT_TRUE(person.IsShown("Canvas/Loading"));
    } else {
        EXPECT_FALSE(person.Exists("Canvas/Loading")) << "destroyed after its fade-out";
    }
}

// In HigherThenLower, 0.5 is not above the 0.7 already reached, so its action is skipped and the
// screen goes on waiting at 0.7. In the last case the end comes before 0.9, and the screen closes
// without looking at what is left. The names become test names, which is why they have no spaces.
INSTANTIATE_TEST_SUITE_P(
    Queues, MilestoneOrderTest,
    ::testing::Values(MilestoneCase{"HigherThenLower", {0.7f, 0.5f}, {"action 0.7"}, 0.7f},
                      MilestoneCase{
                          "EndAfterItsAction", {1.0f}, {"action 1", "completed", "hide"}, 1.0f},
                      MilestoneCase{"ReturnToMenu",
                                    {0.3f, 0.68f, 1.0f},
                                    {"action 0.3", "action 0.68", "action 1", "completed", "hide"},
                                    1.0f},
                      MilestoneCase{"LowerAfterTheEndIsNeverReached",
                                    {0.5f, 1.0f, 0.9f},
                                    {"action 0.5", "action 1", "completed", "hide"},
                                    1.0f}),
    [](const auto& info) { return info.param.name; });

TEST_F(LoadingScreenTest, WaitsWithoutMilestonesUntilOneIsQueued) {
    auto& screen = MakeScreen<ScreenLoadingIndeterminate>();
    // Two seconds, far longer than the fade-in, so the loop is running and has had time to move if
    // it were going to.
    Run(200);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(screen.CurrentProgress(), 0.0f);
    EXPECT_TRUE(screen.Running());
    // The scene that finishes the load queues the rest: picked up where the loop waits.
    screen.QueueProgressToEnd(Note(1.0f));
    Run(100);
    EXPECT_EQ(events, (std::vector<std::string>{"action 1", "completed", "hide"}));
}

TEST_F(LoadingScreenTest, AnActionMayQueueTheNextMilestones) {
    auto& screen = MakeScreen<ScreenLoadingIndeterminate>();
    // The action adds to the queue while the loop is handling a milestone, so the loop has to look
    // at the queue again afterwards. It refers to the screen, which lives until the end milestone
    // has been reached.
    screen.QueueProgressTo(0.3f, [&] {
        events.push_back("load");
        // Queued without an action, so this milestone leaves no event and the list goes from
        // "load" straight to "completed".
        screen.QueueProgressTo(0.68f);
        screen.QueueProgressToEnd();
    });
    Run(300);
    EXPECT_EQ(events, (std::vector<std::string>{"load", "completed", "hide"}));
}

TEST_F(LoadingScreenTest, TheLoopStartsWhenThePanelHasFadedIn) {
    auto& screen = MakeScreen<ScreenLoadingIndeterminate>();
    screen.QueueProgressToEnd(Note(1.0f));
    // Queueing alone doesn't start the loop, even with a milestone ready.
    EXPECT_FALSE(screen.Running());
    ui.driver.Step();  // starts: the fade-in begins
    EXPECT_FALSE(screen.Running());
    person.WaitShown("Canvas/Loading");
    // 0.15 s, a little more than the fade needs, yet short enough that the first action hasn't
    // run.
    Run(15);  // 0.1 s fade
    EXPECT_TRUE(screen.Running());
    EXPECT_TRUE(events.empty()) << "a step takes its time before the action";
}

TEST_F(LoadingScreenTest, ApproximateMilestonesFallInTheirRanges) {
    struct Range {
        // A pointer to a member function, so that the four queueing methods can go through the
        // same loop.
        void (BaseProgressScreen::*queue)(BaseProgressScreen::Action);
        float low;
        float high;
    };
    const Range ranges[] = {{&BaseProgressScreen::QueueProgressToApproxLowerThird, 0.16f, 0.36f},
                            {&BaseProgressScreen::QueueProgressToApproxMiddle, 0.4f, 0.7f},
                            {&BaseProgressScreen::QueueProgressToApproxHigherThird, 0.45f, 0.75f},
                            {&BaseProgressScreen::QueueProgressToEnd, 1.0f, 1.0f}};
    auto& screen = MakeScreen<ScreenLoadingIndeterminate>();
    // A fixed seed draws the same values in every run, so the spread check below can't fail by
    // chance.
    screen.SeedRandom(7);
    for (const Range& range : ranges) {
        // Both start outside 0..1 on the wrong side, so the first value drawn replaces each of
        // them.
        float low = 2.0f;
        float high = -1.0f;
        for (int i = 0; i < 400; ++i) {
            (screen.*range.queue)({});
            // The value just queued is the last one. No frame runs in this loop, so nothing is
            // taken from the queue in the meantime.
            const float value = screen.ProgressMilestones().back();
            low = std::min(low, value);
            high = std::max(high, value);
        }
        // The bounds hold for all 400 values, and the spread has to cover most of the range: for
        // the middle milestone at least 0.3 * 0.8 = 0.24. The end milestone has a range of width
        // 0, so its spread of 0 passes as well.
        EXPECT_GE(low, range.low);
        EXPECT_LE(high, range.high);
        // Drawn over the range, not one fixed value.
        EXPECT_GE(high - low, (range.high - range.low) * 0.8f);
    }
}

TEST_F(LoadingScreenTest, LogsEachQueuedMilestoneAndEachActionRun) {
    // In place before the milestone is queued, since the first of the two lines is written at that
    // call and not during a frame.
    testing::LogCapture log;
    auto& screen = MakeScreen<ScreenLoadingIndeterminate>();
    screen.QueueProgressTo(0.5f, Note(0.5f));
    Run(100);
    EXPECT_NE(
        std::find(log.lines.begin(), log.lines.end(), "BaseProgressScreen: QueueProgressTo: 0.5"),
        log.lines.end());
    // The name appears twice because it is both the tag that the logger puts in front and the
    // start of the message itself.
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(),
                        "BaseProgressScreen: BaseProgressScreen: Invoke action at progress 0.5"),
              log.lines.end());
}

TEST_F(LoadingScreenTest, TheDeterminateBarEasesToEachMilestone) {
    auto& screen = MakeScreen<ScreenLoadingDeterminate>();
    std::vector<float> shown;
    // Collects every value that the bar reports, so the checks can tell a gradual move from a
    // single jump.
    screen.LoadingBar->OnProgressUpdated.AddListener([&](float value) { shown.push_back(value); });
    screen.QueueProgressTo(0.36f, Note(0.36f));
    Run(100);
    EXPECT_FLOAT_EQ(screen.LoadingBar->Progress(), 0.36f);
    EXPECT_EQ(events, std::vector<std::string>{"action 0.36"});
    ASSERT_GT(shown.size(), 3u) << "an eased step, not a jump";
    // The bar never steps back on its way to a milestone.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    screen.QueueProgressTo(0.68f);
    screen.QueueProgressToEnd();
    Run(200);
    // Only the last event is compared. The two milestones queued here have no actions, so what
    // follows is the completion and the hiding.
    EXPECT_EQ(events.back(), "hide");
}

TEST_F(LoadingScreenTest, TheScreenSurvivesASceneLoad) {
    ui.driver.GetApp().GetScenes().Register("Next", [] { SceneObject::Create("NextScene"); });
    // At the root, as a template's screen is created: it keeps itself across loads.
    auto& screen = MakeScreen<ScreenLoadingIndeterminate>(nullptr, false);
    // The load starts from a milestone's action, so the scene changes while the screen's loop is
    // waiting in the middle of its run.
    screen.QueueProgressTo(0.5f, [] { engine::App::Require().GetScenes().LoadSceneAsync("Next"); });
    Run(100);
    ASSERT_NE(SceneObject::Find("NextScene"), nullptr);
    // Compares the address and not just for null, so a second screen created by the load would not
    // pass.
    ASSERT_EQ(BaseProgressScreen::Instance(), &screen) << "the new scene finds the same screen";
    screen.QueueProgressToEnd();
    Run(100);
    // The static instance is cleared when the screen is destroyed, so later code gets null and not
    // a dead object.
    EXPECT_EQ(BaseProgressScreen::Instance(), nullptr);
}

TEST_F(LoadingScreenTest, ProgressTexts) {
    // The expected texts are in the vi column, the first language in the table. The placeholder
    // name PERCENT has to match ParamName below.
    ui.driver.GetApp().GetLocalizer().LoadText(
        "term,vi,en\nloading_percent,Đang tải {[PERCENT]}%,Loading {[PERCENT]}%\n");
    SceneObject& root = Widgets::Create(
        RectDef{.name = "Texts",
                .children = {TextDef{.name = "Localized", .term = "loading_percent"},
                             TextDef{.name = "Simple"}, TextDef{.name = "Prefix", .text = "Tải "}}},
        &ui.canvasObject);
    auto& localized = root.AddComponent<LocalizeProgressText>();
    // The component fills in a parameter of the text's term and leaves the wording to the language
    // table, so the percentage can stand anywhere in the sentence.
    localized.ParamsManager =
        Ref<engine::ui::LocalizedText>(&Widgets::Get<engine::ui::LocalizedText>(root, "Localized"));
    localized.ParamName = "PERCENT";
    auto& simple = root.AddComponent<SimpleTextProgress>();
    simple.TxtProgress = Ref<engine::ui::Text>(&Widgets::Get<engine::ui::Text>(root, "Simple"));

    // The percentage is cut, not rounded: 0.999 shows 99%, so 100% appears only when loading is
    // complete.
    const struct {
        float progress;
        const char* localizedText;
        const char* simpleText;
    } cases[] = {{0.999f, "Đang tải 99%", "99%"},
                 {0.0f, "Đang tải 0%", "0%"},
                 {1.0f, "Đang tải 100%", "100%"}};
    for (const auto& c : cases) {
        localized.SetParamValue(c.progress);
        simple.SetProgress(c.progress);
        EXPECT_EQ(Widgets::Get<engine::ui::Text>(root, "Localized").GetText(), c.localizedText);
        EXPECT_EQ(Widgets::Get<engine::ui::Text>(root, "Simple").GetText(), c.simpleText);
    }
    // Set only now, so the rows above also cover the case without a prefix. The prefix is another
    // text object, and its words are put in front of the number.
    simple.PrefixText = Ref<engine::ui::Text>(&Widgets::Get<engine::ui::Text>(root, "Prefix"));
    simple.SetProgress(0.42f);
    EXPECT_EQ(Widgets::Get<engine::ui::Text>(root, "Simple").GetText(), "Tải 42%");
}

TEST_F(LoadingScreenTest, AGameTipIsOneOfTheFiveTerms) {
    SceneObject& tip =
        Widgets::Create(TextDef{.name = "Tip", .term = "msg_game_tip_1"}, &ui.canvasObject);
    auto& tips = tip.AddComponent<GameTipsText>();
    ui.driver.Step();
    // Membership is enough here: which of the terms is shown is up to the component, and the test
    // doesn't rely on a particular one.
    EXPECT_NE(
        std::find(GameTipsText::TIP_TERMS.begin(), GameTipsText::TIP_TERMS.end(), tips.ShownTerm()),
        GameTipsText::TIP_TERMS.end());
    // The chosen term has to reach the label as well, not only be remembered by the component.
    EXPECT_EQ(tip.GetComponent<engine::ui::LocalizedText>()->Term(), tips.ShownTerm());
}

TEST(CardGridTest, CellsFollowTheScreenShape) {
    // A wide screen puts all cards in one row. A tall one stacks two or three in a single column,
    // but four become 2 x 2. No cards give a grid of 0 x 0.
    const struct {
        int count;
        bool wide;
        int columns;
        int rows;
    } cases[] = {{2, true, 2, 1},  {4, true, 4, 1},  {2, false, 1, 2},
                 {3, false, 1, 3}, {4, false, 2, 2}, {0, false, 0, 0}};
    for (const auto& c : cases) {
        // Started at -1, which no row expects, so an output that Arrange leaves unset is noticed,
        // even for zero cards.
        int columns = -1;
        int rows = -1;
        CardGrid::Arrange(c.count, c.wide, columns, rows);
        EXPECT_EQ(columns, c.columns) << c.count << (c.wide ? " wide" : " tall");
        EXPECT_EQ(rows, c.rows) << c.count << (c.wide ? " wide" : " tall");
    }
}

TEST_F(LoadingScreenTest, TheSafeFrameKeepsOutOfTheNotch) {
    // A 1080 x 1920 phone with an 80 px notch at the top and 40 px at the bottom.
    ui.SetScreen({1080, 1920}, engine::Rect{0.0f, 40.0f, 1080.0f, 1800.0f});
    SceneObject& frame =
        Widgets::Create(RectDef{.name = "Safe", .rect = Placement::Fill()}, &ui.canvasObject);
    frame.AddComponent<SafeAreaFrame>();
    ui.driver.Step();
    ui.Layout();
    const auto corners = frame.GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
    // Corner 0 is the lower left and corner 2 the upper right. The safe area starts at y = 40 and
    // is 1800 high, so its top is at 1840, 80 below the screen's edge; the sides have no inset.
    EXPECT_NEAR(corners[0].y, 40.0f, 0.5f);
    EXPECT_NEAR(corners[2].y, 1840.0f, 0.5f);
    EXPECT_NEAR(corners[0].x, 0.0f, 0.5f);
    EXPECT_NEAR(corners[2].x, 1080.0f, 0.5f);
}

// A versus card: what it shows for a seat in each mode.
class VersusPlayerTest : public LoadingScreenTest {
  protected:
    // Builds a card with a child for each part that VersusPlayer refers to. The child names
    // matter, since both this setup and the checks look the parts up by name. It uses data and
    // botIcon, so SetUp has to have run.
    VersusPlayer& MakeCard() {
        VersusPlayer* player = nullptr;
        Widgets::Create(
            RectDef{
                .name = "Card",
                .children =
                    {ImageDef{.name = "Bg1"}, ImageDef{.name = "Bg2"},
                     RectDef{.name = "Rays",
                             .children = {ImageDef{.name = "Ray_0"}, ImageDef{.name = "Ray_1"}}},
                     ImageDef{.name = "Character"}, ImageDef{.name = "Glow"},
                     TextDef{.name = "Name"},
                     RectDef{.name = "Wins", .children = {TextDef{.name = "Txt_WinNumber"}}},
                     ImageDef{.name = "Icon", .sprite = botIcon}},
                .setup =
                    [&](SceneObject& object) {
                        player = &object.AddComponent<VersusPlayer>();
                        player->UIData = data;
                        player->BackgroundColor.Color1 =
                            Ref<Image>(&Widgets::Get<Image>(object, "Bg1"));
                        player->BackgroundColor.Color2 =
                            Ref<Image>(&Widgets::Get<Image>(object, "Bg2"));
                        player->FxLightRays = Ref<SceneObject>(Widgets::Find(object, "Rays"));
                        player->ImgCharacter =
                            Ref<Image>(&Widgets::Get<Image>(object, "Character"));
                        player->BottomGlow = Ref<Image>(&Widgets::Get<Image>(object, "Glow"));
                        player->TxtName =
                            Ref<engine::ui::Text>(&Widgets::Get<engine::ui::Text>(object, "Name"));
                        player->WinNumberObj = Ref<SceneObject>(Widgets::Find(object, "Wins"));
                        player->IconPlayerType = Ref<SceneObject>(Widgets::Find(object, "Icon"));
                    }},
            &ui.canvasObject);
        return *player;
    }
    // Makes a new sprite at each call. The checks compare shared pointers, so two sprites with the
    // same contents still count as different.
    std::shared_ptr<const engine::ui::Sprite> Sprite() {
        return engine::ui::Sprite::Create("Test", 0, {4, 4});
    }
    void SetUp() override {
        // Filled through a non-const pointer and then kept as a pointer to const, which is the
        // form the cards take.
        auto made = std::make_shared<VersusUIData>();
        for (int i = 0; i < 4; ++i) {
            made->Characters.push_back(Sprite());
            // Runs 0, 0.1, 0.2, 0.3 over the four teams, and each list puts it in other channels:
            // red, green, blue, or all three. A colour taken from the wrong list or the wrong team
            // therefore fails its check.
            const float v = static_cast<float>(i) / 10.0f;
            made->BgColor1.push_back({v, 0.0f, 0.0f, 1.0f});
            made->BgColor2.push_back({0.0f, v, 0.0f, 1.0f});
            made->BottomGlowColor.push_back({0.0f, 0.0f, v, 1.0f});
            made->FxLightRayColor.push_back({v, v, v, 1.0f});
        }
        made->spritesOfflinePlayer = Sprite();
        data = made;
        botIcon = Sprite();
    }

    // Shared with every card made in the test, and kept here so that the checks can compare
    // against the very same sprites and colours.
    std::shared_ptr<const VersusUIData> data;
    std::shared_ptr<const engine::ui::Sprite> botIcon;
};

TEST_F(VersusPlayerTest, ShowsWinsOrThePlayerTypeByModeAndSeat) {
    // The stored offline wins are 7 and the seat's online wins 12, so the number on the card shows
    // which source it came from.
    PlayerPrefsUtils::SaveInt(menu::AppPrefs::PREF_STATS_OFFLINE_WIN, 7);
    // The bots and the human sharing the device show an icon in place of wins. Only the
    // shared-device human gets the offline sprite; the bots keep the one that the card was built
    // with.
    const struct {
        const char* what;
        PlayerTypeEnum type;
        GameModeEnum mode;
        bool showsWins;
        int wins;
        bool offlineIcon;
    } cases[] = {
        {"the human of a single-player match: the profile's offline wins",
         PlayerTypeEnum::LOCAL_PLAYER, GameModeEnum::SINGLE_OFFLINE, true, 7, false},
        {"a human online: the seat's online wins", PlayerTypeEnum::LOCAL_PLAYER,
         GameModeEnum::MULTI_ONLINE, true, 12, false},
        {"another device's human online", PlayerTypeEnum::ONLINE_PLAYER, GameModeEnum::MULTI_ONLINE,
         true, 12, false},
        {"a bot offline", PlayerTypeEnum::BOT, GameModeEnum::SINGLE_OFFLINE, false, 0, false},
        {"a bot online", PlayerTypeEnum::BOT, GameModeEnum::MULTI_ONLINE, false, 0, false},
        {"a human sharing the device", PlayerTypeEnum::LOCAL_PLAYER, GameModeEnum::MULTI_OFFLINE,
         false, 0, true},
    };
    for (const auto& c : cases) {
        // Adds the row's description to any failure in this round, as the checks below are the
        // same for every row.
        SCOPED_TRACE(c.what);
        VersusPlayer& card = MakeCard();
        match::PlayerData seat;
        seat.team = core::TeamEnum::YELLOW;
        seat.type = c.type;
        seat.name = "Lan";
        seat.onlineWin = 12;
        card.SetData(seat, c.mode);
        SceneObject& object = card.Object();
        EXPECT_EQ(Widgets::Find(object, "Wins").ActiveSelf(), c.showsWins);
        // The win count and the icon exclude each other: exactly one of them is active on a card.
        EXPECT_EQ(Widgets::Find(object, "Icon").ActiveSelf(), !c.showsWins);
        // The number is checked only where it is shown; a hidden count may hold any text.
        if (c.showsWins) {
            EXPECT_EQ(Widgets::Get<engine::ui::Text>(object, "Wins/Txt_WinNumber").GetText(),
                      std::to_string(c.wins));
        }
        // Checked in every row, also where the icon is hidden: its sprite changes for the
        // shared-device human and for nobody else.
        EXPECT_EQ(Widgets::Get<Image>(object, "Icon").GetSprite(),
                  c.offlineIcon ? data->spritesOfflinePlayer : botIcon);
        EXPECT_EQ(Widgets::Get<engine::ui::Text>(object, "Name").GetText(), "Lan");
        // Yellow is team 3: index 2 of every list.
        EXPECT_EQ(Widgets::Get<Image>(object, "Character").GetSprite(), data->Characters[2]);
        EXPECT_EQ(Widgets::Get<Image>(object, "Bg1").GetColor(), data->BgColor1[2]);
        EXPECT_EQ(Widgets::Get<Image>(object, "Bg2").GetColor(), data->BgColor2[2]);
        EXPECT_EQ(Widgets::Get<Image>(object, "Glow").GetColor(), data->BottomGlowColor[2]);
        // The name has no colour list of its own and takes the one of the light rays.
        EXPECT_EQ(Widgets::Get<engine::ui::Text>(object, "Name").GetColor(),
                  data->FxLightRayColor[2]);
        for (const char* ray : {"Rays/Ray_0", "Rays/Ray_1"}) {
            EXPECT_EQ(Widgets::Get<Image>(object, ray).GetColor(), data->FxLightRayColor[2]);
        }
        // Removes the card and runs a frame before the next round builds another one with the same
        // name. The references card and object must not be used after this.
        SceneObject::Destroy(&object);
        ui.driver.Step();
    }
}

}  // namespace
}  // namespace gallop::framework::ui::loading
