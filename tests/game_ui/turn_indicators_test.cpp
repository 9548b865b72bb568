/*
 * Checks the three hints that tell players whose turn it is and what they may do: arrows over dice
 * or pieces, markers for kicks, and the turn banner. Each test starts a match in GameHudFixture,
 * calls Show or Hide on one hint, and steps or fast-forwards the driver where frames must pass
 * before a result can be read. Positions are compared on the screen: hud.Screen projects a world
 * point and RectOf gives the hint's rectangle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/dice_simulated.h"
#include "board/piece_behavior.h"
#include "content/turn_banners.h"
#include "engine/animation/animator.h"
#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/localisation/localizer.h"
#include "engine/render/texture_library.h"
#include "engine/ui/image.h"
#include "game_hud_fixture.h"
#include "game_ui/arrow_pointers.h"
#include "game_ui/kick_markers.h"
#include "game_ui/popup_game_turn.h"

namespace gallop::game_ui::testing {
namespace {

using core::PieceEnum;
using core::TeamEnum;
using match::PlayerTypeEnum;

// Calls Start before each test body, so a test that must change something earlier, such as the
// language, cannot use this fixture and builds its own hud.
class TurnIndicatorsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        hud.Start({PlayerTypeEnum::LOCAL_PLAYER, PlayerTypeEnum::BOT, PlayerTypeEnum::BOT,
                   PlayerTypeEnum::BOT});
    }

    // Keeps the order of the request, so entry i of the result lines up with arrow i in the
    // checks.
    std::vector<engine::SceneObject*> Pieces(std::initializer_list<PieceEnum> pieces) {
        std::vector<engine::SceneObject*> objects;
        for (const PieceEnum piece : pieces) {
            objects.push_back(hud.Board().GetPieceObj(piece));
        }
        return objects;
    }

    GameHudFixture hud{{.size = {1080, 1920}, .dpi = 440.0f, .safeArea = std::nullopt}};
};

// Arrows stand over each target (dice or pieces) and follow it; the rest stay hidden; Hide
// sends the shown ones away.
TEST_F(TurnIndicatorsTest, ArrowsStandOverTheDiceOrTheMovablePieces) {
    ArrowPointers& arrows = *hud.layer.ArrowPointers;
    const auto pieces = Pieces({PieceEnum::R1, PieceEnum::R3, PieceEnum::R4});
    arrows.Show(pieces);
    hud.harness.driver.Step(2);
    EXPECT_TRUE(arrows.IsShowing());
    EXPECT_TRUE(arrows.IsTrackingPieces());
    // Stops the test on a wrong count, because the loop below reads arrows 0 to 2.
    ASSERT_EQ(arrows.TrackingObjectCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 piece =
            hud.Screen(pieces[static_cast<std::size_t>(i)]->GetTransform().Position());
        const ScreenRect arrow = RectOf(*arrows.Arrow(i));
        EXPECT_NEAR(arrow.Centre().x, piece.x, 1.0f) << i;
        // Larger y is higher, so the arrow's lower edge must clear the piece's position.
        EXPECT_GT(arrow.min.y, piece.y) << i;
        EXPECT_TRUE(arrows.ArrowAnimator(i)->IsInState(ArrowPointers::SHOW_STATE));
    }
    EXPECT_FALSE(arrows.ArrowAnimator(3)->IsInState(ArrowPointers::SHOW_STATE));

    // A piece that moves takes its arrow along.
    engine::SceneObject& first = *pieces[0];
    // The transform is set directly and Show is not called again, so the arrow must read its
    // target's position anew.
    first.GetTransform().SetPosition(hud.Board().PositionPoint(10));
    hud.harness.driver.Step(2);
    EXPECT_NEAR(RectOf(*arrows.Arrow(0)).Centre().x, hud.Screen(first.GetTransform().Position()).x,
                1.0f);

    // The dice: not pieces.
    board::DiceSimulated& die1 = *hud.harness.Manager().dice1;
    board::DiceSimulated& die2 = *hud.harness.Manager().dice2;
    const std::vector<engine::SceneObject*> dice = {die1.Model.Get(), die2.Model.Get()};
    arrows.Show(dice);
    hud.harness.driver.Step();
    // Both Show calls pass a plain list of scene objects, so dice and pieces must be told apart by
    // the objects themselves.
    EXPECT_FALSE(arrows.IsTrackingPieces());
    EXPECT_EQ(arrows.TrackingObjectCount(), 2);
    // Arrow 2 stood over the third piece; with only two dice as targets it has to be sent away.
    EXPECT_TRUE(arrows.ArrowAnimator(2)->IsInState(ArrowPointers::HIDE_STATE));
    const float lift =
        RectOf(*arrows.Arrow(0)).min.y - hud.Screen(die1.Model->GetTransform().Position()).y;
    EXPECT_GT(lift, 0.0f);

    arrows.Hide();
    EXPECT_FALSE(arrows.IsShowing());
    EXPECT_TRUE(arrows.ArrowAnimator(0)->IsInState(ArrowPointers::HIDE_STATE));
    // The flag and the animator state change within Hide, but the scale reaches 0 only once the
    // animation has had time to play.
    hud.harness.driver.FastForward(0.5f);
    EXPECT_EQ(arrows.Arrow(0)->GetTransform().LocalScale().x, 0.0f);
}

// A second Show replaces the first set of markers; Hide removes them all.
TEST_F(TurnIndicatorsTest, KickMarkersShowOnePerPointAndReplaceTheLastSet) {
    KickMarkers& markers = *hud.layer.KickMarkers;
    const std::vector<glm::vec3> first = {hud.Board().PositionPoint(3),
                                          hud.Board().PositionPoint(20)};
    markers.Show(first);
    hud.harness.driver.Step();
    ASSERT_EQ(markers.Markers().size(), 2u);
    const std::vector<glm::vec3> second = {hud.Board().PositionPoint(40)};
    markers.Show(second);
    hud.harness.driver.Step(2);
    // Two markers, then one: adding to the old set instead of replacing it would give 3.
    ASSERT_EQ(markers.Markers().size(), 1u);
    // The old markers must have left the scene too, not just the list.
    EXPECT_EQ(markers.Object().GetTransform().Children().size(), 1u);
    const glm::vec2 square = hud.Screen(second[0]);
    const ScreenRect marker = RectOf(*markers.Markers()[0]);
    EXPECT_NEAR(marker.Centre().x, square.x, 1.0f);
    EXPECT_GT(marker.Centre().y, square.y);
    markers.Hide();
    hud.harness.driver.Step();
    EXPECT_FALSE(markers.IsShowing());
    EXPECT_TRUE(markers.Object().GetTransform().Children().empty());
}

// The banner pops in and goes again by itself, with the team's banner when asked for one.
TEST_F(TurnIndicatorsTest, TurnBannerShowsTheTeamsBannerThenHides) {
    PopupGameTurn& banner = *hud.layer.PopupGameTurn;
    const std::string path = "CanvasMainUI/Hud/PopupGameTurn/ImgTurnNotice";
    EXPECT_NE(hud.ui.WhyHidden(path), "");
    banner.Show(TeamEnum::GREEN);
    hud.harness.driver.FastForward(0.4f);
    EXPECT_EQ(hud.ui.WhyHidden(path), "");
    EXPECT_EQ(banner.ImgTurnNotice->OverrideSprite(), banner.spriteGreenTurnVi);
    EXPECT_EQ(banner.ImgTurnNotice->GetRectTransform().SizeDelta(),
              banner.spriteGreenTurnVi->Size());
    // Now 1.9 s after Show, with no call to hide the banner.
    hud.harness.driver.FastForward(1.5f);
    EXPECT_NE(hud.ui.WhyHidden(path), "");
}

// With English as the language the your-turn banner is the English one from the first turn.
TEST(PopupGameTurnLanguageTest, EnglishShowsTheEnglishBannersFromTheFirstTurn) {
    GameHudFixture hud({.size = {1920, 1080}, .dpi = 440.0f, .safeArea = std::nullopt});
    // Must come before Start, since the English sprite is expected before the first Show.
    hud.harness.driver.GetApp().GetLocalizer().SetLanguage("EN");
    hud.Start({PlayerTypeEnum::LOCAL_PLAYER, PlayerTypeEnum::BOT});
    PopupGameTurn& banner = *hud.layer.PopupGameTurn;
    EXPECT_TRUE(banner.IsUsingEnglish);
    EXPECT_EQ(banner.ImgTurnNotice->OverrideSprite(), banner.spriteYourTurnEn);
    banner.Show();
    // No frame passes between the two calls, and the later one decides the sprite.
    banner.Show(TeamEnum::BLUE);
    EXPECT_EQ(banner.ImgTurnNotice->OverrideSprite(), banner.spriteBlueTurnEn);
}

}  // namespace
}  // namespace gallop::game_ui::testing
