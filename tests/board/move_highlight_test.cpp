/*
 * Tests which markers the board shows for the moves found, and how they fade in and vanish. Each
 * test places pieces, calls FindAvailableMoves with two dice values, then HighlightMoves, and
 * reads the markers from the highlight's item list. That order matters, as the highlighting works
 * on the moves found last. Move and kick markers share the one list and are told apart by their
 * type.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "board/highlight_kick.h"
#include "board/highlight_move.h"
#include "board_scene.h"
#include "engine/base/ray.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"

namespace gallop::board::testing {
namespace {

using core::Board;
using core::PieceEnum;
using core::TeamEnum;
using match::PlayerTypeEnum;

// Red is played locally and the other side by a bot, so only red's pieces are expected to be
// pickable.
class MoveHighlightTest : public BoardSceneTest {
  protected:
    void SetUp() override {
        Start(MakePlayers({PlayerTypeEnum::LOCAL_PLAYER, PlayerTypeEnum::BOT}));
    }

    // Keeps the order of the item list, which ExpectMarkersOn relies on. An empty reference fails
    // the cast and is left out.
    std::vector<HighlightMove*> MoveMarkers() const {
        std::vector<HighlightMove*> markers;
        for (const auto& item : highlight->HighlightItems()) {
            if (auto* marker = dynamic_cast<HighlightMove*>(item.Get())) {
                markers.push_back(marker);
            }
        }
        return markers;
    }
    std::vector<HighlightKick*> KickMarkers() const {
        std::vector<HighlightKick*> markers;
        for (const auto& item : highlight->HighlightItems()) {
            if (auto* marker = dynamic_cast<HighlightKick*>(item.Get())) {
                markers.push_back(marker);
            }
        }
        return markers;
    }
    // Reads the alpha from the material in use, so the fade is tested by what is drawn and not by
    // a field of the marker.
    static float Alpha(const HighlightItem* item) {
        return item->Object().GetComponent<engine::MeshRenderer>()->GetMaterial().color.a;
    }

    // Compares by index, so the squares must be given in the order of the path. Height is ignored
    // because a marker may float above its square.
    void ExpectMarkersOn(const std::vector<int>& positions) {
        const auto markers = MoveMarkers();
        ASSERT_EQ(markers.size(), positions.size());
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const glm::vec3 at = markers[i]->GetTransform().Position();
            const glm::vec3 square = board->PositionPoint(positions[i]);
            EXPECT_NEAR(at.x, square.x, 1e-4f) << positions[i];
            EXPECT_NEAR(at.z, square.z, 1e-4f) << positions[i];
        }
    }

    // The piece whose collider a ray straight down onto the point hits first.
    static PieceBehavior* PieceUnder(glm::vec3 point) {
        // Starts 5 units above the point, clear of the piece, and goes straight down.
        const auto hit =
            engine::Physics::Raycast(engine::Ray{point + glm::vec3(0, 5, 0), {0, -1, 0}});
        if (!hit) {
            return nullptr;
        }
        // The collider sits on a child object, so the piece behaviour is looked up on its parent.
        engine::SceneObject* parent = hit->collider->Object().Parent();
        return parent != nullptr ? parent->GetComponent<PieceBehavior>() : nullptr;
    }
};

TEST_F(MoveHighlightTest, SeveralYardPiecesActivatingShareOneMarker) {
    Place(PieceEnum::R1, 77);  // cannot move
    // With R1 stuck, the three pieces left in the yard can each enter on square 0. That makes
    // three moves but one target, and three markers stacked there would look too opaque.
    board->FindAvailableMoves(TeamEnum::RED, 1, 6);
    ASSERT_EQ(listener.movesFound, 1);
    ASSERT_EQ(listener.moves.size(), 3u);
    for (const auto& move : listener.moves) {
        EXPECT_TRUE(move.IsActivateMove());
        EXPECT_EQ(move.toPosition, 0);
    }
    board->HighlightMoves(TeamEnum::RED);
    ExpectMarkersOn({0});
    EXPECT_TRUE(KickMarkers().empty());
    EXPECT_TRUE(board->GetKickedPiecePositions().empty());
    EXPECT_FALSE(Piece(PieceEnum::R1).PieceMovement.has_value());

    // Each yard piece is picked by its own collider and carries its own activation.
    for (const PieceEnum id : {PieceEnum::R2, PieceEnum::R3, PieceEnum::R4}) {
        PieceBehavior* picked = PieceUnder(Piece(id).GetTransform().Position());
        ASSERT_NE(picked, nullptr) << int(id);
        EXPECT_EQ(picked->PieceId, id);
        ASSERT_TRUE(picked->PieceMovement.has_value());
        EXPECT_EQ(picked->PieceMovement->piece, id);
        EXPECT_EQ(picked->PieceMovement->fromPosition, Board::HomePositionOfPiece(id));
    }
    // A bot's piece has nothing to hit.
    EXPECT_EQ(PieceUnder(Piece(PieceEnum::B1).GetTransform().Position()), nullptr);
}

TEST_F(MoveHighlightTest, OpponentOnTheStartSquareGetsAKickMarker) {
    Place(PieceEnum::B1, 0);
    // A double six also brings a yard piece out, this time onto the square B1 occupies.
    board->FindAvailableMoves(TeamEnum::RED, 6, 6);
    ASSERT_FALSE(listener.moves.empty());
    board->HighlightMoves(TeamEnum::RED);
    ExpectMarkersOn({0});
    // The kick marker is added to the move marker on the same square and does not replace it.
    const auto kicks = KickMarkers();
    ASSERT_EQ(kicks.size(), 1u);
    EXPECT_LT(glm::distance(kicks[0]->GetTransform().Position(), board->PositionPoint(0)), 1e-4f);
    const auto kicked = board->GetKickedPiecePositions();
    ASSERT_EQ(kicked.size(), 1u);
    EXPECT_LT(glm::distance(kicked[0], board->PositionPoint(0)), 1e-4f);
}

TEST_F(MoveHighlightTest, PathRunsToTheDoorThenUpTheLadder) {
    Place(PieceEnum::R1, 50);
    // 3 + 5 = 8 steps: five squares from 51 to the door at 55, then three rungs, 72 to 74. Each
    // step gets its own marker.
    board->FindAvailableMoves(TeamEnum::RED, 3, 5);
    ASSERT_EQ(listener.moves.size(), 1u);
    EXPECT_TRUE(listener.moves[0].IsFinishMove());
    board->HighlightMoves(TeamEnum::RED);
    ExpectMarkersOn({51, 52, 53, 54, 55, 72, 73, 74});
}

TEST_F(MoveHighlightTest, NoLegalMoveHighlightsNothing) {
    board->FindAvailableMoves(TeamEnum::RED, 2, 3);
    // The listener is told even when there is nothing to play, so the game can go on with the
    // turn.
    EXPECT_EQ(listener.movesFound, 1);
    EXPECT_TRUE(listener.moves.empty());
    EXPECT_TRUE(board->GetRecentAvailableMoves().empty());
    for (const PieceEnum id : core::EnumUtils::TeamPieces(TeamEnum::RED)) {
        EXPECT_FALSE(Piece(id).PieceMovement.has_value());
    }
    board->HighlightMoves(TeamEnum::RED);
    EXPECT_TRUE(highlight->HighlightItems().empty());
    // No marker objects may be left in the scene either, not only none in the list.
    EXPECT_EQ(highlight->GetTransform().ChildCount(), 0u);
}

TEST_F(MoveHighlightTest, MarkersFadeInLinearlyThenStayAtFullOpacity) {
    Place(PieceEnum::B1, 0);
    board->FindAvailableMoves(TeamEnum::RED, 6, 6);
    board->HighlightMoves(TeamEnum::RED);
    ASSERT_EQ(MoveMarkers().size(), 1u);
    ASSERT_EQ(KickMarkers().size(), 1u);
    const HighlightMove* move = MoveMarkers()[0];
    const HighlightKick* kick = KickMarkers()[0];
    // A kick marker fades to its own final alpha instead of 1, so its expected values below are
    // scaled by it.
    EXPECT_FLOAT_EQ(kick->finalAlpha, content::BoardProps::KICK_ALPHA);
    EXPECT_FLOAT_EQ(Alpha(move), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(kick), 0.0f);
    const double shown = engine::Time::CurrentTime();
    // The small allowance keeps rounding in the summed time from adding a frame. The fade lasts
    // 0.25 s, hence the factor 4 below: 0.1 s in, the alpha is 0.4, and the kick marker has 0.4 of
    // its final value.
    while (engine::Time::CurrentTime() - shown < 0.25 - 1e-6) {
        driver.Step();
        // The alpha of a frame is that frame's elapsed time over the fade's length.
        const float expected = std::min(1.0f, float(engine::Time::CurrentTime() - shown) * 4.0f);
        EXPECT_NEAR(Alpha(move), expected, 1e-3f);
        EXPECT_NEAR(Alpha(kick), expected * content::BoardProps::KICK_ALPHA, 1e-3f);
    }
    driver.Step(30);
    EXPECT_FLOAT_EQ(Alpha(move), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(kick), content::BoardProps::KICK_ALPHA);
    // The fade routine must end by itself and not keep running at full opacity.
    EXPECT_EQ(highlight->RoutineCount(), 0u);
}

TEST_F(MoveHighlightTest, GoingAPieceHidesTheMarkers) {
    Place(PieceEnum::R1, 10);
    board->FindAvailableMoves(TeamEnum::RED, 2, 3);
    board->HighlightMoves(TeamEnum::RED);
    driver.Step(3);  // mid-fade
    // 2 + 3 = 5 steps from square 10 make five markers, all still in the scene.
    ASSERT_EQ(highlight->GetTransform().ChildCount(), 5u);
    board->GoPiece(board->GetRecentAvailableMoves()[0]);
    // The list is emptied within the call, while the marker objects are gone only after the next
    // step; that is why the child count is read later.
    EXPECT_TRUE(highlight->HighlightItems().empty());
    driver.Step();
    EXPECT_EQ(highlight->GetTransform().ChildCount(), 0u);
    // The interrupted fade has to stop as well, or it would go on writing to markers that no
    // longer exist.
    EXPECT_EQ(highlight->RoutineCount(), 0u);
}

}  // namespace
}  // namespace gallop::board::testing
