/*
 * Checks where the board puts its track squares, doors, ladders, yards and pieces. Start builds a
 * scene for a list of seats, and the computed points are then compared with fractions of the board
 * radius or with the painted cells of the model, so the same rules hold at another board size. The
 * parameterised tests repeat the main checks for seat layouts that turn the board by quarter
 * turns. The last test needs no scene and works on the geometry class alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "board/board_direction_utils.h"
#include "board/board_geometry.h"
#include "board_scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"

namespace gallop::board::testing {
namespace {

using core::Board;
using core::PieceEnum;
using core::TeamEnum;
using match::PlayerTypeEnum;
using Utils = BoardDirectionUtils;

constexpr PlayerTypeEnum LOCAL = PlayerTypeEnum::LOCAL_PLAYER;
constexpr PlayerTypeEnum BOT = PlayerTypeEnum::BOT;
constexpr PlayerTypeEnum ONLINE = PlayerTypeEnum::ONLINE_PLAYER;
constexpr PlayerTypeEnum EMPTY = PlayerTypeEnum::NOT_JOINED;

// Board points lie in the plane y = 0, which is checked more strictly than x and z. The label
// tells which row or rung failed, since many checks share these three lines.
void ExpectPoint(glm::vec3 actual, float x, float z, const std::string& what) {
    EXPECT_NEAR(actual.x, x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, 0.0f, 1e-6f) << what;
    EXPECT_NEAR(actual.z, z, 1e-4f) << what;
}

class BoardGeometryTest : public BoardSceneTest {};

TEST_F(BoardGeometryTest, RadiusIsMeasuredFromTheBoardModel) {
    Start(MakePlayers({BOT, BOT, BOT, BOT}));
    EXPECT_NEAR(board->BoardRadius(), content::BoardModel::DEFAULT_RADIUS, 1e-4f);
}

// Any disagreement between the computed points and the painted squares shows here.
TEST_F(BoardGeometryTest, EveryPositionPointLiesOnItsPaintedCell) {
    Start(MakePlayers({BOT, BOT, BOT, BOT}));
    for (int position = 0; position < Board::TOTAL_POSITIONS; ++position) {
        // Cells are looked up by name, so the model needs one for every position, numbered from 0
        // without gaps.
        engine::SceneObject* cell =
            engine::SceneObject::Find("Board/BoardModel/Cells/Cell_" + std::to_string(position));
        ASSERT_NE(cell, nullptr) << position;
        // World bounds already include the cell's place in the scene, so the centre can be
        // compared with PositionPoint directly. Only x and z are compared with the cell; the
        // point's own height must be exactly 0.
        const glm::vec3 centre = cell->GetComponent<engine::MeshRenderer>()->WorldBounds().Center();
        const glm::vec3 point = board->PositionPoint(position);
        EXPECT_NEAR(point.x, centre.x, 1e-3f) << position;
        EXPECT_NEAR(point.z, centre.z, 1e-3f) << position;
        EXPECT_EQ(point.y, 0.0f) << position;
    }
}

TEST_F(BoardGeometryTest, TeamPointsOnAnUnturnedBoard) {
    Start(MakePlayers({BOT, BOT, BOT, BOT}));
    const float r = board->BoardRadius();
    struct Row {
        TeamEnum team;
        glm::vec3 base;
        float activateX, activateZ, doorX, doorZ, homeX, homeZ;
    };
    // Values are fractions of the radius. Each row is the one above turned by a quarter, (x, z) to
    // (-z, x): red's start (-0.905, -0.1775) becomes blue's (0.1775, -0.905). A change to one row
    // therefore has to be carried through the other three.
    const Row rows[] = {
        {TeamEnum::RED, {1, 0, 0}, -0.905f, -0.1775f, -0.905f, 0.0f, -0.6f, -0.6f},
        {TeamEnum::BLUE, {0, 0, 1}, 0.1775f, -0.905f, 0.0f, -0.905f, 0.6f, -0.6f},
        {TeamEnum::YELLOW, {-1, 0, 0}, 0.905f, 0.1775f, 0.905f, 0.0f, 0.6f, 0.6f},
        {TeamEnum::GREEN, {0, 0, -1}, -0.1775f, 0.905f, 0.0f, 0.905f, -0.6f, 0.6f},
    };
    for (const Row& row : rows) {
        const std::string team(core::ToString(row.team));
        EXPECT_TRUE(Utils::SameDirection(board->BaseDirection(row.team), row.base)) << team;
        ExpectPoint(board->ActivatePointOfTeam(row.team), row.activateX * r, row.activateZ * r,
                    team + " start");
        // The start square is reached a second way, by its index on the track, and must be the
        // same point that the team lookup gives.
        ExpectPoint(board->PositionPoint(Board::TeamActivatePosition(row.team)), row.activateX * r,
                    row.activateZ * r, team + " start square");
        ExpectPoint(board->FinishDoorPoint(row.team), row.doorX * r, row.doorZ * r, team + " door");
        ExpectPoint(board->GetTeamHomeCenterPoint(row.team), row.homeX * r, row.homeZ * r,
                    team + " yard");
        // Dividing by 0.6 leaves only the sign of the yard's coordinate, so the marker sits on the
        // yard's diagonal but nearer the centre: for red, -0.6 / 0.6 * 0.29 = -0.29 of the radius
        // on both axes.
        ExpectPoint(board->GetTeamTurnMarkerPoint(row.team), row.homeX / 0.6f * 0.29f * r,
                    row.homeZ / 0.6f * 0.29f * r, team + " marker");
        // The ladder climbs from the door toward the centre.
        for (int order = 0; order < Board::TEAM_FINISH_POSITION_COUNT; ++order) {
            // Rung 0 is already one spacing away from the door: red's lies at x = -0.905r + 0.121r
            // = -0.784r.
            const glm::vec3 expected =
                board->FinishDoorPoint(row.team) + 0.121f * r * float(order + 1) * row.base;
            ExpectPoint(board->FinishPointOfTeam(row.team, order), expected.x, expected.z,
                        team + " rung " + std::to_string(order));
        }
    }
    // A team without a seat has no direction, and the answer is the zero vector.
    EXPECT_EQ(board->BaseDirection(TeamEnum::UNKNOWN), glm::vec3(0.0f));
    // Yard slots by home order, on the world axes.
    const float d = 0.08f * r;
    const glm::vec3 centre = board->GetTeamHomeCenterPoint(TeamEnum::RED);
    ExpectPoint(board->HomePointOfPiece(TeamEnum::RED, 0), centre.x + d, centre.z - d, "order 0");
    ExpectPoint(board->HomePointOfPiece(TeamEnum::RED, 1), centre.x - d, centre.z + d, "order 1");
    ExpectPoint(board->HomePointOfPiece(TeamEnum::RED, 2), centre.x + d, centre.z + d, "order 2");
    ExpectPoint(board->HomePointOfPiece(TeamEnum::RED, 3), centre.x - d, centre.z - d, "order 3");
}

TEST_F(BoardGeometryTest, TrackSpacingAroundTheDoors) {
    Start(MakePlayers({BOT, BOT, BOT, BOT}));
    const float r = board->BoardRadius();
    ExpectPoint(board->PositionPoint(13), 0.0f, -0.905f * r, "blue's door");
    for (int p = 0; p < Board::TOTAL_MOVEMENT_POSITIONS; ++p) {
        // The modulo closes the ring, so the last square is measured against square 0.
        const int next = (p + 1) % Board::TOTAL_MOVEMENT_POSITIONS;
        const float gap = glm::distance(board->PositionPoint(p), board->PositionPoint(next));
        float expected = 0.121f;
        // Segments are 14 squares long and end with a door. So 12 -> 13 expects 0.179, 13 -> 14
        // and 55 -> 0 expect 0.1775, and a step such as 14 -> 15 keeps 0.121.
        if (next % 14 == 13) {
            expected = 0.179f;  // the last square of a segment to the next door
        } else if (next % 14 == 0) {
            expected = 0.1775f;  // a door to its team's start square
        }
        EXPECT_NEAR(gap / r, expected, 2e-3f) << p << " -> " << next;
    }
}

TEST_F(BoardGeometryTest, FacingAlongTheTrackUpTheLadderAndFromTheYard) {
    Players seats = MakePlayers({BOT, BOT, BOT, BOT});
    Start(seats);
    const glm::vec3 right{1, 0, 0};
    const glm::vec3 forward{0, 0, 1};
    // On blue's door a red piece heads for blue's start square, a blue one up its ladder.
    EXPECT_TRUE(Utils::SameDirection(board->DirectionOfPosition(13, TeamEnum::RED), right));
    EXPECT_TRUE(Utils::SameDirection(board->DirectionOfPosition(13, TeamEnum::BLUE), forward));
    Place(PieceEnum::R1, 13);
    EXPECT_NEAR(Piece(PieceEnum::R1).YDegree(), 0.0f, 1e-4f);
    // R1 goes home before B1 takes square 13, because Place overwrites whatever the target cell
    // holds. B1 is sent home as well, so the yard check at the end finds every piece in its yard.
    Place(PieceEnum::R1, Board::HomePositionOfPiece(PieceEnum::R1));
    Place(PieceEnum::B1, 13);
    // Clockwise is positive here too: facing +x is 0 degrees, so facing +z is -90.
    EXPECT_NEAR(Piece(PieceEnum::B1).YDegree(), -90.0f, 1e-4f);
    Place(PieceEnum::B1, Board::HomePositionOfPiece(PieceEnum::B1));

    // Every piece faces the square it steps to next (the step onto a door is a hair off the
    // axis, as the painted layout is).
    for (int p = 0; p < Board::TOTAL_MOVEMENT_POSITIONS; ++p) {
        const TeamEnum area = Board::TeamAreaOfPosition(p);
        if (p == Board::TeamFinishDoorPosition(area)) {
            continue;  // the door's facing depends on whose piece stands there
        }
        const glm::vec3 toNext = board->PositionPoint((p + 1) % 56) - board->PositionPoint(p);
        // Both vectors have length 1, so a dot product above 0.9999 allows less than one degree
        // between them.
        EXPECT_GT(glm::dot(board->DirectionOfPosition(p, area), glm::normalize(toNext)), 0.9999f)
            << p;
    }

    // Yard pieces all face the board centre, diagonally.
    for (const auto& player : seats) {
        for (const PieceEnum id : core::EnumUtils::TeamPieces(player->team)) {
            const PieceBehavior& piece = Piece(id);
            // The board's centre is the origin, so the negated yard centre is the vector toward
            // it.
            const glm::vec3 toCentre = glm::normalize(-board->GetTeamHomeCenterPoint(player->team));
            EXPECT_TRUE(Utils::SameDirection(piece.Direction(), toCentre)) << int(id);
            // The model's front is its local +x axis; turning that axis by the model's rotation
            // shows where it really faces, apart from what Direction() reports.
            const glm::vec3 modelForward =
                piece.model->GetTransform().Rotation() * glm::vec3(1, 0, 0);
            EXPECT_NEAR(glm::dot(modelForward, toCentre), 1.0f, 1e-4f) << int(id);
            // Diagonal facings are odd multiples of 45 degrees, and abs removes the sign: -135
            // gives 135 % 90 = 45.
            EXPECT_EQ(std::abs(int(piece.YDegree())) % 90, 45) << int(id);
        }
    }
}

TEST_F(BoardGeometryTest, PiecesStandOnTheirCellsWithTheRootUnturned) {
    Start(MakePlayers({LOCAL, BOT, EMPTY, ONLINE}));
    // The third seat is empty, so no yellow piece or object exists and both lookups return null.
    EXPECT_EQ(board->GetPiece(PieceEnum::Y1), nullptr);
    EXPECT_EQ(board->GetPieceObj(PieceEnum::Y1), nullptr);
    for (const PieceEnum id : {PieceEnum::R1, PieceEnum::R4, PieceEnum::B2, PieceEnum::G3}) {
        PieceBehavior& piece = Piece(id);
        const int home = Board::HomePositionOfPiece(id);
        EXPECT_EQ(piece.BoardPosition(), home);
        // For a piece at rest, the moving position and the board position are the same.
        EXPECT_EQ(piece.GetMovingPosition(), home);
        const glm::vec3 at = piece.GetTransform().Position();
        const glm::vec3 expected = board->PositionPoint(home);
        EXPECT_NEAR(glm::distance(at, expected), 0.0f, 1e-4f) << int(id);
        EXPECT_EQ(&piece.Object(), board->GetPieceObj(id));
        EXPECT_EQ(piece.model->Name(), "model");
        EXPECT_TRUE(piece.shadow);
    }
}

TEST_F(BoardGeometryTest, OnlyLocalPlayersPiecesCanBeHit) {
    Start(MakePlayers({LOCAL, BOT, ONLINE, LOCAL}));
    struct Expect {
        TeamEnum team;
        bool hittable;
    };
    for (const Expect& e : {Expect{TeamEnum::RED, true}, Expect{TeamEnum::BLUE, false},
                            Expect{TeamEnum::YELLOW, false}, Expect{TeamEnum::GREEN, true}}) {
        for (const PieceEnum id : core::EnumUtils::TeamPieces(e.team)) {
            // Both components are looked for on the model child, not on the piece's root object.
            // They come as a pair: a hittable piece has both and any other has neither, online
            // players' pieces included.
            const engine::SceneObject& model = *Piece(id).model;
            EXPECT_EQ(model.GetComponent<engine::BoxCollider>() != nullptr, e.hittable) << int(id);
            EXPECT_EQ(model.GetComponent<engine::RigidBody>() != nullptr, e.hittable) << int(id);
        }
    }
}

TEST_F(BoardGeometryTest, InitPiecesReplacesThePiecesAlreadyThere) {
    Start(MakePlayers({BOT, BOT}));
    // Created after Start, so the first captured line comes from the second InitPieces and not
    // from the setup.
    framework::testing::LogCapture log;
    board->InitPieces(players);
    // Two teams of four make 8. No frame is stepped before the count, so the old pieces must leave
    // the parent within InitPieces itself.
    EXPECT_EQ(board->pieceParent->GetTransform().ChildCount(), 8u);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.front(), "BoardBehavior - Destroy piece: Piece_Red");
}

struct SeatCase {
    const char* name;
    std::vector<PlayerTypeEnum> seats;
    float yaw;  // the board's turn
};

// Reads the centre from the rendered cell's world bounds, so it includes the board's turn and does
// not pass through PositionPoint, the function it is compared with.
glm::vec3 PaintedCellCentre(int position) {
    return engine::SceneObject::Find("Board/BoardModel/Cells/Cell_" + std::to_string(position))
        ->GetComponent<engine::MeshRenderer>()
        ->WorldBounds()
        .Center();
}

// Adds a seat layout as parameter to the scene fixture, so each layout runs in a newly built
// scene.
class SeatRotationTest : public BoardSceneTest, public ::testing::WithParamInterface<SeatCase> {};

TEST_P(SeatRotationTest, FirstLocalPlayersTeamTakesRedsCorner) {
    const SeatCase& c = GetParam();
    const Players seats = MakePlayers(c.seats);
    Start(seats);
    const float r = board->BoardRadius();
    // Red's base direction is +x on an unturned board, so the root's rotation applied to +x shows
    // where red now points. With blue as the local seat the turn is 90: red's +x becomes -z, and
    // blue's +z becomes +x, which was red's place.
    const glm::vec3 turned = root->GetTransform().Rotation() * glm::vec3(1, 0, 0);
    const glm::vec3 expectedTurn = Utils::GetRotatedDirection({1, 0, 0}, c.yaw);
    EXPECT_TRUE(Utils::SameDirection(turned, expectedTurn)) << turned.x << "," << turned.z;
    EXPECT_TRUE(Utils::SameDirection(board->BaseDirection(TeamEnum::RED), expectedTurn));

    // Whoever sits first among the local players has the yard red has on an unturned board.
    TeamEnum cornerTeam = TeamEnum::RED;
    // Seats that nobody joined are null and are skipped. Without a local player the team stays
    // red, which fits the turn of 0 in those layouts.
    for (const auto& player : seats) {
        if (player && player->IsLocalPlayer()) {
            cornerTeam = player->team;
            break;
        }
    }
    ExpectPoint(board->GetTeamHomeCenterPoint(cornerTeam), -0.6f * r, -0.6f * r, c.name);
    ExpectPoint(board->ActivatePointOfTeam(cornerTeam), -0.905f * r, -0.1775f * r, c.name);
    // The painted cells turn with the board and stay under the points; the yard slots keep
    // their world offsets, so only the yard as a whole lines up.
    for (const int position : {0, 13, 20, 55, 75, 90}) {
        const glm::vec3 centre = PaintedCellCentre(position);
        const glm::vec3 point = board->PositionPoint(position);
        EXPECT_NEAR(point.x, centre.x, 1e-3f) << c.name << " " << position;
        EXPECT_NEAR(point.z, centre.z, 1e-3f) << c.name << " " << position;
    }
}

TEST_P(SeatRotationTest, YardSlotsStayOnThePaintedYard) {
    const SeatCase& c = GetParam();
    Start(MakePlayers(c.seats));
    for (int home = Board::BOARD_START_HOME_POS; home < Board::BOARD_START_FINISH_POS; ++home) {
        const glm::vec3 point = board->PositionPoint(home);
        // Rounds down to the first of the yard's four cells. A slot 6 past BOARD_START_HOME_POS
        // has 6 % 4 = 2, so first lies 2 below it.
        const int first = home - (home - Board::BOARD_START_HOME_POS) % 4;
        float nearest = 1e9f;
        // Slots keep their world offsets while the painted cells turn, so a slot may lie over
        // another cell of the same yard. Any of the four counts as a match, but a cell of another
        // yard does not.
        for (int cell = first; cell < first + 4; ++cell) {
            const glm::vec3 centre = PaintedCellCentre(cell);
            // Heights are set to 0 on both sides, so only the distance in the plane counts.
            nearest = std::min(nearest, glm::distance(glm::vec3(point.x, 0, point.z),
                                                      glm::vec3(centre.x, 0, centre.z)));
        }
        EXPECT_LT(nearest, 1e-3f) << c.name << " " << home;
    }
}

// Only the first local seat decides the turn: the second seat gives 90, the third 180, the fourth
// 270, and no local seat gives 0. With blue and yellow both local, blue comes first, so the turn
// is 90.
INSTANTIATE_TEST_SUITE_P(
    Seats, SeatRotationTest,
    ::testing::Values(SeatCase{"all bots", {BOT, BOT, BOT, BOT}, 0.0f},
                      SeatCase{"local seat empty", {EMPTY, BOT, ONLINE}, 0.0f},
                      SeatCase{"bot then local blue", {BOT, LOCAL}, 90.0f},
                      SeatCase{"hot seat blue and yellow", {BOT, LOCAL, LOCAL, BOT}, 90.0f},
                      SeatCase{"local green", {ONLINE, EMPTY, BOT, LOCAL}, 270.0f},
                      SeatCase{"local yellow", {EMPTY, EMPTY, LOCAL}, 180.0f}),
    [](const ::testing::TestParamInfo<SeatCase>& info) {
        // Spaces are not allowed in GoogleTest parameter names, so they become underscores. The
        // names must also stay distinct after that.
        std::string name = info.param.name;
        for (char& ch : name) {
            if (ch == ' ') {
                ch = '_';
            }
        }
        return name;
    });

// Whichever way the seat turns the board, no two of the 96 positions share a square.
TEST(BoardGeometryPointsTest, AllNinetySixPointsAreApartOnEveryTurnedBoard) {
    constexpr float R = 5.0f;
    glm::vec3 red = Utils::MainViewDirection();
    // Red's direction makes a quarter turn after each pass, so the four passes cover every way the
    // board can be turned.
    for (int turn = 0; turn < 4; ++turn, red = Utils::GetRight(red)) {
        const BoardGeometry geometry(R, red);
        for (int a = 0; a < Board::TOTAL_POSITIONS; ++a) {
            // Starting at a + 1 checks each pair once and never a point against itself.
            for (int b = a + 1; b < Board::TOTAL_POSITIONS; ++b) {
                // The limit is 0.1 * 5 = 0.5, a little under the normal track spacing of 0.121 * 5
                // = 0.605, so neighbours pass and points sharing a square fail.
                ASSERT_GT(glm::distance(geometry.PositionPoint(a), geometry.PositionPoint(b)),
                          0.1f * R)
                    << a << " and " << b << " on turn " << turn;
            }
        }
    }
}

}  // namespace
}  // namespace gallop::board::testing
