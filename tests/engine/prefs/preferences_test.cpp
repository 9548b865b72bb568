/*
 * Checks that preferences survive reopening, killed processes, locks held by another process,
 * damage and a file that cannot be written. Most tests prepare a file, use a PreferenceStore on it
 * directly or through Preferences, and reopen it to see what reached the disk. The central rule is
 * that only a file SQLite finds damaged is moved aside; a locked or unwritable one stays in place
 * while the store runs from memory, and a later Flush writes the pending values back. Error lines
 * are captured through a live App, which must therefore exist before the LogCapture.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/log_capture.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/preferences.h"
#include "engine/temp_dir.h"
#include "support/file_size_limit.h"

namespace gallop::engine {
namespace {

// The temporary directory belongs to the fixture, and GoogleTest builds a new fixture for each
// test, so files do not carry over.
class PreferencesTest : public ::testing::Test {
  protected:
    std::filesystem::path File() const { return dir.Path() / PreferenceStore::FILE_NAME; }

    TempDir dir;
};

TEST_F(PreferencesTest, ValuesRoundTripThroughAFlushAndAReopen) {
    {
        // This store must be gone before the second one opens, so that the values read back come
        // from the file.
        PreferenceStore store(File());
        store.SetInt("appOpenCount", 3);
        store.SetFloat("volume", 0.25f);
        store.SetString("PlayerName", "Zoë \"the\" 'rider'");
        store.SetString("empty", "");
        store.SetInt("gone", 1);
        // Deletes a key whose write is still pending; the reopened store must not show it.
        store.DeleteKey("gone");
        EXPECT_EQ(store.GetInt("appOpenCount"), 3) << "readable before the flush";
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(store.PendingCount(), 0u);
    }
    PreferenceStore store(File());
    EXPECT_EQ(store.GetInt("appOpenCount"), 3);
    EXPECT_FLOAT_EQ(store.GetFloat("volume"), 0.25f);
    EXPECT_EQ(store.GetString("PlayerName"), "Zoë \"the\" 'rider'");
    // Tells a stored empty string apart from a missing key, which GetString alone might not.
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_FALSE(store.InMemoryOnly());
}

TEST_F(PreferencesTest, DefaultsForMissingKeysAndForAnotherType) {
    PreferenceStore store(File());
    store.SetString("name", "x");
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    // A type mismatch acts like a missing key: the string "x" read as an integer gives the
    // default, -1.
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
        // The first flush put "a" and "b" on disk, so they would reappear after reopening if the
        // deletion were not committed along with "c".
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
        // The result is true although the commit is put off until the outer batch ends; both
        // writes still count as pending after the inner one closes.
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
        // Nothing saves explicitly. The scope is destroyed before the app, and the app's shutdown
        // must write the pending value.
        Preferences::SetInt("sound_enabled", 1);
    }
    PreferenceStore store(File());
    EXPECT_EQ(store.GetInt("sound_enabled"), 1);
}

// Waits for the child to report it is ready, then kills it without letting it flush.
void KillWhenReady(pid_t child, int readEnd) {
    char ready = 0;
    // Waits for the child's byte, which it sends after its last write; killing earlier would test
    // nothing.
    ASSERT_EQ(::read(readEnd, &ready, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child must have died from the signal, not left through an exit path.
    EXPECT_TRUE(WIFSIGNALED(status));
}

TEST_F(PreferencesTest, KilledProcessLosesOnlyUnflushedWrites) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    // The fork comes before the parent opens its store, since a SQLite connection must not be
    // carried into a child process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PreferenceStore store(File());
        store.SetInt("flushed", 1);
        store.SetString("name", "kept");
        store.Flush();
        store.SetInt("unflushed", 2);
        // Overwrites a committed value without flushing, so after the kill "name" must still read
        // "kept".
        store.SetString("name", "lost");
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
            // Runs until killed, each pass committing its three writes with one flush.
            for (int i = 1;; ++i) {
                store.SetInt("left", i);
                // The length can be worked out from "left": pass 20 stores 20 characters and pass
                // 5003 stores 3.
                store.SetString("payload", std::string(static_cast<std::size_t>(i % 5000), 'x'));
                store.SetInt("right", i);
                store.Flush();
                // By now 20 passes are committed, which gives the lower bound checked after the
                // kill.
                if (i == 20) {
                    const char ready = 'r';
                    (void)!::write(pipeEnds[1], &ready, 1);
                }
            }
        }
        // The pause after this byte grows by 2 milliseconds a round, from 2 to 6, to vary where
        // the kill lands.
        char ready = 0;
        ASSERT_EQ(::read(pipeEnds[0], &ready, 1), 1);
        ::usleep(static_cast<useconds_t>(2000 * (round + 1)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        PreferenceStore store(File());
        // A store that could not be opened cleanly would run from memory, and the checks below
        // would say nothing about the file.
        ASSERT_FALSE(store.InMemoryOnly());
        EXPECT_GE(store.GetInt("left"), 20);
        EXPECT_EQ(store.GetInt("left"), store.GetInt("right"));
        EXPECT_EQ(store.GetString("payload").size(),
                  static_cast<std::size_t>(store.GetInt("left") % 5000));
    }
}

TEST_F(PreferencesTest, CorruptStoreIsReportedOnceKeptAsideAndReplaced) {
    dir.Write(PreferenceStore::FILE_NAME, std::string(4096, '\x5a'));
    AppConfig config;
    config.dataDirectory = dir.Path();
    App app(std::move(config));
    AppScope scope(app);
    LogCapture errors(app, LogLevel::ERROR);
    EXPECT_EQ(Preferences::GetInt("appOpenCount", 0), 0);
    Preferences::SetInt("appOpenCount", 1);
    EXPECT_TRUE(Preferences::Save());
    // Reads once more after the save to show that the damage is reported a single time, not on
    // each access.
    Preferences::GetInt("appOpenCount");
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("unreadable"), std::string::npos);
    int asideCount = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        if (entry.path().filename().string().starts_with("preferences.db.corrupt-")) {
            ++asideCount;
            // The file set aside has the full length of the garbage, so its content was not cut
            // off.
            EXPECT_EQ(std::filesystem::file_size(entry.path()), 4096u);
        }
    }
    EXPECT_EQ(asideCount, 1);
    PreferenceStore reopened(File());
    EXPECT_EQ(reopened.GetInt("appOpenCount"), 1);
}

// Preference-store files beside the store: what was moved aside.
std::vector<std::filesystem::path> KeptAside(const std::filesystem::path& directory) {
    // Directory order is unspecified, so callers rely only on the count, or on the entry when
    // there is exactly one.
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (entry.path().filename().string().starts_with("preferences.db.corrupt-")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// A player's store as an earlier run left it.
void WritePlayerStore(const std::filesystem::path& file) {
    PreferenceStore store(file);
    store.SetString("PlayerName", "Zoe");
    store.SetInt("appOpenCount", 41);
    store.SetInt("statsOfflineWin", 7);
    // An ASSERT in a helper returns from the helper only; the calling test carries on with its
    // failure recorded.
    ASSERT_TRUE(store.Flush());
}

// Another process holding an exclusive lock on the store: from the constructor until
// `hold` has passed, or until Release when no hold is given.
class LockHolder {
  public:
    // Returns once the child reports that it holds the lock, so the test can open the store
    // straight away and be sure to meet it. The lock lives in a forked process with its own SQLite
    // connection, opened after the fork because connections must not cross one.
    LockHolder(const std::filesystem::path& file, std::chrono::milliseconds hold) {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) {
            ADD_FAILURE() << "pipe";
            return;
        }
        child = ::fork();
        if (child == 0) {
            sqlite3* db = nullptr;
            if (sqlite3_open(file.string().c_str(), &db) != SQLITE_OK ||
                sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
                ::_exit(2);
            }
            const char byte = 'r';
            (void)!::write(ready[1], &byte, 1);
            // A positive hold ends by itself: 2500 milliseconds become 2,500,000 microseconds of
            // sleep. With zero the child blocks on the release pipe until Release writes a byte.
            if (hold.count() > 0) {
                ::usleep(static_cast<useconds_t>(hold.count() * 1000));
            } else {
                char ignored = 0;
                (void)!::read(release[0], &ignored, 1);
            }
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            ::_exit(0);
        }
        char byte = 0;
        EXPECT_EQ(::read(ready[0], &byte, 1), 1) << "the lock holder took its lock";
        ::close(ready[0]);
        ::close(ready[1]);
    }
    explicit LockHolder(const std::filesystem::path& file)
        : LockHolder(file, std::chrono::milliseconds(0)) {}
    // Copies are barred because two owners would wait for the same child and close the same
    // descriptors twice.
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    ~LockHolder() { Release(); }

    void Release() {
        // Covers a constructor that gave up, a failed fork and a second call, such as the
        // destructor's after an explicit Release.
        if (child <= 0) {
            return;
        }
        // A child with a timed hold does not read this byte, so the wait below lasts until its
        // sleep is over.
        const char byte = 'x';
        (void)!::write(release[1], &byte, 1);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Exit code 0 is reached only after the lock was taken and rolled back; failing to take it
        // exits with 2.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        child = -1;
        ::close(release[0]);
        ::close(release[1]);
    }

  private:
    pid_t child = -1;
    int release[2] = {-1, -1};
};

TEST_F(PreferencesTest, AStoreLockedForAWhileIsWaitedForAndKeepsEverything) {
    WritePlayerStore(File());
    // The lock outlasts the opening of the store, so the default wait must be longer than 2.5
    // seconds for the values to be found.
    const LockHolder lock(File(), std::chrono::milliseconds(2500));
    AppConfig config;
    config.dataDirectory = dir.Path();
    App app(std::move(config));
    AppScope scope(app);
    LogCapture errors(app, LogLevel::ERROR);
    EXPECT_EQ(Preferences::GetString("PlayerName"), "Zoe");
    EXPECT_EQ(Preferences::GetInt("appOpenCount"), 41);
    EXPECT_EQ(Preferences::GetInt("statsOfflineWin"), 7);
    EXPECT_FALSE(Preferences::Store().InMemoryOnly());
    EXPECT_TRUE(KeptAside(dir.Path()).empty());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

TEST_F(PreferencesTest, AStoreThatStaysLockedRunsFromMemoryAndIsWrittenBackLater) {
    WritePlayerStore(File());
    App app;
    AppScope scope(app);
    LogCapture errors(app, LogLevel::ERROR);
    LockHolder lock(File());
    {
        // A wait of 100 milliseconds makes the store give up quickly, as this lock stays until
        // Release.
        PreferenceStore store(File(), std::chrono::milliseconds(100));
        EXPECT_EQ(store.GetString("PlayerName", "Player"), "Player") << "nothing readable yet";
        EXPECT_TRUE(store.InMemoryOnly());
        store.SetInt("sound_enabled", 0);
        // Conflicts on purpose with the 7 already on disk, to settle later which value wins.
        store.SetInt("statsOfflineWin", 8);
        EXPECT_FALSE(store.Flush()) << "still locked";
        EXPECT_EQ(store.GetInt("sound_enabled", 1), 0);
        // The failed open and the failed flush together produce one line, carrying SQLite's own
        // text for a busy database.
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_NE(errors.lines[0].find("database is locked"), std::string::npos) << errors.lines[0];
        EXPECT_TRUE(KeptAside(dir.Path()).empty()) << "a locked store is not damaged";

        lock.Release();
        // This Flush has to reach the file again and merge both sides: "PlayerName" comes from
        // disk, while this run's 8 replaces the stored 7.
        EXPECT_TRUE(store.Flush()) << "written back once the lock is gone";
        EXPECT_FALSE(store.InMemoryOnly());
        EXPECT_EQ(store.PendingCount(), 0u);
        EXPECT_EQ(store.GetString("PlayerName"), "Zoe") << "the stored values are read then";
        EXPECT_EQ(store.GetInt("statsOfflineWin"), 8) << "a write of this run wins";
    }
    PreferenceStore reopened(File());
    EXPECT_EQ(reopened.GetString("PlayerName"), "Zoe");
    // Untouched by this run, so 41 shows that writing back did not replace the whole store.
    EXPECT_EQ(reopened.GetInt("appOpenCount"), 41);
    EXPECT_EQ(reopened.GetInt("statsOfflineWin"), 8);
    EXPECT_EQ(reopened.GetInt("sound_enabled", 1), 0);
    EXPECT_TRUE(KeptAside(dir.Path()).empty());
}

// Overwrites one page of a store with garbage, leaving its header intact.
void DamagePage(const std::filesystem::path& file, std::size_t page) {
    std::fstream data(file, std::ios::in | std::ios::out | std::ios::binary);
    // Pages count from 0 here and are taken as 4096 bytes. Page 2 is written from byte 8200 up to
    // 12288, and its first 8 bytes stay. Opening for both reading and writing keeps the rest of
    // the file from being truncated.
    data.seekp(static_cast<std::streamoff>(page * 4096 + 8));
    data << std::string(4096 - 8, '\x5a');
}

TEST_F(PreferencesTest, OnlyAStoreSqliteFindsDamagedIsMovedAsideWithItsCauseLogged) {
    // "cause" is text the log line must contain; null means the file is accepted silently and
    // nothing is moved aside.
    struct Case {
        const char* what;
        void (*damage)(const std::filesystem::path& file);
        const char* cause;
    };
    const Case cases[] = {
        {"not a database",
         [](const std::filesystem::path& file) {
             std::ofstream(file, std::ios::binary) << std::string(4096, '\x5a');
         },
         "file is not a database"},
        {"a damaged page",
         [](const std::filesystem::path& file) {
             PreferenceStore store(file);
             // 200 values of 100 characters take at least 20,000 bytes, so the file reaches well
             // past the page damaged next.
             for (int i = 0; i < 200; ++i) {
                 store.SetString("key" + std::to_string(i), std::string(100, 'v'));
             }
             ASSERT_TRUE(store.Flush());
             // SQLite numbers pages from 1, so index 2 here is the "page 3" expected in the log.
             DamagePage(file, 2);
         },
         "page 3"},
        {"an empty file, as a full disk leaves it",
         [](const std::filesystem::path& file) { std::ofstream(file, std::ios::binary).flush(); },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A directory for each case keeps one case's moved file out of the next one's count.
        TempDir data;
        const std::filesystem::path file = data.Path() / PreferenceStore::FILE_NAME;
        c.damage(file);
        // Taken before the store opens, because opening puts a new file at this path.
        const auto size = std::filesystem::file_size(file);
        App app;
        AppScope scope(app);
        LogCapture errors(app, LogLevel::ERROR);
        PreferenceStore store(file);
        EXPECT_FALSE(store.InMemoryOnly()) << "replaced by an empty store";
        // SQLite treats a zero-length file as a valid empty database, so there is nothing to
        // report or keep.
        if (c.cause == nullptr) {
            EXPECT_TRUE(errors.lines.empty());
            EXPECT_TRUE(KeptAside(data.Path()).empty());
            continue;
        }
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_NE(errors.lines[0].find(c.cause), std::string::npos) << errors.lines[0];
        // "not an error" is SQLite's text for success; finding it would mean the real cause was
        // lost before it was logged.
        EXPECT_EQ(errors.lines[0].find("not an error"), std::string::npos) << errors.lines[0];
        const auto aside = KeptAside(data.Path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(std::filesystem::file_size(aside[0]), size);
    }
}

TEST_F(PreferencesTest, AStoreThatCannotBeWrittenIsNeverMovedAsideAndIsWrittenWhenItCan) {
    App app;
    AppScope scope(app);
    LogCapture errors(app, LogLevel::ERROR);
    // Held by pointer so that the limit can be lifted in the middle of the second launch.
    auto full = std::make_unique<testing::FileSizeLimit>(0);
    for (int launch = 1; launch <= 2; ++launch) {
        PreferenceStore store(File(), std::chrono::milliseconds(100));
        // On the second launch this is 0 again, since the first launch's value lived only in
        // memory.
        EXPECT_EQ(store.GetInt("appOpenCount"), 0);
        EXPECT_TRUE(store.InMemoryOnly());
        store.SetInt("appOpenCount", launch);
        EXPECT_FALSE(store.Flush());
        if (launch == 2) {
            full.reset();  // space is freed during the second run
            // The same store object recovers: its pending 2 is written without reopening by the
            // test.
            EXPECT_TRUE(store.Flush());
            EXPECT_FALSE(store.InMemoryOnly());
        }
    }
    // Opening and flushing both fail in a launch yet log once between them, and the successful
    // retry adds nothing.
    ASSERT_EQ(errors.lines.size(), 2u) << "one line a launch";
    for (const std::string& line : errors.lines) {
        EXPECT_EQ(line.find("not an error"), std::string::npos) << line;
        EXPECT_NE(line.find("disk I/O error"), std::string::npos) << line;
    }
    EXPECT_TRUE(KeptAside(dir.Path()).empty()) << "nothing is damaged";
    PreferenceStore reopened(File());
    // Only the second launch got a write through, hence 2.
    EXPECT_EQ(reopened.GetInt("appOpenCount"), 2);
}

TEST_F(PreferencesTest, UnusableLocationFallsBackToMemory) {
    // A regular file where the data directory should be: nothing can be created there.
    dir.Write("blocked", "not a directory");
    PreferenceStore store(dir.Path() / "blocked" / PreferenceStore::FILE_NAME);
    store.SetInt("a", 5);
    EXPECT_TRUE(store.InMemoryOnly());
    EXPECT_EQ(store.GetInt("a"), 5);
    // The value can be read back from memory, but the false result says it was not stored.
    EXPECT_FALSE(store.Flush());
}

}  // namespace
}  // namespace gallop::engine
