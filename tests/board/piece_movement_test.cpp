/*
 * Plays board moves frame by frame in a test scene and checks that the rules model, the piece
 * objects, the sounds, the effects and the listener events agree. A move changes the model as soon
 * as it is started, and the object then hops after it until the listener hears that the move is
 * done. Most tests therefore set up cells, start a move, step frames while sounds and events are
 * recorded, and compare the result with the clock and the board's points. The recorded sounds and
 * listener lists build up during a test, so they are cleared before a second move is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/board_direction_utils.h"
#include "board/piece_shadow_behavior.h"
#include "board_scene.h"

namespace gallop::board::testing {
namespace {

using core::Board;
using core::PieceEnum;
using core::PieceMovementDto;
using core::TeamEnum;
using match::PlayerTypeEnum;
using Utils = BoardDirectionUtils;

// Sounds and events can only be seen on frame boundaries, so time tolerances are given in frames:
// 3 * FRAME is 0.05 s.
constexpr double FRAME = 1.0 / 60.0;

// Starts with two teams of four pieces, red and blue, which is why the tests move R and B pieces
// while yellow's cells stay empty.
class PieceMovementTest : public BoardSceneTest {
  protected:
    void SetUp() override {
        Start(MakePlayers({PlayerTypeEnum::LOCAL_PLAYER, PlayerTypeEnum::BOT}));
    }

    // Takes the first move listed for the piece. A fatal assertion cannot be used in a function
    // that returns a value, so a missing move records a failure and yields a default move; callers
    // then assert the kind of move before they run it.
    PieceMovementDto MoveOf(PieceEnum piece, TeamEnum team, int dice1, int dice2) {
        board->FindAvailableMoves(team, dice1, dice2);
        for (const PieceMovementDto& move : board->GetRecentAvailableMoves()) {
            if (move.piece == piece) {
                return move;
            }
        }
        ADD_FAILURE() << "no move for the piece";
        return {};
    }

    // Checks a piece at rest from every side: its logical cell, its arrival flag, its place, its
    // facing and its height. The hop is played on the model's local height, so a model that has
    // landed must be back at 0.02 even when the object itself is already on the square.
    void ExpectStandsOn(PieceEnum id, int position) {
        PieceBehavior& piece = Piece(id);
        EXPECT_EQ(piece.BoardPosition(), position);
        EXPECT_TRUE(piece.IsReachDestination());
        EXPECT_LT(glm::distance(piece.GetTransform().Position(), board->PositionPoint(position)),
                  1e-4f);
        EXPECT_TRUE(Utils::SameDirection(piece.Direction(),
                                         board->DirectionOfPosition(position, piece.Team())));
        EXPECT_NEAR(piece.model->GetTransform().LocalPosition().y, 0.02f, 1e-6f);
    }

    // Times between consecutive sounds.
    std::vector<double> Gaps() const {
        std::vector<double> gaps;
        // Starting at 1 and looking back makes the result empty for no sound or a single one,
        // without computing size() - 1 on an empty list.
        for (std::size_t i = 1; i < sounds.size(); ++i) {
            gaps.push_back(sounds[i].time - sounds[i - 1].time);
        }
        return gaps;
    }
};

TEST_F(PieceMovementTest, ActivationIsOneLongHopWithTheActivationSoundAndEffect) {
    const PieceMovementDto move = MoveOf(PieceEnum::R1, TeamEnum::RED, 6, 6);
    ASSERT_TRUE(move.IsActivateMove());
    // Taken before the move starts, so that the landing time below covers the whole hop.
    const double start = engine::Time::CurrentTime();
    float peak = 0.0f;
    board->GoPiece(move);
    EXPECT_TRUE(board->IsPieceMoving());
    EXPECT_TRUE(board->HasModified());
    // The model already holds the move; the object walks toward it.
    EXPECT_EQ(board->GetBoardLogicInfo().PositionOfPiece(PieceEnum::R1), 0);
    EXPECT_EQ(Piece(PieceEnum::R1).BoardPosition(), 0);
    // The limit of 2 seconds makes a move that never reports its end fail at the assertion below
    // instead of looping forever.
    while (listener.doneMoves.empty() && engine::Time::CurrentTime() - start < 2.0) {
        StepRecording(1);
        peak = std::max(peak, Piece(PieceEnum::R1).model->GetTransform().LocalPosition().y);
    }
    ASSERT_EQ(listener.doneMoves.size(), 1u);
    EXPECT_FALSE(board->IsPieceMoving());
    EXPECT_EQ(SoundNames(), std::vector<std::string>{"start"});
    // The sound belongs to the landing, not the take-off: it comes one 0.45 s hop after the start.
    EXPECT_NEAR(sounds[0].time - start, 0.45, 3 * FRAME);
    EXPECT_GT(peak, 0.5f);  // the activation curve, not the short hop's
    ExpectStandsOn(PieceEnum::R1, 0);
    const glm::vec3 effect = effects->ActivateEffect()->GetTransform().Position();
    EXPECT_NEAR(effect.x, board->PositionPoint(0).x, 1e-4f);
    EXPECT_NEAR(effect.y, 0.1f, 1e-6f);
    EXPECT_NEAR(effect.z, board->PositionPoint(0).z, 1e-4f);
    // The dust counter has not advanced, since an activation shows its own effect and uses no
    // cloud.
    EXPECT_EQ(effects->CurrentMoveEffect(), 0);
    EXPECT_FALSE(listener.finished[0]);
}

TEST_F(PieceMovementTest, SixSquaresAreSixShortHopsWithAlternatingRunSounds) {
    Place(PieceEnum::R1, 0);
    RunMove(PieceMovementDto::CreateNormalMove(PieceEnum::R1, 0, 6));
    EXPECT_EQ(SoundNames(),
              (std::vector<std::string>{"run1", "run2", "run1", "run2", "run1", "run2"}));
    // A hop can end only on a frame, so a gap may run over 0.2 s but not fall under it. The upper
    // bound is 0.2 + 2.5 / 60, about 0.242 s.
    for (const double gap : Gaps()) {
        EXPECT_GE(gap, 0.2 - 1e-6);
        EXPECT_LE(gap, 0.2 + 2.5 * FRAME);
    }
    // Two sources take turns.
    EXPECT_NE(sounds[0].owner, sounds[1].owner);
    EXPECT_EQ(sounds[0].owner, sounds[2].owner);
    EXPECT_EQ(sounds[1].owner, sounds[3].owner);
    // The three dust clouds are reused in turn: the last three hops left them on 4, 5, 6.
    ASSERT_EQ(effects->MoveEffects().size(), 3u);
    // Six hops land on 1 to 6, and hop n uses cloud (n - 1) % 3. Clouds 0, 1 and 2 were thus last
    // moved by hops 4, 5 and 6, and the counter is back at 0.
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 at = effects->MoveEffects()[std::size_t(i)]->GetTransform().Position();
        const glm::vec3 square = board->PositionPoint(4 + i);
        EXPECT_NEAR(at.x, square.x, 1e-4f) << i;
        EXPECT_NEAR(at.y, 0.1f, 1e-6f) << i;
        EXPECT_NEAR(at.z, square.z, 1e-4f) << i;
    }
    EXPECT_EQ(effects->CurrentMoveEffect(), 0);
    ExpectStandsOn(PieceEnum::R1, 6);
    EXPECT_NEAR(Piece(PieceEnum::R1).YDegree(), 90.0f, 1e-4f);  // turned toward the edge

    // The next walk starts with the first clip again.
    sounds.clear();
    RunMove(PieceMovementDto::CreateNormalMove(PieceEnum::R1, 6, 7));
    EXPECT_EQ(SoundNames(), std::vector<std::string>{"run1"});
}

TEST_F(PieceMovementTest, FinishMoveWalksToTheDoorThenClimbsTheLadder) {
    Place(PieceEnum::R1, 52);
    // Dice 2 and 4 give six steps from 52: three along the track to the door at 55, then three
    // rungs, 72, 73 and 74.
    const PieceMovementDto move = MoveOf(PieceEnum::R1, TeamEnum::RED, 2, 4);
    ASSERT_TRUE(move.IsFinishMove());
    ASSERT_EQ(move.toPosition, 74);
    std::vector<int> walked;
    board->GoPiece(move);
    while (listener.doneMoves.empty()) {
        StepRecording(1);
        const int at = Piece(PieceEnum::R1).GetMovingPosition();
        // Many frames pass on the way to one cell, so a cell is noted only when it differs from
        // the last one. The list is then the path itself, including the jump from 55 to 72.
        if (walked.empty() || walked.back() != at) {
            walked.push_back(at);
        }
    }
    EXPECT_EQ(walked, (std::vector<int>{53, 54, 55, 72, 73, 74}));
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"run1", "run2", "run1", "finishStep",
                                                      "finishStep", "finishStep"}));
    // Dust only on the track: the three clouds sit on 53, 54 and the door.
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 at = effects->MoveEffects()[std::size_t(i)]->GetTransform().Position();
        EXPECT_NEAR(at.x, board->PositionPoint(53 + i).x, 1e-4f) << i;
        EXPECT_NEAR(at.z, board->PositionPoint(53 + i).z, 1e-4f) << i;
    }
    ExpectStandsOn(PieceEnum::R1, 74);
    EXPECT_FALSE(listener.finished[0]);  // one piece home does not win
}

// A climb within the ladder takes one 0.2 s hop per rung, with the rung sound on each landing, so
// 72 to 74 must sound at about 0.2 s and 0.4 s.
TEST_F(PieceMovementTest, IncreaseFinishOrderOfTwoRungsIsTwoShortHops) {
    Place(PieceEnum::R1, 72);
    const double start = engine::Time::CurrentTime();
    RunMove(PieceMovementDto::CreateIncreaseFinishOrderMove(PieceEnum::R1, 72, 74));
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"finishStep", "finishStep"}));
    EXPECT_NEAR(sounds[0].time - start, 0.2, 2.5 * FRAME);
    EXPECT_NEAR(sounds[1].time - sounds[0].time, 0.2, 2.5 * FRAME);
    ExpectStandsOn(PieceEnum::R1, 74);
}

// The model puts the kicked piece in its yard when the move starts, but its object must wait on
// the square until the kicker lands. The move counts as done only after the flight home as well.
TEST_F(PieceMovementTest, KickedPieceFliesHomeAfterTheKickerLands) {
    Place(PieceEnum::R1, 3);
    Place(PieceEnum::B1, 6);
    const glm::vec3 kickedAt = Piece(PieceEnum::B1).GetTransform().Position();
    const PieceMovementDto move = PieceMovementDto::CreateNormalMove(PieceEnum::R1, 3, 6);
    board->GoPiece(move);
    // Until the kick the kicked piece keeps its old positions.
    double kickTime = -1.0;
    bool turnedInTime = false;
    const int home = Board::HomePositionOfPiece(PieceEnum::B1);
    const glm::vec3 homeFacing = board->DirectionOfPosition(home, TeamEnum::BLUE);
    while (listener.doneMoves.empty()) {
        StepRecording(1);
        PieceBehavior& kicked = Piece(PieceEnum::B1);
        // A negative kickTime means that no kick has been seen. The frame on which the listener
        // first names a kicked piece sets it, and later frames go on to the turning check.
        if (kickTime < 0.0) {
            if (listener.kicked == PieceEnum::UNKNOWN) {
                EXPECT_EQ(kicked.BoardPosition(), 6);
            } else {
                kickTime = engine::Time::CurrentTime();
            }
        } else if (engine::Time::CurrentTime() - kickTime > 0.08 + 0.2 + 2 * FRAME &&
                   !turnedInTime) {
            const float yaw = kicked.YDegree();
            const float target = float(Utils::GetAngleBetweenDirection({1, 0, 0}, homeFacing));
            // The remainder folds the difference into -180 to 180 degrees, so equal headings
            // written differently still match: 270 against -90 differ by 360, which becomes 0.
            turnedInTime = std::abs(std::remainder(yaw - target, 360.0f)) < 1e-3f;
        }
    }
    EXPECT_EQ(listener.kicker, PieceEnum::R1);
    EXPECT_EQ(listener.kicked, PieceEnum::B1);
    EXPECT_LT(glm::distance(listener.kickedPositionAtKick, kickedAt), 1e-4f);
    // Exactly two events in this order show that the end of the move is held back until the kicked
    // piece is home.
    ASSERT_EQ(listener.events.size(), 2u);
    EXPECT_EQ(listener.events[0].name, "kicked");
    EXPECT_EQ(listener.events[1].name, "done");
    EXPECT_TRUE(turnedInTime);

    EXPECT_EQ(SoundNames(),
              (std::vector<std::string>{"run1", "run2", "run1", "kick", "finishStep"}));
    // The kick follows the kicker's landing in the same frame; the flight home takes 0.08 s of
    // pause and one 0.45 s hop.
    EXPECT_NEAR(sounds[3].time, sounds[2].time, 1e-9);
    EXPECT_NEAR(sounds[3].time, kickTime, 1e-9);
    EXPECT_NEAR(sounds[4].time - sounds[3].time, 0.08 + 0.45, 4 * FRAME);
    const glm::vec3 kickEffect = effects->KickEffect()->GetTransform().Position();
    EXPECT_NEAR(kickEffect.x, kickedAt.x, 1e-4f);
    EXPECT_NEAR(kickEffect.y, 0.5f, 1e-6f);
    EXPECT_NEAR(kickEffect.z, kickedAt.z, 1e-4f);

    ExpectStandsOn(PieceEnum::R1, 6);
    ExpectStandsOn(PieceEnum::B1, home);
    EXPECT_EQ(board->GetBoardLogicInfo().PositionOfPiece(PieceEnum::B1), home);
    EXPECT_FALSE(listener.finished[0]);
}

// A game is finished only by a move of the winning team that fills its ladder, cells 74 to 77 for
// red. A full ladder alone is not enough: in the last case red's is full, yet blue's step from 20
// to 22 must report false.
TEST_F(PieceMovementTest, OnlyAWinningFinishFinishesTheGame) {
    struct Case {
        const char* name;
        std::vector<std::pair<PieceEnum, int>> cells;
        PieceMovementDto move;
        bool finished;
    };
    const Case cases[] = {
        {"finish move completing the ladder",
         {{PieceEnum::R1, 77}, {PieceEnum::R2, 76}, {PieceEnum::R3, 75}, {PieceEnum::R4, 53}},
         PieceMovementDto::CreateFinishMove(PieceEnum::R4, 53, 74),
         true},
        {"climb completing the ladder",
         {{PieceEnum::R1, 77}, {PieceEnum::R2, 76}, {PieceEnum::R3, 75}, {PieceEnum::R4, 73}},
         PieceMovementDto::CreateIncreaseFinishOrderMove(PieceEnum::R4, 73, 74),
         true},
        {"climb with a piece still out",
         {{PieceEnum::R1, 77}, {PieceEnum::R2, 76}, {PieceEnum::R3, 72}, {PieceEnum::R4, 10}},
         PieceMovementDto::CreateIncreaseFinishOrderMove(PieceEnum::R3, 72, 73),
         false},
        {"track move of a team that already fills its ladder",
         {{PieceEnum::R1, 77},
          {PieceEnum::R2, 76},
          {PieceEnum::R3, 75},
          {PieceEnum::R4, 74},
          {PieceEnum::B1, 20}},
         PieceMovementDto::CreateNormalMove(PieceEnum::B1, 20, 22),
         false},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh layout, because pieces put on the ladder by the case
        // before would otherwise stay there and could complete it.
        board->SetBoardPositions(
            core::Board(std::vector<TeamEnum>{TeamEnum::RED, TeamEnum::BLUE}).Positions());
        for (const auto& [piece, position] : c.cells) {
            Place(piece, position);
        }
        // Emptied so that index 0 below is the report of this case's move.
        listener.finished.clear();
        listener.doneMoves.clear();
        RunMove(c.move);
        ASSERT_EQ(listener.finished.size(), 1u) << c.name;
        EXPECT_EQ(listener.finished[0], c.finished) << c.name;
        EXPECT_EQ(listener.doneMoves[0], c.move) << c.name;
    }
}

// A search leaves its move on each piece that can go. Once one of them is played, the others are
// stale too, so all four red pieces are checked and not just the one that walked.
TEST_F(PieceMovementTest, NoPieceOfTheMoverKeepsAMoveAfterwards) {
    Place(PieceEnum::R1, 0);
    Place(PieceEnum::R2, 20);
    board->FindAvailableMoves(TeamEnum::RED, 2, 3);
    // One move for each piece on the track; with dice 2 and 3 the two red pieces at home get none.
    ASSERT_EQ(board->GetRecentAvailableMoves().size(), 2u);
    EXPECT_TRUE(Piece(PieceEnum::R1).PieceMovement.has_value());
    EXPECT_TRUE(Piece(PieceEnum::R2).PieceMovement.has_value());
    RunMove(*Piece(PieceEnum::R2).PieceMovement);
    for (const PieceEnum id : core::EnumUtils::TeamPieces(TeamEnum::RED)) {
        EXPECT_FALSE(Piece(id).PieceMovement.has_value()) << int(id);
    }
}

TEST_F(PieceMovementTest, RefusedMoveIsReportedDoneWithoutMovingAnything) {
    // Moves the rules refuse, and moves naming cells off the board, as a broken remote call
    // might send them: the loop waiting for the move must still hear of its end.
    Place(PieceEnum::R2, 3);
    // The cells run from 0 to 95, so 200 and -7 lie far outside and 96 is the first one past the
    // end. The first move asks to send home a piece that is already there.
    const PieceMovementDto moves[] = {
        PieceMovementDto::CreateReturnHomeMove(PieceEnum::R1, 56, 56),
        PieceMovementDto::CreateNormalMove(PieceEnum::R2, 3, 200),
        PieceMovementDto::CreateFinishMove(PieceEnum::R2, 3, -7),
        PieceMovementDto::CreateActivateMove(PieceEnum::R1, 56, 96),
    };
    const std::string before = board->BoardStateString();
    for (const PieceMovementDto& move : moves) {
        SCOPED_TRACE(move.ToString());
        // Assigning a new value clears the records but keeps the object's address, so the board's
        // registered listener stays the same one.
        listener = RecordingListener();
        RunMove(move);
        // The state string covers all cells, so an equal string shows that a refused move changed
        // nothing in the model; the two checks further down show the same for the objects.
        EXPECT_EQ(board->BoardStateString(), before);
        EXPECT_FALSE(listener.finished[0]);
        EXPECT_FALSE(board->IsPieceMoving());
        ExpectStandsOn(PieceEnum::R1, Board::HomePositionOfPiece(PieceEnum::R1));
        ExpectStandsOn(PieceEnum::R2, 3);
    }
}

TEST_F(PieceMovementTest, AMoveStartedWhileARefusedOneIsReportedIsTheRunningMove) {
    // The refused move is reported inside GoPiece; a listener that answers with the next move
    // must find that one remembered as the running move, so that it can be stopped.
    struct ChainingListener : RecordingListener {
        BoardBehavior* board = nullptr;
        std::optional<PieceMovementDto> next;
        void OnPieceMoveDone(const PieceMovementDto& move, bool gameFinished) override {
            RecordingListener::OnPieceMoveDone(move, gameFinished);
            if (next) {
                // Emptied before GoPiece is called, because GoPiece may report a refused move from
                // inside itself. If the value were still set, that nested report would start the
                // same move again.
                const PieceMovementDto chained = *std::exchange(next, std::nullopt);
                board->GoPiece(chained);
            }
        }
    } chaining;
    chaining.board = board;
    chaining.next = PieceMovementDto::CreateNormalMove(PieceEnum::R1, 3, 9);
    Place(PieceEnum::R1, 3);
    board->RegisterBoardListener(&chaining);
    // A return home from 3 to 3 is refused, so its end is reported before this call returns, and
    // the listener has by then started the walk from 3 to 9.
    board->GoPiece(PieceMovementDto::CreateReturnHomeMove(PieceEnum::R1, 3, 3));
    ASSERT_EQ(chaining.doneMoves.size(), 1u);
    EXPECT_TRUE(board->IsPieceMoving());
    StepRecording(10);
    board->StopPieceMovement();
    EXPECT_FALSE(board->IsPieceMoving());
    // 200 frames are over 3 s, while six hops need about 1.2 s. A walk that had escaped the stop
    // would have added a second report by now.
    StepRecording(200);
    EXPECT_EQ(chaining.doneMoves.size(), 1u);
    // The chaining listener is local to this test, so the board is pointed back at the fixture's
    // listener before it goes out of scope.
    board->RegisterBoardListener(&listener);
}

TEST_F(PieceMovementTest, ResetStopsTheMoveAndSendsEveryPieceHomeAtOnce) {
    Place(PieceEnum::R1, 0);
    Place(PieceEnum::B2, 30);
    board->FindAvailableMoves(TeamEnum::RED, 2, 4);
    board->HighlightMoves(TeamEnum::RED);
    board->GoPiece(PieceMovementDto::CreateNormalMove(PieceEnum::R1, 0, 6));
    // Half a second into a walk of about 1.2 s, so the reset meets a move that is really under
    // way.
    StepRecording(30);
    ASSERT_TRUE(board->IsPieceMoving());
    board->ResetBoard();
    EXPECT_FALSE(board->IsPieceMoving());
    EXPECT_FALSE(board->HasModified());
    StepRecording(1);
    EXPECT_EQ(highlight->GetTransform().ChildCount(), 0u);
    // Both pieces still out are in the air together.
    EXPECT_TRUE(Piece(PieceEnum::R1).IsHopping());
    EXPECT_TRUE(Piece(PieceEnum::B2).IsHopping());
    // Both flights overlap, so 40 frames, about 0.67 s, must be enough for the two pieces
    // together.
    StepRecording(40);
    for (const auto& player : players) {
        for (const PieceEnum id : core::EnumUtils::TeamPieces(player->team)) {
            ExpectStandsOn(id, Board::HomePositionOfPiece(id));
            EXPECT_EQ(board->GetBoardLogicInfo().PositionOfPiece(id),
                      Board::HomePositionOfPiece(id));
            EXPECT_FALSE(Piece(id).PieceMovement.has_value());
        }
    }
    // A move cut off by a reset does not report its end, so nothing waiting for it is told that it
    // was played.
    EXPECT_TRUE(listener.doneMoves.empty());
}

// A device catching up gets the next move while the last still walks: the last ends at once,
// the piece it kicks in its yard and the kicker on its square, before the next one walks.
TEST_F(PieceMovementTest, AMoveOvertakingAWalkEndsItAtOnceWithItsKick) {
    Place(PieceEnum::R1, 3);
    Place(PieceEnum::B1, 6);
    Place(PieceEnum::R2, 20);
    board->GoPiece(PieceMovementDto::CreateNormalMove(PieceEnum::R1, 3, 6));
    // Ten frames are about 0.17 s, less than one 0.2 s hop. The kicker is still on its first hop
    // of three and the kick is yet to come.
    StepRecording(10);
    ASSERT_EQ(listener.kicked, PieceEnum::UNKNOWN) << "overtaken before the kick";
    ASSERT_GT(Piece(PieceEnum::R1).model->GetTransform().LocalPosition().y, 0.05f) << "mid-hop";
    board->GoPiece(PieceMovementDto::CreateNormalMove(PieceEnum::R2, 20, 22));
    const int home = Board::HomePositionOfPiece(PieceEnum::B1);
    // No frame is stepped between GoPiece and these checks, so the overtaken move has to be
    // settled inside that call, its kick included.
    ExpectStandsOn(PieceEnum::R1, 6);
    ExpectStandsOn(PieceEnum::B1, home);
    EXPECT_EQ(board->GetBoardLogicInfo().PositionOfPiece(PieceEnum::B1), home);
    while (listener.doneMoves.empty()) {
        StepRecording(1);
    }
    ASSERT_EQ(listener.doneMoves.size(), 1u) << "only the overtaking move reports done";
    ExpectStandsOn(PieceEnum::R2, 22);
    ExpectStandsOn(PieceEnum::R1, 6);
    ExpectStandsOn(PieceEnum::B1, home);
}

// Stopping freezes the object but does not undo the move: the model and the piece's logical cell
// stay at 6 while the object has not arrived. A later move must therefore start from 6, wherever
// the object stands.
TEST_F(PieceMovementTest, StoppedMoveNeverReportsDoneAndKeepsTheModelsMove) {
    Place(PieceEnum::R1, 0);
    board->GoPiece(PieceMovementDto::CreateNormalMove(PieceEnum::R1, 0, 6));
    // 20 frames are about 0.33 s: the first hop has landed and sounded, and the second is in the
    // air.
    StepRecording(20);
    board->StopPieceMovement();
    StepRecording(120);
    EXPECT_TRUE(listener.doneMoves.empty());
    EXPECT_EQ(board->GetBoardLogicInfo().PositionOfPiece(PieceEnum::R1), 6);
    EXPECT_EQ(Piece(PieceEnum::R1).BoardPosition(), 6);
    EXPECT_FALSE(Piece(PieceEnum::R1).IsReachDestination());

    // The stopped walk had played clip 1; the next walk still starts with it.
    ASSERT_EQ(SoundNames().front(), "run1");
    sounds.clear();
    RunMove(PieceMovementDto::CreateNormalMove(PieceEnum::R1, 6, 8));
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.front().clip, "run1");
    ExpectStandsOn(PieceEnum::R1, 8);
}

// A hop without a turn still tilts the model on the way. The tilt has to be taken back fully,
// since a small rest from each hop would add up over a game.
TEST_F(PieceMovementTest, StraightHopWobblesAndRestoresTheModelExactly) {
    Place(PieceEnum::R1, 1);
    PieceBehavior& piece = Piece(PieceEnum::R1);
    const glm::quat before = piece.model->GetTransform().LocalRotation();
    board->GoPiece(PieceMovementDto::CreateNormalMove(PieceEnum::R1, 1, 2));
    float largestTurn = 0.0f;
    while (listener.doneMoves.empty()) {
        StepRecording(1);
        const glm::quat now = piece.model->GetTransform().LocalRotation();
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // used: 1 minus it is 0 for an unturned model and grows with the tilt.
        largestTurn = std::max(largestTurn, 1.0f - std::abs(glm::dot(now, before)));
    }
    EXPECT_EQ(piece.RotateAmount(), 0);
    EXPECT_GT(largestTurn, 1e-5f);
    const glm::quat after = piece.model->GetTransform().LocalRotation();
    EXPECT_NEAR(std::abs(glm::dot(after, before)), 1.0f, 1e-6f);
}

// Removal empties the team's cells and the piece lookup at once; the child objects are counted
// after a step, when four of the eight are left.
TEST_F(PieceMovementTest, RemovingATeamClearsItsCellsAndObjects) {
    Place(PieceEnum::B1, 10);
    board->RemoveTeamPiecesFromBoard(TeamEnum::BLUE);
    for (const PieceEnum id : core::EnumUtils::TeamPieces(TeamEnum::BLUE)) {
        EXPECT_EQ(board->GetPiece(id), nullptr);
        EXPECT_EQ(board->GetBoardLogicInfo().PositionOfPiece(id), Board::UNKNOWN_POSITION);
    }
    driver.Step();
    EXPECT_EQ(board->pieceParent->GetTransform().ChildCount(), 4u);
    EXPECT_NE(board->GetPiece(PieceEnum::R1), nullptr);
}

// Unlike a stopped move, a move whose team leaves still reports its end exactly once, as not
// finished, so a loop waiting for it can go on.
TEST_F(PieceMovementTest, TeamLeavingDuringItsMoveStillEndsTheMove) {
    // With an opponent on the landing square, the model already holds it in its yard, so its
    // object must fly there although the kicker is gone.
    for (const bool withKick : {false, true}) {
        SCOPED_TRACE(withKick ? "landing on an opponent" : "landing on a free square");
        // The scene is built again for each round, because the round before removed the blue
        // pieces.
        Start(MakePlayers({PlayerTypeEnum::LOCAL_PLAYER, PlayerTypeEnum::BOT}));
        listener = RecordingListener();
        Place(PieceEnum::B1, 14);
        if (withKick) {
            Place(PieceEnum::R1, 20);
        }
        board->GoPiece(PieceMovementDto::CreateNormalMove(PieceEnum::B1, 14, 20));
        StepRecording(20);
        board->RemoveTeamPiecesFromBoard(TeamEnum::BLUE);
        // Two seconds cover what is left of the six hops as well as the kicked piece's flight
        // home.
        StepRecording(120);
        ASSERT_EQ(listener.doneMoves.size(), 1u);
        EXPECT_FALSE(listener.finished[0]);
        EXPECT_FALSE(board->IsPieceMoving());
        EXPECT_EQ(board->GetPiece(PieceEnum::B1), nullptr);
        const int redHome = Board::HomePositionOfPiece(PieceEnum::R1);
        EXPECT_EQ(board->GetBoardLogicInfo().PositionOfPiece(PieceEnum::R1), redHome);
        ExpectStandsOn(PieceEnum::R1, redHome);
    }
}

TEST_F(PieceMovementTest, StateStringHoldsEveryCell) {
    Place(PieceEnum::B1, 10);
    const std::string state = board->BoardStateString();
    std::vector<std::string> cells;
    std::size_t from = 0;
    // Semicolons stand between the cells and not after the last one, so 95 of them are found here
    // and the 96th cell is added after the loop.
    for (std::size_t at; (at = state.find(';', from)) != std::string::npos; from = at + 1) {
        cells.push_back(state.substr(from, at - from));
    }
    cells.push_back(state.substr(from));
    ASSERT_EQ(cells.size(), 96u);
    // Cells hold the piece's number, 1 for R1 and 5 for B1, and 0 when empty. B1's yard cell is 0
    // because it moved to 10, and Y1's because yellow does not play.
    EXPECT_EQ(cells[10], "5");
    EXPECT_EQ(cells[std::size_t(Board::HomePositionOfPiece(PieceEnum::R1))], "1");
    EXPECT_EQ(cells[std::size_t(Board::HomePositionOfPiece(PieceEnum::B1))], "0");
    EXPECT_EQ(cells[std::size_t(Board::HomePositionOfPiece(PieceEnum::Y1))], "0");
}

TEST_F(PieceMovementTest, LayoutOperationsAndTheModifiedFlag) {
    EXPECT_FALSE(board->HasModified());
    // The layout is random, so the objects are compared with whatever cells the model now holds.
    board->RandomBoardPositions();
    EXPECT_TRUE(board->HasModified());
    for (const auto& player : players) {
        for (const PieceEnum id : core::EnumUtils::TeamPieces(player->team)) {
            ExpectStandsOn(id, board->GetBoardLogicInfo().PositionOfPiece(id));
        }
    }
    core::Board layout(std::vector<TeamEnum>{TeamEnum::RED, TeamEnum::BLUE});
    layout.ChangePiecePosition(Board::HomePositionOfPiece(PieceEnum::R3), 40);
    board->SetBoardPositions(layout.Positions());
    ExpectStandsOn(PieceEnum::R3, 40);
    ExpectStandsOn(PieceEnum::R1, Board::HomePositionOfPiece(PieceEnum::R1));

    // A layout set before the pieces exist places them on the loaded squares.
    board->InitBoard(players);
    EXPECT_FALSE(board->HasModified());
    // An empty layout is ignored and must not mark the board as modified; only the real one below
    // does.
    board->SetCustomBoardPos(std::nullopt);
    EXPECT_FALSE(board->HasModified());
    board->SetCustomBoardPos(layout.Positions());
    EXPECT_TRUE(board->HasModified());
    board->InitPieces(players);
    ExpectStandsOn(PieceEnum::R3, 40);
}

TEST_F(PieceMovementTest, DeveloperLayouts) {
    board->InitBoardDebug(2);
    for (const auto& player : players) {
        for (const PieceEnum id : core::EnumUtils::TeamPieces(player->team)) {
            ExpectStandsOn(id, board->GetBoardLogicInfo().PositionOfPiece(id));
        }
    }
    const std::string before = board->BoardStateString();
    // An unknown layout number must leave the board as it is.
    board->InitBoardDebug(9);
    EXPECT_EQ(board->BoardStateString(), before);

    // One piece hops straight to any square, the model first.
    const int from = board->GetBoardLogicInfo().PositionOfPiece(PieceEnum::B3);
    board->SetPiecePositionInstantly(PieceEnum::B3, 33);
    EXPECT_EQ(board->GetBoardLogicInfo().PositionOfPiece(PieceEnum::B3), 33);
    EXPECT_EQ(board->GetBoardLogicInfo().CurrentPieceAtPosition(from), 0);
    EXPECT_TRUE(Piece(PieceEnum::B3).IsHopping());
    // The model is right at once, but the object needs its hop, for which 20 frames, about 0.33 s,
    // are allowed. Such a placement is not a move, so no end is reported.
    StepRecording(20);
    ExpectStandsOn(PieceEnum::B3, 33);
    EXPECT_TRUE(listener.doneMoves.empty());
}

TEST_F(PieceMovementTest, TurnMarkerPointsAlongTheTeamsBaseDirection) {
    for (const TeamEnum team : {TeamEnum::RED, TeamEnum::BLUE, TeamEnum::YELLOW, TeamEnum::GREEN}) {
        board->ShowTurnMarker(team);
        const engine::Transform& t = marker->turnMarkerObj->GetTransform();
        EXPECT_LT(glm::distance(t.Position(), board->GetTeamTurnMarkerPoint(team)), 1e-4f);
        // The marker's front is its local z axis. For unit vectors, a dot product above 0.9999
        // means less than one degree off.
        const glm::vec3 forward = t.Rotation() * glm::vec3(0, 0, 1);
        EXPECT_GT(glm::dot(forward, board->BaseDirection(team)), 0.9999f) << int(team);
    }
    // Without a clip the change of turn is silent; with one it sounds.
    auto& markerSource = marker->Object().AddComponent<engine::AudioSource>();
    marker->audioSource = engine::Ref<engine::AudioSource>(&markerSource);
    board->PlaySoundChangeTurn();
    EXPECT_FALSE(markerSource.IsPlaying());
    markerSource.SetClip(Clip("turn"));
    board->PlaySoundChangeTurn();
    EXPECT_TRUE(markerSource.IsPlaying());
}

TEST_F(PieceMovementTest, ShadowKeepsOneOfTwoPoses) {
    PieceShadowBehavior& shadow = *Piece(PieceEnum::R1).shadow;
    const engine::Transform& t = shadow.shadowTrans->GetTransform();
    struct Case {
        glm::vec3 facing;
        bool mirrored;
    };
    // The component of a unit vector along a diagonal, so that the slanted facings have length 1
    // like the straight ones.
    const float h = std::sqrt(0.5f);
    // The eight facings, 45 degrees apart, split into two halves: four use the plain pose and four
    // the mirrored one. The last case is mirrored, and the check after the loop relies on that.
    const Case cases[] = {
        {{1, 0, 0}, false}, {{0, 0, 1}, false}, {{h, 0, h}, false}, {{-h, 0, h}, false},
        {{0, 0, -1}, true}, {{-1, 0, 0}, true}, {{h, 0, -h}, true}, {{-h, 0, -h}, true},
    };
    for (const Case& c : cases) {
        shadow.UpdateForDirection(c.facing);
        EXPECT_FLOAT_EQ(t.LocalScale().z, c.mirrored ? -1.0f : 1.0f) << c.facing.x << c.facing.z;
        const glm::vec3 axis = t.Rotation() * glm::vec3(1, 0, 0);
        const glm::vec3 expected = c.mirrored ? glm::vec3(0, 0, -1) : glm::vec3(1, 0, 0);
        EXPECT_GT(glm::dot(axis, expected), 0.9999f) << c.facing.x << c.facing.z;
    }
    // Any other facing leaves it as it was.
    shadow.UpdateForDirection(Utils::GetRotatedDirection({1, 0, 0}, 10.0f));
    EXPECT_FLOAT_EQ(t.LocalScale().z, -1.0f);
}

}  // namespace
}  // namespace gallop::board::testing
