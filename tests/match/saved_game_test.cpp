/*
 * Checks how a match is saved to the preferences and read back, and which boards count as a saved
 * game at all. A board of 96 cells becomes a text with semicolons between the cells, SaveGame
 * stores it with round, turn and clock, and LoadSavedGame reads it on a later launch over the same
 * data directory. DecodeBoardState is the gate: a text that it refuses is neither reported by
 * HasSavedGameData nor loaded. GameData also comes from assets, where the copy that play writes to
 * must stay apart from the shared one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/board.h"
#include "engine/assets/resources.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/preferences.h"
#include "engine/temp_dir.h"
#include "engine/testing/test_driver.h"
#include "framework/string_utils.h"
#include "match/game_data.h"
#include "match/match_manifest.h"
#include "support/log_capture.h"

namespace gallop::match {
namespace {

using framework::StringUtils;
using framework::testing::LogCapture;

// Four teams in their yards, then a few pieces moved out: red on the track, blue on its
// ladder.
core::Board::PositionArray MidGameBoard() {
    // The index is the cell and the value the piece on it, 0 for none. Piece n starts on cell 55 +
    // n, so 1 to 16 fill the yards from 56 to 71. Piece 1 then goes from 56 to 3, and piece 6,
    // blue's second, from 61 to 80. Each old cell is zeroed, as a piece listed twice makes the
    // board invalid.
    core::Board::PositionArray cells{};
    for (int piece = 1; piece <= 16; ++piece) {
        cells[static_cast<std::size_t>(55 + piece)] = piece;
    }
    cells[56] = 0;
    cells[3] = 1;
    cells[61] = 0;
    cells[80] = 6;
    return cells;
}

std::string Text(const core::Board::PositionArray& cells) {
    return StringUtils::StringFromIntArray(cells);
}

// One device: its preferences in a data directory that outlives each launch.
struct SavedGameTest : ::testing::Test {
    engine::TempDir dir;

    // Each call is a fresh start of the app on the same data directory. Tests that check what was
    // stored end the first device's scope before launching again, so the values have to come from
    // disk.
    std::unique_ptr<engine::TestDriver> Launch() {
        engine::AppConfig config;
        config.dataDirectory = dir.Path() / "data";
        config.assetsRoot = GALLOP_ASSETS_DIR;
        return std::make_unique<engine::TestDriver>(std::move(config));
    }
};

TEST_F(SavedGameTest, SaveThenLoadOnTheNextLaunchGivesTheSameGame) {
    const auto cells = MidGameBoard();
    {
        auto device = Launch();
        // SaveGame takes the round before the turn, while SetData takes the turn before the round.
        // Both are plain numbers, so a swap would compile; the differing 7 and 2 reveal it. The
        // cast cuts 125.9 seconds down to 125.
        GameData::SaveGame(Text(cells), 7, 2, static_cast<std::int64_t>(125.9f));
    }
    auto device = Launch();
    EXPECT_TRUE(GameData::HasSavedGameData());
    GameData loaded;
    loaded.LoadSavedGame();
    ASSERT_TRUE(loaded.BoardState.has_value());
    EXPECT_EQ(GameData::DecodeBoardState(*loaded.BoardState), cells);
    EXPECT_EQ(loaded.CurrentTurn, 2);
    EXPECT_EQ(loaded.RoundNum, 7);
    EXPECT_EQ(loaded.DurationSecs, 125);
}

TEST_F(SavedGameTest, EveryKeyIsLoggedAndANewSaveOverwritesTheOld) {
    auto device = Launch();
    GameData::SaveGame(Text(MidGameBoard()), 3, 1, 40);
    LogCapture capture;
    GameData::SaveGame(Text(MidGameBoard()), 4, 3, -5);
    ASSERT_EQ(capture.lines.size(), 4u);
    EXPECT_EQ(capture.lines[1], "PlayerPrefsUtils - SaveInt: [saveGameCurrentTurn, 3]");
    EXPECT_EQ(capture.lines[2], "PlayerPrefsUtils - SaveInt: [saveRoundNum, 4]");
    EXPECT_EQ(capture.lines[3], "PlayerPrefsUtils - SaveInt: [saveGameCurrentTime, 0]")
        << "a negative clock saves as no time";
    // Opens the file a second time while the device still runs, so the 4 can only be there if
    // SaveGame wrote it out itself and did not leave that to shutdown.
    engine::PreferenceStore onDisk(device->DataDirectory() / engine::PreferenceStore::FILE_NAME);
    EXPECT_EQ(onDisk.GetInt("saveRoundNum"), 4) << "saving flushes";
}

TEST_F(SavedGameTest, DeletingKeepsOnlyTheTimeKeyAndLeavesNoSavedGame) {
    {
        auto device = Launch();
        GameData::SaveGame(Text(MidGameBoard()), 5, 1, 300);
        GameData::DeleteSavedGame();
        EXPECT_FALSE(GameData::HasSavedGameData());
    }
    auto device = Launch();
    EXPECT_FALSE(GameData::HasSavedGameData()) << "the deletion was flushed";
    EXPECT_FALSE(engine::Preferences::HasKey(GameData::PREF_SAVE_BOARD_STATE));
    EXPECT_FALSE(engine::Preferences::HasKey(GameData::PREF_SAVE_CURRENT_TURN));
    EXPECT_FALSE(engine::Preferences::HasKey(GameData::PREF_SAVE_ROUND_NUM));
    // The fallback of -1 tells a missing key from a stored value. As the time key outlives the
    // deletion, its presence must not count as a saved game.
    EXPECT_EQ(engine::Preferences::GetInt(GameData::PREF_SAVE_CURRENT_TIME, -1), 300);
}

TEST_F(SavedGameTest, NoKeysLoadTheDefaults) {
    auto device = Launch();
    EXPECT_FALSE(GameData::HasSavedGameData());
    GameData loaded;
    // Fills every field first, so the defaults checked below must come from loading and not from a
    // new object. A missing save thus wipes what the object held.
    loaded.SetData(Text(MidGameBoard()), 3, 9, 99);
    loaded.LoadSavedGame();
    EXPECT_FALSE(loaded.BoardState.has_value());
    EXPECT_EQ(loaded.CurrentTurn, 0);
    EXPECT_EQ(loaded.RoundNum, 1);
    EXPECT_EQ(loaded.DurationSecs, 0);
}

TEST_F(SavedGameTest, ClearAndSetData) {
    GameData data;
    // SetData takes the text as it is: two cells are no full board, yet they are kept. The check
    // comes when the text is decoded.
    data.SetData("0;1", 2, 3, 4);
    EXPECT_EQ(data.BoardState, "0;1");
    data.Clear();
    EXPECT_FALSE(data.BoardState.has_value());
    EXPECT_EQ(data.CurrentTurn, 0);
    EXPECT_EQ(data.RoundNum, 1);
    EXPECT_EQ(data.DurationSecs, 0);
}

// Stored texts that are not a board: none of them is a saved game or gets installed.
TEST_F(SavedGameTest, MalformedBoardTextsAreNoSavedGame) {
    const std::string good = Text(MidGameBoard());
    const std::string ninetyFiveZeros = [] {
        std::string text = "0";
        for (int i = 1; i < 95; ++i) {
            text += ";0";
        }
        return text;
    }();
    struct Case {
        const char* what;
        std::string text;
    };
    // Each text but the first is the good board with one thing spoiled. That board begins
    // "0;0;0;1", so cutting two characters drops cell 0: "1;" in its place puts piece 1 on cells 0
    // and 3 alike, and 17 is past the last piece. The empty item replaces cell 1, which keeps the
    // count at 96, so only the item itself is wrong.
    const std::vector<Case> cases = {
        {"95 cells", ninetyFiveZeros},
        {"97 cells", good + ";0"},
        {"a word", good.substr(0, good.size() - 1) + "x"},
        {"a duplicate piece", "1;" + good.substr(2)},
        {"17", "17;" + good.substr(2)},
        {"-1", "-1;" + good.substr(2)},
        {"an empty item", "0;;" + good.substr(4)},
        {"a trailing separator", good + ";"},
        {"spaces", " " + good},
        {"a single separator", ";"},
    };
    auto device = Launch();
    // Shows that the base text passes, so a refusal below is due to the spoiling. It is decoded
    // but not saved, which leaves no valid game in this launch to be found by mistake.
    ASSERT_TRUE(GameData::DecodeBoardState(good).has_value());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            LogCapture capture;
            EXPECT_FALSE(GameData::DecodeBoardState(c.text).has_value());
            ASSERT_FALSE(capture.lines.empty());
            EXPECT_EQ(capture.levels.back(), framework::LogUtils::Level::WARNING);
        }
        GameData::SaveGame(c.text, 6, 1, 10);
        EXPECT_FALSE(GameData::HasSavedGameData());
        GameData loaded;
        loaded.LoadSavedGame();
        EXPECT_FALSE(loaded.BoardState.has_value());
    }
}

// Boards of 96 valid cells that no match can reach: each piece stands only on its own yard
// cell, on the track or on its own team's ladder, and a saved game is of a match still running.
TEST_F(SavedGameTest, PlacementsNoMatchReachesAreNoSavedGame) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> moved;  // (from cell, to cell) on the board of the yards
    };
    // The moves run in order and each goes to a cell that is empty by then. A swap therefore parks
    // one piece on track cell 3: 56 to 3, 60 to 56, 3 to 60. Swapping two red pieces is refused
    // too, because a yard cell belongs to one piece and not just to its team.
    const std::vector<Case> cases = {
        {"a red piece on blue's ladder", {{56, 80}}},
        {"a red piece on yellow's ladder", {{57, 84}}},
        {"a red and a blue piece swapped between yards", {{56, 3}, {60, 56}, {3, 60}}},
        {"two red pieces swapped in their yard", {{56, 3}, {57, 56}, {3, 57}}},
        {"a red piece in an empty cell of blue's yard", {{60, 20}, {56, 60}}},
        {"a red piece in blue's yard, blue's on the track", {{60, 20}, {57, 60}}},
        {"a team that has won already", {{56, 74}, {57, 75}, {58, 76}, {59, 77}}},
    };
    auto device = Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        core::Board board;
        for (const auto& [from, to] : c.moved) {
            board.ChangePiecePosition(from, to);
        }
        const std::string text = Text(board.Positions());
        {
            LogCapture capture;
            EXPECT_FALSE(GameData::DecodeBoardState(text).has_value());
            ASSERT_FALSE(capture.lines.empty());
            EXPECT_EQ(capture.levels.back(), framework::LogUtils::Level::WARNING);
        }
        GameData::SaveGame(text, 6, 1, 10);
        EXPECT_FALSE(GameData::HasSavedGameData());
    }
    // What play reaches is kept: every piece of a team on its ladder, three of them on top.
    core::Board board;
    // Red stands on 72, 75, 76 and 77, so it has not won: that takes 74 to 77, as in the last
    // refused case. Blue has pieces on the track at 0 and 13, one on its own ladder at 83 and one
    // still in its yard.
    for (const auto& [from, to] : std::vector<std::pair<int, int>>{
             {56, 72}, {57, 75}, {58, 76}, {59, 77}, {60, 0}, {61, 13}, {62, 83}}) {
        board.ChangePiecePosition(from, to);
    }
    EXPECT_TRUE(GameData::DecodeBoardState(Text(board.Positions())).has_value());
}

TEST_F(SavedGameTest, TheShippedAssetStartsClearedAndCopiesAreWritable) {
    auto device = Launch();
    // Makes the asset known to this app; the loads by name below depend on it.
    MatchManifest::Register(device->GetApp());
    const auto shipped = engine::Resources::Load<GameData>(GameData::ASSET_NAME);
    ASSERT_NE(shipped, nullptr);
    EXPECT_FALSE(shipped->BoardState.has_value());
    EXPECT_EQ(shipped->RoundNum, 1);

    GameData::SaveGame(Text(MidGameBoard()), 8, 3, 61);
    // LoadSavedGame writes into the object it is called on. On the shared asset it would leave the
    // saved match in what later loads by that name get.
    const std::shared_ptr<GameData> copy = GameData::CreateFromAsset();
    copy->LoadSavedGame();
    EXPECT_EQ(copy->RoundNum, 8);
    EXPECT_FALSE(engine::Resources::Load<GameData>(GameData::ASSET_NAME)->BoardState.has_value())
        << "the shared asset stays as shipped";
}

// Uses an asset folder of its own instead of Launch, whose root is the shipped assets. Layout
// leaves out the duration, which then reads as 0.
TEST_F(SavedGameTest, LayoutAssetsAreCheckedWhenRead) {
    engine::TempDir assets;
    assets.Write("Layout.json", R"({"BoardState": ")" + Text(MidGameBoard()) +
                                    R"(", "CurrentTurn": 1, "RoundNum": 4})");
    assets.Write("Broken.json", R"({"BoardState": "1;2;3"})");
    engine::AppConfig config;
    config.assetsRoot = assets.Path();
    engine::TestDriver device(std::move(config));
    for (const char* name : {"Layout", "Broken"}) {
        device.GetApp().Assets().Register<GameData>(name, &GameData::Read, "test");
    }
    const auto layout = engine::Resources::Load<GameData>("Layout");
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(GameData::DecodeBoardState(layout->BoardState.value_or("")), MidGameBoard());
    EXPECT_EQ(layout->CurrentTurn, 1);
    EXPECT_EQ(layout->RoundNum, 4);
    EXPECT_EQ(layout->DurationSecs, 0);
    LogCapture capture;
    // A board of three cells fails the whole asset, so loading gives null. CreateFromAsset still
    // returns an object, one without a board, and its caller can use it without a null check.
    EXPECT_EQ(engine::Resources::Load<GameData>("Broken"), nullptr);
    EXPECT_FALSE(GameData::CreateFromAsset("Broken")->BoardState.has_value());
}

}  // namespace
}  // namespace gallop::match
