#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/clock.h"
#include "engine/assets/resources.h"
#include "engine/input/orbit_controller.h"
#include "engine/localisation/localization.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/rect_transform_utils.h"
#include "framework/ui_sprites.h"
#include "game_hud_fixture.h"
#include "rooms/chat_spawner.h"

namespace gallop::game_ui::testing {
namespace {

using core::TeamEnum;
using engine::ui::Widgets;
using match::PlayerTypeEnum;

constexpr std::array<TeamEnum, 4> TEAMS = {TeamEnum::RED, TeamEnum::BLUE, TeamEnum::YELLOW,
                                           TeamEnum::GREEN};

struct ScreenCase {
    const char* name;
    engine::Display::Metrics metrics;
};

// A portrait and a landscape phone (the second with a notch at its left), and a desktop window.
const std::vector<ScreenCase> SCREENS = {
    {"PortraitPhone", {.size = {1080, 1920}, .dpi = 440.0f, .safeArea = std::nullopt}},
    {"PortraitNotch",
     {.size = {1080, 2340}, .dpi = 440.0f, .safeArea = engine::Rect{0, 60, 1080, 2160}}},
    {"LandscapeNotch",
     {.size = {2340, 1080}, .dpi = 440.0f, .safeArea = engine::Rect{110, 0, 2120, 1080}}},
    {"Desktop", {.size = {1280, 800}, .dpi = 96.0f, .safeArea = std::nullopt}},
};

class PlacementTest : public ::testing::TestWithParam<std::tuple<ScreenCase, bool>> {};

// In both views and on every screen shape each card lies wholly inside the safe area, covers
// no square in play, and sits on its own yard's side of the board.
TEST_P(PlacementTest, CardsFollowTheirYardsInsideTheSafeAreaAndOffTheSquares) {
    const auto& [screen, topView] = GetParam();
    GameHudFixture hud(screen.metrics);
    hud.Start({PlayerTypeEnum::LOCAL_PLAYER, PlayerTypeEnum::BOT, PlayerTypeEnum::BOT,
               PlayerTypeEnum::BOT});
    if (topView) {
        hud.Camera().SwitchView();
        hud.Anchor();
    }
    hud.harness.driver.Step(3);
    const engine::Rect safe = hud.harness.driver.GetApp().GetDisplay().SafeArea();
    const auto squares = hud.SquaresInPlay();
    const glm::vec2 boardCentre = hud.Screen(glm::vec3(0.0f));
    const auto homes = hud.Homes();
    std::vector<ScreenRect> cards;
    for (std::size_t i = 0; i < TEAMS.size(); ++i) {
        const PlayerHud* card = hud.layer.PlayerHuds->GetItem(TEAMS[i]);
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->IsTracking());
        const ScreenRect rect = RectOf(*card->GetRectTransform());
        SCOPED_TRACE(card->Object().Path());
        EXPECT_GE(rect.min.x, safe.x);
        EXPECT_GE(rect.min.y, safe.y);
        EXPECT_LE(rect.max.x, safe.x + safe.width);
        EXPECT_LE(rect.max.y, safe.y + safe.height);
        for (const glm::vec2 square : squares) {
            EXPECT_FALSE(rect.Contains(square))
                << "over the square at " << square.x << ", " << square.y;
        }
        // On the yard's side of the board's middle, along both screen axes.
        const glm::vec2 yard = hud.Screen(homes[i]) - boardCentre;
        const glm::vec2 at = rect.Centre() - boardCentre;
        EXPECT_GT(yard.x * at.x, 0.0f);
        EXPECT_GT(yard.y * at.y, 0.0f);
        for (const ScreenRect& other : cards) {
            EXPECT_FALSE(rect.Overlaps(other));
        }
        cards.push_back(rect);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PlacementTest,
                         ::testing::Combine(::testing::ValuesIn(SCREENS), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "TopView" : "NormalView");
                         });

class PlayerHudsTest : public ::testing::Test {
  protected:
    GameHudFixture hud{{.size = {1080, 1920}, .dpi = 440.0f, .safeArea = std::nullopt}};
};

// The offset added to a yard's centre depends on the screen corner the yard lies in, and the
// top view moves the cards along z only.
TEST_F(PlayerHudsTest, AnchorsUseTheCornersMarginInBothViews) {
    hud.Start({PlayerTypeEnum::BOT, PlayerTypeEnum::LOCAL_PLAYER, PlayerTypeEnum::BOT,
               PlayerTypeEnum::BOT});
    PlayerHuds& huds = *hud.layer.PlayerHuds;
    // The board turns for the local blue player: blue's yard lies where red's lies unturned.
    const glm::vec3 blueHome = hud.Board().GetTeamHomeCenterPoint(TeamEnum::BLUE);
    ASSERT_LT(blueHome.x, 0.0f);
    ASSERT_LT(blueHome.z, 0.0f);
    const glm::vec3 expected = blueHome + glm::vec3(huds.RedHudMargin.x, 0, huds.RedHudMargin.y);
    EXPECT_EQ(huds.GetItem(TeamEnum::BLUE)->SnappedWorldPosition(), expected);

    hud.Camera().SwitchView();
    hud.Anchor();
    for (std::size_t i = 0; i < TEAMS.size(); ++i) {
        const glm::vec3 home = hud.Homes()[i];
        const float dz = home.z < 0 ? huds.RedHudMargin.y : huds.YellowHudMargin.y;
        EXPECT_EQ(huds.GetItem(TEAMS[i])->SnappedWorldPosition(), home + glm::vec3(0, 0, dz))
            << core::ToString(TEAMS[i]);
    }
    EXPECT_EQ(huds.MarginFor({0.0f, 0.0f, 2.0f}, false), glm::vec2(0.0f));
}

// Turning the camera moves the cards with their yards; a card whose anchor leaves the screen
// stays pinned at the edge; tracking off leaves it where it is.
TEST_F(PlayerHudsTest, CardsFollowTheCameraAndStopWhenTrackingIsOff) {
    hud.Start({PlayerTypeEnum::LOCAL_PLAYER, PlayerTypeEnum::BOT, PlayerTypeEnum::BOT,
               PlayerTypeEnum::BOT});
    PlayerHud& red = *hud.layer.PlayerHuds->GetItem(TeamEnum::RED);
    const glm::vec2 before = red.GetRectTransform()->AnchoredPosition();
    hud.Camera().orbit->Rotate(0.0f, 60.0f);
    hud.harness.driver.Step(3);
    const glm::vec2 turned = red.GetRectTransform()->AnchoredPosition();
    EXPECT_GT(glm::distance(before, turned), 20.0f);
    const glm::vec4 limits = red.PositionMargin();
    EXPECT_LE(turned.y, limits.x);
    EXPECT_LE(turned.x, limits.y);
    EXPECT_GE(turned.y, limits.z);
    EXPECT_GE(turned.x, limits.w);

    // Far off the screen's left edge: pinned at that edge.
    red.SetSnapWorldPosition({-60.0f, 0.0f, -3.0f});
    hud.harness.driver.Step(2);
    const glm::vec2 pinned = red.GetRectTransform()->AnchoredPosition();
    EXPECT_EQ(pinned.x, limits.w);

    hud.layer.PlayerHuds->ToggleSnapPlayerHuds(false);
    EXPECT_FALSE(red.IsTracking());
    hud.Camera().orbit->Rotate(0.0f, -60.0f);
    red.SetSnapWorldPosition(hud.Homes()[0]);
    hud.harness.driver.Step(3);
    EXPECT_EQ(red.GetRectTransform()->AnchoredPosition(), pinned);
}

float Alpha(const engine::Ref<engine::ui::CanvasGroup>& group) {
    return group ? group->Alpha() : -1.0f;
}

// The glow fades to the team on turn and away from the one before; the dice show on the
// thrower's card only; empty seats have no card and their calls change nothing.
TEST_F(PlayerHudsTest, GlowFollowsTheTurnAndDiceShowOnTheThrowersCard) {
    hud.Start({PlayerTypeEnum::LOCAL_PLAYER, PlayerTypeEnum::NOT_JOINED, PlayerTypeEnum::BOT,
               PlayerTypeEnum::NOT_JOINED});
    PlayerHuds& huds = *hud.layer.PlayerHuds;
    ASSERT_EQ(huds.GetItem(TeamEnum::BLUE), nullptr);
    ASSERT_EQ(huds.GetItem(TeamEnum::GREEN), nullptr);
    PlayerHud& red = *huds.GetItem(TeamEnum::RED);
    PlayerHud& yellow = *huds.GetItem(TeamEnum::YELLOW);
    EXPECT_EQ(Alpha(red.TurnFocus), 0.0f);
    EXPECT_EQ(Alpha(red.DiceResult), 0.0f);

    huds.ShowCurrentTurn(TeamEnum::RED);
    hud.harness.driver.FastForward(0.3f);
    EXPECT_FLOAT_EQ(Alpha(red.TurnFocus), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(yellow.TurnFocus), 0.0f);
    huds.ShowCurrentTurn(TeamEnum::YELLOW);
    hud.harness.driver.FastForward(0.3f);
    EXPECT_FLOAT_EQ(Alpha(red.TurnFocus), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(yellow.TurnFocus), 1.0f);
    // An empty seat's turn: the glow leaves yellow and lands nowhere.
    huds.ShowCurrentTurn(TeamEnum::BLUE);
    hud.harness.driver.FastForward(0.3f);
    EXPECT_FLOAT_EQ(Alpha(yellow.TurnFocus), 0.0f);
    EXPECT_EQ(huds.FocusTurn, TeamEnum::BLUE);

    const auto sprites = engine::Resources::Load<framework::UISprites>(framework::UISprites::NAME);
    huds.ShowDiceResult(TeamEnum::YELLOW, 6, 1);
    EXPECT_EQ(Alpha(yellow.DiceResult), 1.0f);
    EXPECT_EQ(yellow.ImgDice1->GetSprite(), sprites->DiceResults[5]);
    EXPECT_EQ(yellow.ImgDice2->GetSprite(), sprites->DiceResults[0]);
    EXPECT_EQ(Alpha(red.DiceResult), 0.0f);
    huds.HideDiceResult();
    EXPECT_EQ(Alpha(yellow.DiceResult), 0.0f);
    huds.ShowDiceResult(TeamEnum::GREEN, 2, 2);
    huds.HideDiceResult();
    EXPECT_EQ(huds.ShowDice, TeamEnum::GREEN);

    // The card's face: name, team colours, avatar.
    EXPECT_EQ(red.TxtName->GetText(), "Player 1");
    EXPECT_EQ(red.ImgBackgroundColor->GetColor(), sprites->TeamColor(TeamEnum::RED));
    EXPECT_EQ(red.ImgFrameName->GetSprite(), sprites->PlayerHudNameFrames[0]);
    EXPECT_EQ(red.ImgAvatar->GetSprite(), sprites->Avatars[0]);
    EXPECT_TRUE(red.LocalPlayer);
    EXPECT_FALSE(yellow.LocalPlayer);

    huds.DestroyItem(TeamEnum::YELLOW);
    hud.harness.driver.Step();
    EXPECT_EQ(huds.GetItem(TeamEnum::YELLOW), nullptr);
    huds.ShowCurrentTurn(TeamEnum::YELLOW);  // no card left: nothing to fade
}

// "No move" and "throw again" show on the thrower's card over its name for a moment.
TEST_F(PlayerHudsTest, CuesShowOnTheThrowersCardAndGo) {
    hud.Start({PlayerTypeEnum::LOCAL_PLAYER, PlayerTypeEnum::BOT});
    PlayerHud& blue = *hud.layer.PlayerHuds->GetItem(TeamEnum::BLUE);
    const std::string path = "CanvasMainUI/Hud/PlayerHuds/PlayerHud_BLUE/Cue/Text";
    ASSERT_EQ(&hud.ui.Find("CanvasMainUI/Hud/PlayerHuds/PlayerHud_BLUE"), &blue.Object());
    EXPECT_NE(hud.ui.WhyHidden(path), "");
    hud.layer.PlayerHuds->ShowNoMoveCue(TeamEnum::BLUE);
    hud.harness.driver.FastForward(0.5f);
    EXPECT_EQ(hud.ui.WhyHidden(path), "");
    EXPECT_EQ(hud.ui.ReadText(path), engine::Localization::Get(PlayerHuds::CUE_NO_MOVE_TERM));
    hud.harness.driver.FastForward(PlayerHud::CUE_SECONDS);
    EXPECT_NE(hud.ui.WhyHidden(path), "");
    hud.layer.PlayerHuds->ShowThrowAgainCue(TeamEnum::BLUE);
    hud.harness.driver.FastForward(0.5f);
    EXPECT_EQ(hud.ui.ReadText(path), engine::Localization::Get(PlayerHuds::CUE_THROW_AGAIN_TERM));
}

// A chat item from a seat appears as a bubble beside that seat's card, inside the screen.
TEST_F(PlayerHudsTest, ChatBubbleShowsBesideTheSendersCard) {
    hud.Start({PlayerTypeEnum::LOCAL_PLAYER, PlayerTypeEnum::BOT, PlayerTypeEnum::BOT,
               PlayerTypeEnum::BOT});
    rooms::ChatSpawner& spawner = *hud.layer.ChatSpawner;
    for (const TeamEnum team : TEAMS) {
        SCOPED_TRACE(core::ToString(team));
        const PlayerHud& card = *hud.layer.PlayerHuds->GetItem(team);
        spawner.SetAnchoredPosition(
            framework::ui::RectTransformUtils::TranslateLocalPointBetweenRectangles(
                nullptr, hud.canvas, *card.ChatBubbleAnchored, *spawner.ChatBubbleParent));
        spawner.ShowGameText(0);
        hud.harness.driver.Step(2);
        const auto& bubbles = spawner.ChatBubbleParent->GetTransform().Children();
        ASSERT_FALSE(bubbles.empty());
        auto* bubble = bubbles.back()->Object().GetComponent<engine::ui::RectTransform>();
        const ScreenRect rect = RectOf(*bubble);
        const ScreenRect cardRect = RectOf(*card.GetRectTransform());
        EXPECT_FALSE(rect.Overlaps(cardRect));
        EXPECT_LT(glm::distance(rect.Centre(), cardRect.Centre()), 420.0f);
        EXPECT_GE(rect.min.x, 0.0f);
        EXPECT_GE(rect.min.y, 0.0f);
        EXPECT_LE(rect.max.x, 1080.0f);
        EXPECT_LE(rect.max.y, 1920.0f);
        EXPECT_EQ(Widgets::Get<engine::ui::Text>(bubble->Object(), "Text").GetText(),
                  engine::Localization::Get("msg_chat_hello"));
    }
}

}  // namespace
}  // namespace gallop::game_ui::testing
