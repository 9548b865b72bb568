/*
 * Builds a complete board scene for tests and records what happens in it. The fixture's
 * constructor registers the assets and wires the board to its model, highlights, effects, turn
 * marker, sounds and piece templates. A test then calls Start to seat players and create pieces,
 * may shift pieces with Place, and lets time pass with RunMove or StepRecording. Board events
 * collect in the listener and started sounds in a list, both stamped with the same game clock, so
 * their order and spacing can be compared.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/board_behavior.h"
#include "board/board_manifest.h"
#include "board/board_position_highlight.h"
#include "board/board_visual_effects.h"
#include "board/tarn_audio_data.h"
#include "board/turn_marker.h"
#include "content/board_model.h"
#include "content/board_props.h"
#include "content/content_manifest.h"
#include "content/piece_model.h"
#include "core/enum_utils.h"
#include "engine/app/app.h"
#include "engine/app/time.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/test_driver.h"
#include "match/game_player.h"
#include "support/log_capture.h"
#include "support/quiet_log.h"

namespace gallop::board::testing {

// Points the app at the assets in the source tree, through a path macro that the build must
// define. It is inline because several test sources include this header.
inline engine::AppConfig BoardAppConfig() {
    engine::AppConfig config;
    config.assetsRoot = std::filesystem::path(GALLOP_SOURCE_DIR) / "assets";
    return config;
}

// Listener that keeps every board event with the game time it arrived at.
class RecordingListener : public BoardBehavior::IBoardListener {
  public:
    struct Event {
        std::string name;
        double time;
    };

    void OnAvailableMovesFound(const core::MoveList& availableMoves) override {
        // Only the latest list is kept, while movesFound counts the calls, so a test can tell a
        // repeated search from a single one.
        moves = availableMoves;
        ++movesFound;
        events.push_back({"found", engine::Time::CurrentTime()});
    }
    void OnPieceKicked(PieceBehavior& kickPiece, PieceBehavior& kickedPiece) override {
        kicker = kickPiece.PieceId;
        kicked = kickedPiece.PieceId;
        // Copied during the callback, because the kicked piece's transform can change once it is
        // sent away.
        kickedPositionAtKick = kickedPiece.GetTransform().Position();
        events.push_back({"kicked", engine::Time::CurrentTime()});
    }
    void OnPieceMoveDone(const core::PieceMovementDto& pieceMovement, bool gameFinished) override {
        // doneMoves and finished grow together, so the same index in both refers to the same move.
        doneMoves.push_back(pieceMovement);
        finished.push_back(gameFinished);
        events.push_back({"done", engine::Time::CurrentTime()});
    }

    core::MoveList moves;
    int movesFound = 0;
    core::PieceEnum kicker = core::PieceEnum::UNKNOWN;
    core::PieceEnum kicked = core::PieceEnum::UNKNOWN;
    glm::vec3 kickedPositionAtKick{0.0f};
    std::vector<core::PieceMovementDto> doneMoves;
    std::vector<bool> finished;
    std::vector<Event> events;
};

// A board scene as the game scene wires it, on the real board model and piece templates, with
// short distinct clips so that every sound can be told apart and never overlaps the next hop.
class BoardSceneTest : public ::testing::Test {
  protected:
    struct Sound {
        std::string clip;
        std::uint64_t owner;
        double time;
    };

    BoardSceneTest() : driver(BoardAppConfig()) {
        content::ContentManifest::Register(driver.GetApp());
        BoardManifest::Register(driver.GetApp());

        root = &engine::SceneObject::Create("Board");
        board = &root->AddComponent<BoardBehavior>();
        board->boardModelObj = content::BoardModel::Build(root).GetRef();
        board->pieceParent = engine::SceneObject::Create("Pieces", root).GetRef();

        // Highlights, effects and the turn marker are created without the board root as parent, so
        // they are not turned along with it. The model and the pieces are its children.
        auto& highlightObj = engine::SceneObject::Create("Highlights");
        highlight = &highlightObj.AddComponent<BoardPositionHighlight>();
        highlight->moveHighlightTemplate = content::BoardProps::HIGHLIGHT_MOVE;
        highlight->kickHighlightTemplate = content::BoardProps::HIGHLIGHT_KICK;
        board->boardPositionHighlight = engine::Ref<BoardPositionHighlight>(highlight);

        auto& effectsObj = engine::SceneObject::Create("Effects");
        effects = &effectsObj.AddComponent<BoardVisualEffects>();
        effects->activateEffectTemplate = content::BoardProps::ACTIVATE_EFFECT;
        effects->moveEffectTemplate = content::BoardProps::MOVE_EFFECT;
        effects->kickEffectTemplate = content::BoardProps::KICK_EFFECT;
        board->boardVisualEffects = engine::Ref<BoardVisualEffects>(effects);

        auto& markerObj = engine::SceneObject::Create("TurnMarker");
        marker = &markerObj.AddComponent<TurnMarker>();
        marker->turnMarkerObj =
            engine::Resources::Instantiate(content::BoardProps::TURN_MARKER, &markerObj)->GetRef();
        board->turnMarker = engine::Ref<TurnMarker>(marker);

        source1 = &root->AddComponent<engine::AudioSource>();
        source2 = &root->AddComponent<engine::AudioSource>();
        board->AudioSource1 = engine::Ref<engine::AudioSource>(source1);
        board->AudioSource2 = engine::Ref<engine::AudioSource>(source2);
        // Only the five sounds set here are filled in; the other fields of the table keep their
        // defaults. Each clip has its own name, which is how a recorded sound is recognised.
        auto audio = std::make_shared<TarnAudioData>();
        audio->audioHorseRun1 = Clip("run1");
        audio->audioHorseRun2 = Clip("run2");
        audio->audioHorseStart = Clip("start");
        audio->audioHorseKick = Clip("kick");
        audio->audioHorseFinishStep = Clip("finishStep");
        board->AudioData = audio;

        for (const core::TeamEnum team : {core::TeamEnum::RED, core::TeamEnum::BLUE,
                                          core::TeamEnum::YELLOW, core::TeamEnum::GREEN}) {
            // The slot comes from IndexOfTeam, not from the enum's value, which is one higher than
            // the seat number in MakePlayers.
            board->pieceTemplates[static_cast<std::size_t>(core::EnumUtils::IndexOfTeam(team))] =
                content::PieceModel::TemplatePath(team);
        }
        board->RegisterBoardListener(&listener);
    }

    static std::shared_ptr<const engine::AudioClip> Clip(const std::string& name) {
        // 0.05 s of silence: short enough to end before the next hop lands.
        return std::make_shared<engine::AudioClip>(name, std::vector<float>(2205, 0.0f), 44100);
    }

    using Players = std::vector<std::shared_ptr<match::GamePlayer>>;
    // The seat number decides the team: seat 0 gets team value 1, seat 1 gets 2, and so on. An
    // empty seat becomes a null entry but still uses up its number, so {NOT_JOINED, BOT} gives
    // null and then a bot on team 2. The list may be shorter than four, but must not be longer
    // than there are teams.
    static Players MakePlayers(const std::vector<match::PlayerTypeEnum>& types) {
        Players players;
        int seat = 0;
        for (const match::PlayerTypeEnum type : types) {
            if (type == match::PlayerTypeEnum::NOT_JOINED) {
                players.push_back(nullptr);
            } else {
                players.push_back(std::make_shared<match::GamePlayer>(
                    seat, static_cast<core::TeamEnum>(seat + 1), type));
            }
            ++seat;
        }
        return players;
    }

    // Sets up the pieces of the players; custom cells, when given, before the pieces.
    void Start(const Players& seats, const core::Board::PositionArray* cells = nullptr) {
        // Kept in the fixture so that a test can call InitPieces again with the same seats.
        players = seats;
        board->InitBoard(players);
        if (cells != nullptr) {
            board->SetCustomBoardPos(*cells);
        }
        board->InitPieces(players);
        driver.Step();
    }

    // Puts a piece on a cell of the model and every piece object on its cell.
    void Place(core::PieceEnum piece, int position) {
        // A reference, so the writes below change the board's own cells and not a copy.
        auto& cells = board->GetBoardLogicInfo().Positions();
        const int from = board->GetBoardLogicInfo().PositionOfPiece(piece);
        // A piece that stands nowhere has a negative position and no old cell to empty. Emptying
        // comes before writing, so the piece never holds two cells, and placing it where it
        // already stands still works.
        if (from >= 0) {
            cells[static_cast<std::size_t>(from)] = 0;
        }
        cells[static_cast<std::size_t>(position)] = core::ToInt(piece);
        board->ArrangePiecesByBoardArray();
    }

    // Steps frame by frame, noting every sound that starts.
    void StepRecording(int frames) {
        for (int i = 0; i < frames; ++i) {
            driver.Step();
            for (const auto& voice : driver.GetApp().Audio().Snapshot()) {
                // A voice stays in the snapshot for as long as it plays, so the highest id seen so
                // far keeps it from being noted twice. This needs ids that grow with each new
                // voice, and a snapshot that lists them in that order.
                if (voice.id > lastVoice) {
                    lastVoice = voice.id;
                    sounds.push_back(
                        {voice.clip->Name(), voice.owner, engine::Time::CurrentTime()});
                }
            }
        }
    }

    // Steps until the listener has heard of the move's end.
    void RunMove(const core::PieceMovementDto& move, int frameBudget = 1200) {
        // Counted before GoPiece, so an end reported during that call is noticed too. The loop
        // stops after frameBudget frames, so a move that never ends fails the test instead of
        // hanging it.
        const std::size_t before = listener.doneMoves.size();
        board->GoPiece(move);
        for (int i = 0; i < frameBudget && listener.doneMoves.size() == before; ++i) {
            StepRecording(1);
        }
        // A failed ASSERT returns from this helper only; the calling test goes on unless it checks
        // for the failure.
        ASSERT_GT(listener.doneMoves.size(), before) << "the move never ended";
    }

    std::vector<std::string> SoundNames() const {
        std::vector<std::string> names;
        for (const Sound& sound : sounds) {
            names.push_back(sound.clip);
        }
        return names;
    }

    // For pieces of joined seats only. ASSERT_NE needs a function that returns void, so the check
    // here is an EXPECT.
    PieceBehavior& Piece(core::PieceEnum id) {
        PieceBehavior* piece = board->GetPiece(id);
        EXPECT_NE(piece, nullptr);
        return *piece;
    }

    // Declared before the driver, so it is built earlier and destroyed later, and covers the app's
    // whole life.
    framework::testing::QuietLog quiet;
    engine::TestDriver driver;
    // These pointers are borrowed from the scene built in the constructor; the fixture never
    // deletes them.
    engine::SceneObject* root = nullptr;
    BoardBehavior* board = nullptr;
    BoardPositionHighlight* highlight = nullptr;
    BoardVisualEffects* effects = nullptr;
    TurnMarker* marker = nullptr;
    engine::AudioSource* source1 = nullptr;
    engine::AudioSource* source2 = nullptr;
    RecordingListener listener;
    Players players;
    std::vector<Sound> sounds;
    std::uint64_t lastVoice = 0;
};

}  // namespace gallop::board::testing
