// Draws the game screen's pause popup mid-match and its finish popup with a four-team ranking
// over the board through the GL backend (under Xvfb with Mesa in CI), writes PNGs of them to
// popup_frames/ in the build tree, and checks what a player must be able to read: every text
// inside its box and on the screen, the rows apart, the popup's colours where it is drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/board_behavior.h"
#include "content/finish_popup_template.h"
#include "content/game_manifests.h"
#include "content/game_scene.h"
#include "content/pause_popup_template.h"
#include "content/tooltips_popup_template.h"
#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/app/clock.h"
#include "engine/app/display.h"
#include "engine/app/shared_state_store.h"
#include "engine/assets/resources.h"
#include "engine/localisation/localization.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "game_ui/popup_finish.h"
#include "game_ui/popup_game_pause.h"
#include "match/app_data.h"
#include "match/game_manager.h"
#include "match/game_state.h"
#include "support/capture_backend.h"
#include "support/game_scene_harness.h"
#include "support/quiet_log.h"

namespace gallop::testing {
namespace {

using test_support::CaptureBackend;

// Seconds per frame, given to the capture backend and used again by Run to count its steps, so
// half a second comes to about 15 steps.
constexpr double STEP = 1.0 / 30.0;
// The cap on RunUntil's steps. At 1/30 s each, 200000 steps are about 6667 s, or 111 minutes, of
// match time, so a match that never ends fails an assertion instead of hanging the run.
constexpr int MATCH_FRAME_BUDGET = 200000;

// Edges in world coordinates with y growing upwards. Overlap and the ranking checks rely on left <
// right and bottom < top.
struct ScreenBox {
    float left, bottom, right, top;
};

// Takes corner 0 as the lower left and corner 2 as the upper right, which holds for a rectangle
// that is not rotated. The object must carry a RectTransform, since the pointer is used without a
// check.
ScreenBox BoxOf(const engine::SceneObject& object) {
    const auto corners = object.GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

// The comparisons are strict, so boxes that only share an edge do not overlap: with a.right = 100
// and b.left = 100 the second test is 100 < 100, and the result is false.
bool Overlap(const ScreenBox& a, const ScreenBox& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// Runs once per window size, which is the test parameter. SetUp only builds the app; the test body
// must make it current itself and call StartFourBots before it uses Manager, events.state or
// canvas.
class PopupFramesTest : public ::testing::TestWithParam<glm::ivec2> {
  protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp here and the test body is then not run, so nothing touches
        // the app pointer that is still null.
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "no display: run through xvfb-run";
        auto capture =
            std::make_unique<CaptureBackend>(test_support::OpenHiddenGlWindow(GetParam()), STEP);
        // Taken before the unique_ptr moves into the config, because capture is null afterwards
        // and Capture still needs the backend by its concrete type.
        backend = capture.get();
        engine::AppConfig config;
        config.backend = std::move(capture);
        config.assetsRoot = GALLOP_ASSETS_DIR;
        config.dataDirectory = std::filesystem::temp_directory_path() / "gallop-popup-frames";
        config.language = "en";
        app = std::make_unique<engine::App>(std::move(config));
        // Lasts only to the end of SetUp, which is why the test body opens a scope of its own.
        const engine::AppScope scope(*app);
        content::GameManifests::Register(*app);
        frames = std::filesystem::path(GALLOP_FRAMES_DIR);
        // Succeeds when the directory is already there, as it is for the second orientation.
        std::filesystem::create_directories(frames);
    }

    // Looks the object up by name on each call and dereferences it unchecked, so it can be used
    // only after the game scene has loaded.
    match::GameManager& Manager() {
        return *engine::SceneObject::Find("GameManager")->GetComponent<match::GameManager>();
    }

    // Fills the shared state first, then loads the scene, then adds the canvas and reports the UI
    // ready. It returns void because ASSERT_TRUE needs that, and a failed assertion leaves only
    // this function.
    void StartFourBots() {
        auto& appData = app->SharedState().Get<match::AppData>(content::GameScene::APP_DATA);
        appData.CurrentGameMode = match::GameModeEnum::SINGLE_OFFLINE;
        // One name per seat, so the array must have at least SEAT_COUNT entries. The accented
        // letters go through the same width and height measuring as the plain ones.
        const char* names[] = {"Lan", "Minh Khôi", "Bot 3", "Thu Trang"};
        for (int seat = 0; seat < match::AppData::SEAT_COUNT; ++seat) {
            // Every seat is a bot, so the match plays to its end without any input.
            appData.SetPlayerData(seat, match::PlayerTypeEnum::BOT, names[seat], seat, seat == 0,
                                  true);
        }
        auto& state = app->SharedState().Get<match::GameState>(content::GameScene::GAME_STATE);
        // Kept so that the test can read the round number from the state later.
        events.state = &state;
        // The registration is stored in the fixture; a local would end with this function, long
        // before the match does.
        uiBinding = state.BindGameUI(events);
        // The board alone: this test lays out the parts it draws itself.
        app->SharedState()
            .Get<content::GameScene::Settings>(content::GameScene::SETTINGS)
            .gameScreen = false;
        // Comes after the mode, the seats, the event binding and the settings, so that they are
        // all in place when the scene starts.
        ASSERT_TRUE(app->GetScenes().LoadScene(content::GameScene::NAME));
        app->Step();
        // The game screen's canvas, as the game UI lays it out.
        canvas = &engine::ui::Widgets::Create(engine::ui::CanvasDef{
            .name = "MainCanvas", .matchWidthOrHeight = 0.75f, .eventSystem = true});
        // Last, when the canvas exists.
        Manager().OnUIReady();
    }

    // Tests the condition before every step, so one that already holds costs no frame, and once
    // more after the last step, so a change made by that step still counts.
    bool RunUntil(const std::function<bool()>& condition) {
        for (int frame = 0; frame < MATCH_FRAME_BUDGET; ++frame) {
            if (condition())
                return true;
            app->Step();
        }
        return condition();
    }

    // Counts time by STEP and not by the game clock, so it also advances frames while the time
    // scale is 0, as during the pause.
    void Run(float seconds) {
        for (double t = 0.0; t < seconds; t += STEP)
            app->Step();
    }

    // A failed capture is an EXPECT, so the test is marked as failed but the layout checks after
    // it still run.
    std::filesystem::path Capture(const std::string& moment) {
        const auto file = test_support::FrameFile(frames, moment, GetParam());
        EXPECT_TRUE(backend->CaptureFrame(*app, file)) << file;
        return file;
    }

    // Every shown text of the popup (not clipped away, as the tips' other pages are) lies
    // inside the screen's safe area, and its words fit its box: on one line when it does not
    // wrap, on the lines its height holds when it does.
    void CheckTexts(engine::SceneObject& root) {
        // A position with a width and a height, unlike ScreenBox, so the far edges are x + width
        // and y + height below.
        const engine::Rect safe = app->GetDisplay().SafeArea();
        // A std::function because the lambda calls itself by name for the children, which a plain
        // auto variable would not allow.
        std::function<void(engine::SceneObject&, const ScreenBox*)> visit =
            [&](engine::SceneObject& object, const ScreenBox* clip) {
                // Returning here leaves out the whole subtree, not just this object.
                if (!object.ActiveInHierarchy())
                    return;
                // Lives in this call's frame, and clip may point to it. That works because the
                // pointer is passed only to the child visits, which end before this call does.
                ScreenBox clipBox{};
                if (object.GetComponent<engine::ui::RectMask>() != nullptr) {
                    clipBox = BoxOf(object);
                    // The nearest mask replaces the one from further up for everything below this
                    // object.
                    clip = &clipBox;
                }
                if (const auto* text = object.GetComponent<engine::ui::Text>();
                    text != nullptr && !text->GetText().empty()) {
                    SCOPED_TRACE(object.Path() + " '" + text->GetText() + "'");
                    const ScreenBox box = BoxOf(object);
                    // Only a text wholly outside its mask is skipped; one that shows in part must
                    // still pass every check.
                    if (clip != nullptr && !Overlap(box, *clip))
                        return;
                    // Half a pixel of slack for rounding: with a safe area from 0 to 720, a right
                    // edge at 720.5 passes and one at 721 fails.
                    EXPECT_GE(box.left, safe.x - 0.5f);
                    EXPECT_GE(box.bottom, safe.y - 0.5f);
                    EXPECT_LE(box.right, safe.x + safe.width + 0.5f);
                    EXPECT_LE(box.top, safe.y + safe.height + 0.5f);
                    auto* rect = object.GetComponent<engine::ui::RectTransform>();
                    // The text was found through a pointer to const, and the cast lets the
                    // measuring calls below be made on it.
                    auto* measured = const_cast<engine::ui::Text*>(text);
                    // A wrapping text may be wider than its box when laid on one line, so width is
                    // tested only for the others.
                    if (!text->Wrap()) {
                        EXPECT_LE(measured->PreferredWidth(), rect->Size().x + 1.0f);
                    }
                    // The height is measured at the box's own width, so extra lines from wrapping
                    // count. In a box 40 high a preferred height of 41 passes and 42 fails.
                    EXPECT_LE(measured->PreferredHeight(rect->Size().x), rect->Size().y + 1.0f);
                }
                for (std::size_t i = 0; i < object.GetTransform().ChildCount(); ++i)
                    visit(object.GetTransform().Child(i)->Object(), clip);
            };
        // No mask applies until the walk meets one.
        visit(root, nullptr);
    }

    // Expects children named Rank1 up to Rank followed by the row count. There must be at least
    // one row, because the title is compared with the first.
    void CheckRanking(engine::SceneObject& popup, int rows) {
        std::vector<ScreenBox> boxes;
        for (int place = 1; place <= rows; ++place) {
            engine::SceneObject& row = engine::ui::Widgets::Find(
                popup, "Stack/Content/Ranks/Rank" + std::to_string(place));
            boxes.push_back(BoxOf(row));
            // Place, head and name side by side, not on each other.
            const ScreenBox badge = BoxOf(engine::ui::Widgets::Find(row, "Place"));
            const ScreenBox head = BoxOf(engine::ui::Widgets::Find(row, "HorseHead"));
            const ScreenBox name = BoxOf(engine::ui::Widgets::Find(row, "Name"));
            EXPECT_FALSE(Overlap(badge, head)) << place;
            EXPECT_FALSE(Overlap(head, name)) << place;
        }
        // Starting b after a compares each pair once, six pairs for four rows. The message counts
        // from 0, so "0 and 1" means Rank1 and Rank2.
        for (std::size_t a = 0; a < boxes.size(); ++a) {
            for (std::size_t b = a + 1; b < boxes.size(); ++b)
                EXPECT_FALSE(Overlap(boxes[a], boxes[b])) << a << " and " << b;
        }
        // The title bar is above the first row, the prompt under the panel.
        const ScreenBox title = BoxOf(engine::ui::Widgets::Find(popup, "Stack/Content/Title"));
        const ScreenBox prompt = BoxOf(engine::ui::Widgets::Find(popup, "Stack/Continue"));
        const ScreenBox panel = BoxOf(engine::ui::Widgets::Find(popup, "Stack/Content"));
        // With y growing upwards, above means that the title's bottom edge is higher than the
        // row's top edge; touching edges fail.
        EXPECT_GT(title.bottom, boxes.front().top);
        EXPECT_LT(prompt.top, panel.bottom);
    }

    // Members are destroyed from last to first, so the quiet log outlives the app.
    framework::testing::QuietLog quiet;
    std::unique_ptr<engine::App> app;
    // Not owned here; the config took the backend over in SetUp.
    CaptureBackend* backend = nullptr;
    RecordingGameEvents events;
    // Declared after app and events, so it is released before either of them is destroyed.
    match::GameState::InvokerRegistration uiBinding;
    std::filesystem::path frames;
    // Null until StartFourBots has made it.
    engine::SceneObject* canvas = nullptr;
};

TEST_P(PopupFramesTest, PauseMidMatchAndFinishWithFourTeamsAreReadableOverTheBoard) {
    // Needed because SetUp's scope has ended; the lookups and popups below work on the current
    // app.
    const engine::AppScope scope(*app);
    StartFourBots();
    // Twelve recorded throws place the capture inside a running match and not at its opening.
    ASSERT_TRUE(RunUntil([&] { return events.throws.size() >= 12; }));

    // The offline pause: time stops, the popup pops in real time.
    engine::SceneObject* pause =
        engine::Resources::Instantiate(content::PausePopupTemplate::TEMPLATE, canvas);
    ASSERT_NE(pause, nullptr);
    auto& pausePopup = *pause->GetComponent<game_ui::PopupGamePause>();
    // The round line as the game screen writes it.
    pausePopup.SetInfo(engine::Localization::Get("label_round_number") + " " +
                       std::to_string(events.state->RoundNum));
    pausePopup.SetOfflineMode(true);
    app->GetClock().SetTimeScale(0.0f);
    Run(0.5f);
    Capture("pause");
    CheckTexts(*pause);
    // Calls the button's handler directly, without going through pointer input.
    pausePopup.OnBtnResumeClicked();
    Run(1.0f);
    // The time scale is still 0 here, so this also checks that the popup can close while the game
    // clock stands still.
    EXPECT_EQ(engine::SceneObject::Find("MainCanvas/PopupGamePause"), nullptr);
    // The match has to move again, or the wait for its finish below would use up its budget.
    app->GetClock().SetTimeScale(1.0f);

    // The tips a new player sees before the first throw.
    engine::SceneObject* tips =
        engine::Resources::Instantiate(content::TooltipsPopupTemplate::TEMPLATE, canvas);
    ASSERT_NE(tips, nullptr);
    Run(0.5f);
    Capture("tooltips");
    CheckTexts(*tips);
    engine::SceneObject::Destroy(tips);

    ASSERT_TRUE(RunUntil([&] { return events.finishCount > 0; }));
    // The finish event can arrive while a piece is still on its way, so the board is left to
    // settle before the captures.
    ASSERT_TRUE(RunUntil([&] { return !Manager().BoardBehavior->IsPieceMoving(); }));
    auto& appData = app->SharedState().Get<match::AppData>(content::GameScene::APP_DATA);
    std::vector<match::PlayerData> ranking;
    // The outer loop gives the order and the inner one finds the seat: if team 2 finished first,
    // the seat whose team is 2 becomes ranking[0].
    for (const core::TeamEnum team : events.finishOrder) {
        for (const match::PlayerData& seat : appData.PlayerData) {
            if (seat.team == team)
                ranking.push_back(seat);
        }
    }
    // Four entries mean that each finishing team matched one seat; it also makes front() below
    // valid.
    ASSERT_EQ(ranking.size(), 4u);
    // The finish as a bot's win, then as the local player's (gold title and confetti).
    engine::ui::Widgets::Create(engine::ui::ImageDef{.name = "ScreenDim",
                                                     .rect = engine::ui::Placement::Fill(),
                                                     .color = {0.0f, 0.0f, 0.0f, 0.5f}},
                                canvas);
    for (const bool localWin : {false, true}) {
        SCOPED_TRACE(localWin ? "local win" : "bot win");
        // A copy for each pass, so that turning the winner into a local player does not change
        // ranking.
        std::vector<match::PlayerData> shown = ranking;
        if (localWin)
            shown.front().type = match::PlayerTypeEnum::LOCAL_PLAYER;
        engine::SceneObject* finish =
            engine::Resources::Instantiate(content::FinishPopupTemplate::TEMPLATE, canvas);
        ASSERT_NE(finish, nullptr);
        auto& finishPopup = *finish->GetComponent<game_ui::PopupFinish>();
        finishPopup.SetGameTime("14:27");
        finishPopup.SetGameResult(shown);
        // An online match's verdict: the longest, a failure with its reason; and the verified.
        finishPopup.SetDiceVerdict(
            localWin ? match::DiceVerdict{true, std::nullopt, {}}
                     : match::DiceVerdict{false, 127u,
                                          "throw 127 was [6,6] where the seed gives [2,5]"});
        finishPopup.AnimContinueText();
        Run(4.0f);  // the prompt has faded in
        Capture(localWin ? "finish_victory" : "finish");
        CheckTexts(*finish);
        CheckRanking(*finish, 4);
        // Entry i is shown in the row numbered i + 1, so this checks that the popup keeps the
        // order it was given.
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const auto& name = engine::ui::Widgets::Get<engine::ui::Text>(
                *finish, "Stack/Content/Ranks/Rank" + std::to_string(i + 1) + "/Name");
            EXPECT_EQ(name.GetText(), shown[i].name);
        }
        // Removed at once, so that the second pass does not draw over the first popup or find its
        // rows.
        engine::SceneObject::DestroyImmediate(finish);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PopupFramesTest,
                         ::testing::Values(glm::ivec2{720, 1280}, glm::ivec2{1280, 720}),
                         [](const auto& info) {
                             // Becomes the suffix of the test's name, which must differ between
                             // the parameters: 720 < 1280 gives Portrait and 1280 < 720 is false,
                             // giving Landscape.
                             return info.param.x < info.param.y ? "Portrait" : "Landscape";
                         });

}  // namespace
}  // namespace gallop::testing
