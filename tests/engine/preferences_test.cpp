/*
 * Exercises the preference store on real files, from a plain round trip to a process killed in
 * mid-write. Most tests write through one PreferenceStore, then open another on the same path, so
 * the values read back come from disk. Writes stay pending until a Flush, the end of the outermost
 * batch or a clean shutdown commits them. Tests that go through Preferences first need an App
 * whose dataDirectory is the temporary directory, and an AppScope on it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/app.h"
#include "engine/app_scope.h"
#include "engine/preference_store.h"
#include "engine/preferences.h"
#include "log_capture.h"
#include "temp_dir.h"

namespace gallop::engine {
namespace {

// GoogleTest builds a new fixture for each test, so no test sees a store left by another.
class PreferencesTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return dir.Path() / PreferenceStore::FILE_NAME; }

    TempDir dir;
};

TEST_F(PreferencesTest, ValuesRoundTripThroughAFlushAndAReopen) {
    {
        // The inner block destroys this store before the second one opens the same file.
        PreferenceStore store(File());
        store.SetInt("appOpenCount", 3);
        store.SetFloat("volume", 0.25f);
        store.SetString("PlayerName", "Zoë \"the\" 'rider'");
        store.SetString("empty", "");
        store.SetInt("gone", 1);
        // The key is set and deleted before any flush, so the deletion must cancel a write that is
        // still pending.
        store.DeleteKey("gone");
        EXPECT_EQ(store.GetInt("appOpenCount"), 3) << "readable before the flush";
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(store.PendingCount(), 0u);
    }
    PreferenceStore store(File());
    EXPECT_EQ(store.GetInt("appOpenCount"), 3);
    EXPECT_FLOAT_EQ(store.GetFloat("volume"), 0.25f);
    EXPECT_EQ(store.GetString("PlayerName"), "Zoë \"the\" 'rider'");
    // An empty string is a stored value, distinct from a missing key.
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_FALSE(store.InMemoryOnly());
}

TEST_F(PreferencesTest, DefaultsForMissingKeysAndForAnotherType) {
    PreferenceStore store(File());
    store.SetString("name", "x");
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    // "name" holds a string here, so a read as another type gives the caller's default instead of
    // converting.
    EXPECT_EQ(store.GetInt("name", -1), -1);
    EXPECT_FLOAT_EQ(store.GetFloat("name", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    store.SetInt("name", 4);  // a key may change type
    EXPECT_EQ(store.GetInt("name"), 4);
}

TEST_F(PreferencesTest, DeleteAllThenWritesCommitTogether) {
    {
        PreferenceStore store(File());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.Flush();
        // "a" and "b" are already on disk, so the deletion itself must be committed, and "c", set
        // after it, must outlive it.
        store.DeleteAll();
        store.SetInt("c", 3);
        store.Flush();
    }
    PreferenceStore store(File());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("c"), 3);
}

TEST_F(PreferencesTest, FlushesInsideABatchCommitOnceAtItsEnd) {
    PreferenceStore store(File());
    {
        const PreferenceStore::Batch outer(store);
        store.SetInt("turn", 2);
        // Inside a batch Flush reports success but commits nothing yet: "turn" is still among the
        // two pending writes counted below.
        EXPECT_TRUE(store.Flush());
        {
            const PreferenceStore::Batch inner(store);
            store.SetInt("round", 5);
            store.Flush();
        }
        EXPECT_EQ(store.PendingCount(), 2u) << "the inner batch's end is not the outermost";
    }
    EXPECT_EQ(store.PendingCount(), 0u);
    PreferenceStore reopened(File());
    EXPECT_EQ(reopened.GetInt("turn"), 2);
    EXPECT_EQ(reopened.GetInt("round"), 5);
}

TEST_F(PreferencesTest, CleanShutdownCommitsPendingWrites) {
    {
        AppConfig config;
        config.dataDirectory = dir.Path();
        App app(std::move(config));
        AppScope scope(app);
        // No Save follows. Leaving the block destroys the scope first and then the app, and that
        // shutdown has to commit the value.
        Preferences::SetInt("sound_enabled", 1);
    }
    PreferenceStore store(File());
    EXPECT_EQ(store.GetInt("sound_enabled"), 1);
}

// Waits for the child to report it is ready, then kills it without letting it flush.
void KillWhenReady(pid_t child, int readEnd) {
    char ready = 0;
    // Blocks until the child has done its writes, so the kill cannot come too early.
    ASSERT_EQ(::read(readEnd, &ready, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Confirms that the signal ended the child; a normal exit could have run cleanup that flushes.
    EXPECT_TRUE(WIFSIGNALED(status));
}

TEST_F(PreferencesTest, KilledProcessLosesOnlyUnflushedWrites) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PreferenceStore store(File());
        store.SetInt("flushed", 1);
        store.SetString("name", "kept");
        store.Flush();
        // "name" is written on both sides of the flush, so the reopened store must show the older
        // committed value "kept", not just lack a new key.
        store.SetInt("unflushed", 2);
        store.SetString("name", "lost");
        // Sent only after the unflushed writes exist. The child then pauses inside the store's
        // scope, so the store's destructor does not run before the kill.
        const char ready = 'r';
        (void)!::write(pipeEnds[1], &ready, 1);
        ::pause();
        ::_exit(0);
    }
    KillWhenReady(child, pipeEnds[0]);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    PreferenceStore store(File());
    EXPECT_EQ(store.GetInt("flushed"), 1);
    EXPECT_EQ(store.GetString("name"), "kept");
    EXPECT_FALSE(store.HasKey("unflushed"));
    EXPECT_FALSE(store.InMemoryOnly());
}

TEST_F(PreferencesTest, KillDuringFlushesNeverLeavesAHalfWrittenStore) {
    // The child commits pairs of equal values as fast as it can; wherever the kill lands,
    // the store must open cleanly and hold a matching pair.
    for (int round = 0; round < 3; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PreferenceStore store(File());
            // The loop has no exit; only SIGKILL ends the child.
            for (int i = 1;; ++i) {
                store.SetInt("left", i);
                // The payload length follows the counter, so it can be checked against "left": 20
                // gives 20 characters, 5003 gives 3.
                store.SetString("payload", std::string(static_cast<std::size_t>(i % 5000), 'x'));
                store.SetInt("right", i);
                store.Flush();
                // Twenty commits are finished before the parent is told, which is why "left" must
                // be at least 20 later on.
                if (i == 20) {
                    const char ready = 'r';
                    (void)!::write(pipeEnds[1], &ready, 1);
                }
            }
        }
        // After the byte arrives the parent waits 2, 4 or 6 milliseconds depending on the round,
        // so the kills land at different points in the child's work.
        char ready = 0;
        ASSERT_EQ(::read(pipeEnds[0], &ready, 1), 1);
        ::usleep(static_cast<useconds_t>(2000 * (round + 1)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        PreferenceStore store(File());
        ASSERT_FALSE(store.InMemoryOnly());
        EXPECT_GE(store.GetInt("left"), 20);
        // The three writes of one pass share a flush, so a torn commit would show as unequal
        // numbers or a payload of the wrong length.
        EXPECT_EQ(store.GetInt("left"), store.GetInt("right"));
        EXPECT_EQ(store.GetString("payload").size(),
                  static_cast<std::size_t>(store.GetInt("left") % 5000));
    }
}

TEST_F(PreferencesTest, CorruptStoreIsReportedOnceKeptAsideAndReplaced) {
    // 4096 bytes of one repeated character stand where the store file should be.
    dir.Write(PreferenceStore::FILE_NAME, std::string(4096, '\x5a'));
    AppConfig config;
    config.dataDirectory = dir.Path();
    App app(std::move(config));
    AppScope scope(app);
    LogCapture errors(app, LogLevel::ERROR);
    EXPECT_EQ(Preferences::GetInt("appOpenCount", 0), 0);
    Preferences::SetInt("appOpenCount", 1);
    EXPECT_TRUE(Preferences::Save());
    // Another read after the save must not log again; the single line expected below covers every
    // call so far.
    Preferences::GetInt("appOpenCount");
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("unreadable"), std::string::npos);
    int asideCount = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        if (entry.path().filename().string().starts_with("preferences.db.corrupt-")) {
            ++asideCount;
            // The size matches the garbage written above, so the damaged file was kept whole
            // rather than emptied.
            EXPECT_EQ(std::filesystem::file_size(entry.path()), 4096u);
        }
    }
    EXPECT_EQ(asideCount, 1);
    PreferenceStore reopened(File());
    EXPECT_EQ(reopened.GetInt("appOpenCount"), 1);
}

TEST_F(PreferencesTest, UnusableLocationFallsBackToMemory) {
    // A regular file where the data directory should be: nothing can be created there.
    dir.Write("blocked", "not a directory");
    PreferenceStore store(dir.Path() / "blocked" / PreferenceStore::FILE_NAME);
    store.SetInt("a", 5);
    EXPECT_TRUE(store.InMemoryOnly());
    EXPECT_EQ(store.GetInt("a"), 5);
    // Reads work from memory, but Flush still returns false so that the caller can tell nothing
    // reached the disk.
    EXPECT_FALSE(store.Flush());
}

}  // namespace
}  // namespace gallop::engine
