// The finish popup: its rows are the ranking it is given, its title, jingle, applause and
// confetti follow whether a local player won, and the tap to continue is heard once and only
// after its prompt has begun to show.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/finish_popup_template.h"
#include "engine/app/clock.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widgets.h"
#include "framework/ui_sprites.h"
#include "game_screen_fixture.h"
#include "game_ui/confetti_fx.h"
#include "game_ui/popup_finish.h"
#include "match/player_data.h"

namespace gallop::game_ui {
namespace {

using core::TeamEnum;
using match::PlayerData;
using match::PlayerTypeEnum;

constexpr const char* POPUP = "MainCanvas/PopupFinish";
// The row number is left off here and added by Row(), so place 2 becomes a path ending in
// "Ranks/Rank2".
const std::string RANKS = std::string(POPUP) + "/Stack/Content/Ranks/Rank";

PlayerData Seat(TeamEnum team, const std::string& name, PlayerTypeEnum type) {
    PlayerData player;
    player.team = team;
    player.name = name;
    player.type = type;
    return player;
}

class PopupFinishTest : public ::testing::Test {
  protected:
    // Opens a fresh popup from its template and keeps its object in root. Call it before Source(),
    // which searches under root; calling it again points root at the new popup.
    PopupFinish& Open() {
        engine::SceneObject* object = screen.Open(content::FinishPopupTemplate::TEMPLATE);
        EXPECT_NE(object, nullptr);
        root = object;
        return *object->GetComponent<PopupFinish>();
    }
    engine::AudioSource& Source(const std::string& name) {
        return engine::ui::Widgets::Get<engine::AudioSource>(*root, name);
    }
    // Places count from 1. An empty part names the row itself: Row(3, "") ends in "Rank3", while
    // Row(3, "Name") ends in "Rank3/Name".
    std::string Row(int place, const std::string& part) {
        return RANKS + std::to_string(place) + (part.empty() ? "" : "/" + part);
    }

    testing::GameScreenFixture screen;
    engine::SceneObject* root = nullptr;
};

// The four seats differ in team and name, so a row filled from the wrong seat fails on its name,
// head or colour.
TEST_F(PopupFinishTest, RowsShowTheRankingWithPlacesNamesHeadsAndTheLocalPlayersHighlight) {
    PopupFinish& popup = Open();
    const std::vector<PlayerData> ranking = {
        Seat(TeamEnum::GREEN, "Bot 4", PlayerTypeEnum::BOT),
        Seat(TeamEnum::RED, "Lan", PlayerTypeEnum::LOCAL_PLAYER),
        Seat(TeamEnum::YELLOW, "Bot 3", PlayerTypeEnum::BOT),
        Seat(TeamEnum::BLUE, "Minh", PlayerTypeEnum::ONLINE_PLAYER),
    };
    popup.SetGameTime("12:34");
    popup.SetGameResult(ranking);
    screen.driver.Step(2);
    const auto sprites = engine::Resources::Load<framework::UISprites>(framework::UISprites::NAME);
    for (int place = 1; place <= 4; ++place) {
        SCOPED_TRACE(place);
        // Places start at 1 and the vector at 0, so place 1 reads ranking[0].
        const PlayerData& player = ranking[static_cast<std::size_t>(place - 1)];
        // WhyHidden answers with the reason an element cannot be seen, so a failure here prints
        // that reason instead of a bare false.
        EXPECT_EQ(screen.person.WhyHidden(Row(place, "")), "");
        EXPECT_EQ(screen.person.ReadText(Row(place, "Place")), std::to_string(place));
        EXPECT_EQ(screen.person.ReadText(Row(place, "Name")), player.name);
        // The expected head and colour are looked up by team in the UISprites asset, so new art
        // does not break the test but another team's art does.
        EXPECT_EQ(screen.person.Find(Row(place, "HorseHead"))
                      .GetComponent<engine::ui::Image>()
                      ->GetSprite(),
                  sprites->TeamHorseHead(player.team));
        EXPECT_EQ(screen.person.Find(Row(place, "TeamColor"))
                      .GetComponent<engine::ui::Image>()
                      ->GetColor(),
                  sprites->TeamColor(player.team));
        // Only the local player's row is framed and tagged.
        EXPECT_EQ(screen.person.IsShown(Row(place, "Highlight")), player.LocalPlayer());
    }
    // Lan, the local player, is second in the ranking, so the tag is read from row 2.
    EXPECT_EQ(screen.person.ReadText(Row(2, "Highlight/Tag")), "You");
    EXPECT_EQ(screen.person.ReadText(std::string(POPUP) + "/Stack/Content/Time/Value"), "12:34");
    EXPECT_EQ(screen.person.ReadText(std::string(POPUP) + "/Stack/Content/Time/Label"), "Time");
}

// The local player sits in second place on purpose: the result must depend on who is first, not on
// whether a local player took part.
TEST_F(PopupFinishTest, ABotOrRemoteWinnerGetsTheEndTitleAndTheLoseJingleEvenWithALocalSecond) {
    for (const PlayerTypeEnum winner : {PlayerTypeEnum::BOT, PlayerTypeEnum::ONLINE_PLAYER}) {
        SCOPED_TRACE(static_cast<int>(winner));
        PopupFinish& popup = Open();
        popup.SetGameResult({Seat(TeamEnum::BLUE, "First", winner),
                             Seat(TeamEnum::RED, "Me", PlayerTypeEnum::LOCAL_PLAYER)});
        // A winner's applause starts half a second in, so after 1.5 s its silence shows that it
        // was not started, rather than that it is still waiting.
        screen.driver.FastForward(1.5f);
        EXPECT_FALSE(popup.localPlayerWin);
        EXPECT_EQ(screen.person.ReadText(std::string(POPUP) + "/Stack/Content/Title"),
                  "Match over");
        // With no override the title image keeps its own sprite; a local win sets
        // spriteLabelTitleWin there instead.
        EXPECT_EQ(screen.person.Find(std::string(POPUP) + "/Stack/Content/Title")
                      .GetComponent<engine::ui::Image>()
                      ->OverrideSprite(),
                  nullptr);
        EXPECT_EQ(Source("Music").Clip(), popup.soundMusicLose);
        EXPECT_TRUE(Source("Music").IsPlaying());
        EXPECT_FALSE(Source("Applause").IsPlaying());
        EXPECT_FALSE(popup.FxConfetti()->ActiveSelf());
        // Two teams: the other two rows are not shown.
        EXPECT_EQ(screen.person.WhyHidden(Row(2, "Name")), "");
        EXPECT_NE(screen.person.WhyHidden(Row(3, "")), "");
        EXPECT_NE(screen.person.WhyHidden(Row(4, "")), "");
        // Both passes look elements up by the same path, so the old popup is removed before the
        // next one opens.
        engine::SceneObject::DestroyImmediate(root);
    }
}

// The steps below add up on one timeline that starts with SetGameResult(), so changing one
// FastForward() shifts the later volume checks too.
TEST_F(PopupFinishTest, ALocalWinnerGetsVictoryConfettiTheWinJingleAndApplauseThatFadesOut) {
    PopupFinish& popup = Open();
    // Three seats for four rows: the fourth must stay hidden, which is checked below.
    popup.SetGameResult({Seat(TeamEnum::YELLOW, "Me", PlayerTypeEnum::LOCAL_PLAYER),
                         Seat(TeamEnum::RED, "Bot 1", PlayerTypeEnum::BOT),
                         Seat(TeamEnum::GREEN, "Bot 2", PlayerTypeEnum::BOT)});
    // Read before a frame has run: SetGameResult() settles the winner at once, without waiting for
    // an update.
    EXPECT_TRUE(popup.localPlayerWin);
    screen.driver.Step();
    EXPECT_EQ(screen.person.ReadText(std::string(POPUP) + "/Stack/Content/Title"), "Victory!");
    EXPECT_EQ(screen.person.Find(std::string(POPUP) + "/Stack/Content/Title")
                  .GetComponent<engine::ui::Image>()
                  ->OverrideSprite(),
              popup.spriteLabelTitleWin);
    EXPECT_EQ(Source("Music").Clip(), popup.soundMusicWin);
    EXPECT_TRUE(Source("Music").IsPlaying());
    EXPECT_TRUE(popup.FxConfetti()->ActiveSelf());
    EXPECT_NE(screen.person.WhyHidden(Row(4, "")), "");

    engine::AudioSource& applause = Source("Applause");
    // This reaches about 0.4 s and the next call about 0.6 s, one on each side of the 0.5 s start.
    screen.driver.FastForward(0.4f);
    EXPECT_FALSE(applause.IsPlaying());  // starts after half a second
    screen.driver.FastForward(0.2f);
    EXPECT_TRUE(applause.IsPlaying());
    // The level at the start is measured rather than assumed, so the fade checks hold whatever
    // volume the source is set to.
    const float full = applause.Volume();
    screen.driver.FastForward(0.36f);
    EXPECT_FLOAT_EQ(applause.Volume(), full);  // the fade waits another half second
    // Now about 2.26 s in, so the fade that began at 1 s has run 1.26 of its 2.5 s. The quartic
    // has dropped (1.26 / 2.5)^4, about 0.06, which leaves some 94% of the volume. A linear fade
    // would be near 50% and fail the 0.7 bound.
    screen.driver.FastForward(1.3f);
    // An ease-in quartic: still loud at the middle of its 2.5 s.
    EXPECT_GT(applause.Volume(), 0.7f * full);
    // About 3.66 s in, past the fade's end at 3.5 s.
    screen.driver.FastForward(1.4f);
    EXPECT_NEAR(applause.Volume(), 0.0f, 1e-4f);

    // Confetti falls across the screen, also while the game's time stands still.
    screen.driver.GetApp().GetClock().SetTimeScale(0.0f);
    auto& confetti = *popup.FxConfetti()->GetComponent<ConfettiFx>();
    // Pieces must exist first, or the zero count further down would prove nothing.
    EXPECT_GT(confetti.ActivePieces(), 0);
    // The wait is built on the effect's own duration, so it grows with a longer shower. If the
    // confetti followed scaled time, it would stand still here and the count would not reach zero.
    screen.driver.FastForward(confetti.duration + 12.0f);
    EXPECT_EQ(confetti.ActivePieces(), 0);  // the shower is over
}

TEST_F(PopupFinishTest, TapsDuringTheFirstThreeSecondsAreIgnoredAndTheNextOneLeavesOnce) {
    PopupFinish& popup = Open();
    popup.SetGameResult({Seat(TeamEnum::RED, "Bot 1", PlayerTypeEnum::BOT),
                         Seat(TeamEnum::BLUE, "Bot 2", PlayerTypeEnum::BOT)});
    int exits = 0;
    popup.OnExitInvoked.AddListener([&exits] { ++exits; });
    const std::string prompt = std::string(POPUP) + "/Stack/Continue/Text";
    auto& group = *screen.person.Find(std::string(POPUP) + "/Stack/Continue")
                       .GetComponent<engine::ui::CanvasGroup>();
    // The prompt starts out transparent, before AnimContinueText() is called.
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    popup.AnimContinueText();
    popup.AnimContinueText();  // a second start changes nothing
    const glm::vec2 middle{540.0f, 960.0f};
    // Five taps half a second apart cover the first 2.5 s, all before the prompt starts to fade
    // in.
    for (int i = 0; i < 5; ++i) {
        screen.driver.TapScreen(middle);
        screen.driver.FastForward(0.5f);
    }
    EXPECT_EQ(exits, 0);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    screen.driver.FastForward(0.5f);  // 3 s have passed: it fades in over half a second
    // Halfway through the half-second fade, so the alpha must lie strictly between 0 and 1.
    screen.driver.FastForward(0.25f);
    EXPECT_GT(group.Alpha(), 0.0f);
    EXPECT_LT(group.Alpha(), 1.0f);
    EXPECT_EQ(screen.person.ReadText(prompt), "Tap to continue");
    // This tap comes while the prompt is still fading in: it counts from the start of the fade,
    // not from its end.
    screen.driver.TapScreen(middle);
    screen.driver.Step();
    EXPECT_EQ(exits, 1);
    // These 1.5 s of further taps must not raise the exit again. They also outlast the fade, so
    // the final alpha of 1 shows that the accepted tap did not cut it short.
    for (int i = 0; i < 3; ++i) {
        screen.driver.TapScreen(middle);
        screen.driver.FastForward(0.5f);
    }
    EXPECT_EQ(exits, 1);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
}

}  // namespace
}  // namespace gallop::game_ui
