/*
 * Keeps preferences in a map that answers reads and queues changes in a second map until they are
 * written to SQLite. The first access runs EnsureOpen, which calls Attach; Attach uses OpenFile to
 * check and read the file, and merges the rows under whatever this run has already changed. Flush
 * and the destructor both end in Commit, which replays the queue in one transaction and empties it
 * only after that succeeds. While memoryOnly is set, Commit is also the place where the file is
 * tried again, provided retryFile allows it.
 */
#include "engine/prefs/preference_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <system_error>

#include "engine/base/log.h"

namespace gallop::engine::inline prefs {

namespace {

constexpr const char* LOG_TAG = "PreferenceStore";
constexpr int KIND_INT = 0;
constexpr int KIND_FLOAT = 1;
constexpr int KIND_TEXT = 2;

// A prepared statement that finalizes itself.
class Statement {
  public:
    // A failed prepare leaves the statement null, which callers test through operator bool; the
    // reason can still be read from the connection. Finalizing a null statement does nothing, so
    // the destructor needs no check.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            statement = nullptr;
        }
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(statement); }
    sqlite3_stmt* Get() const { return statement; }
    explicit operator bool() const { return statement != nullptr; }

  private:
    sqlite3_stmt* statement = nullptr;
};

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string Message(sqlite3* db) {
    return db != nullptr ? sqlite3_errmsg(db) : "cannot open";
}

// SQLite's words for a failure and its (extended) code, e.g. "database is locked, SQLite
// error 5". The connection's message describes its last call; the code's own text is the
// fallback when there is no connection.
std::string Cause(sqlite3* db, int code) {
    std::string words = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    // "not an error" is SQLite's text for success: the connection's last call went well although
    // the code being reported is a failure, so the code's own text says more.
    if (words.empty() || words == "not an error") {
        words = sqlite3_errstr(code);
    }
    return words + ", SQLite error " + std::to_string(code);
}

}  // namespace

// An empty variable counts as unset; otherwise an empty XDG_DATA_HOME would give the relative path
// "gallop" instead of moving on to HOME.
std::filesystem::path PreferenceStore::DefaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "gallop";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "gallop";
    }
    return std::filesystem::path("gallop-data");
}

PreferenceStore::PreferenceStore(std::filesystem::path file, std::chrono::milliseconds busyTimeout)
    : file(std::move(file)), busyTimeout(busyTimeout) {}

// A store that was never used has opened false and does not touch the file here. The wait is the
// smaller of the two timeouts: 5000 ms from the default becomes 2000 ms, while a store built with
// 100 ms keeps 100 ms.
PreferenceStore::~PreferenceStore() {
    if (opened && (!pending.empty() || clearAll)) {
        // The last chance to write back: worth a wait for a busy store.
        Commit(std::min(busyTimeout, WRITE_BUSY_TIMEOUT));
    }
    Close();
}

void PreferenceStore::Close() {
    if (db != nullptr) {
        // The v2 close accepts statements that are not yet finalized and frees the connection once
        // the last of them is. OpenFile relies on this, as it closes while its check or select
        // statement is still in scope.
        sqlite3_close_v2(db);
        db = nullptr;
    }
}

PreferenceStore::OpenResult PreferenceStore::Fail(int code) {
    OpenResult result;
    // The low byte of an extended code is its primary code, so every variant of busy takes the
    // same branch: 517 & 0xff is 5, SQLITE_BUSY.
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            result.status = OpenStatus::BUSY;
            break;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            result.status = OpenStatus::DAMAGED;
            break;
        default:
            result.status = OpenStatus::UNUSABLE;
    }
    // The message belongs to the connection, so it must be copied before Close. Close is also
    // needed after a failed open, since SQLite usually hands back a connection even then.
    result.cause = Cause(db, code);
    Close();
    return result;
}

PreferenceStore::OpenResult PreferenceStore::OpenFile(std::chrono::milliseconds timeout,
                                                      Values& loaded) {
    Close();
    std::error_code ignored;
    // An error here is ignored because a missing directory makes the open below fail, and that
    // failure is reported with its cause. A bare file name has an empty parent path and also
    // passes through here.
    std::filesystem::create_directories(file.parent_path(), ignored);
    const int opening = sqlite3_open_v2(file.string().c_str(), &db,
                                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opening != SQLITE_OK) {
        return Fail(opening);
    }
    // From here on step and exec return extended codes, which go into the log as they are; Fail
    // masks them to choose the status.
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, static_cast<int>(timeout.count()));
    {
        // The first statement to read the file: a store another process holds locked fails
        // here as busy, a file that is not a database as such, and damaged pages give rows
        // other than "ok". Only the last two are damage.
        Statement check(db, "PRAGMA integrity_check(3)");
        if (!check) {
            return Fail(sqlite3_extended_errcode(db));
        }
        std::string verdict;
        int status = SQLITE_ROW;
        while ((status = sqlite3_step(check.Get())) == SQLITE_ROW) {
            const auto* row = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
            verdict += (verdict.empty() ? "" : "; ") + std::string(row != nullptr ? row : "");
        }
        // One log line: the verdict's rows may hold line breaks of their own.
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        if (status != SQLITE_DONE) {
            return Fail(status);
        }
        if (verdict != "ok") {
            Close();
            return {OpenStatus::DAMAGED, "integrity check: " + verdict};
        }
    }
    const int creating =
        sqlite3_exec(db,
                     "CREATE TABLE IF NOT EXISTS preferences ("
                     "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
                     nullptr, nullptr, nullptr);
    if (creating != SQLITE_OK) {
        return Fail(creating);
    }
    Statement select(db, "SELECT key, kind, value FROM preferences");
    if (!select) {
        return Fail(sqlite3_extended_errcode(db));
    }
    // Attach passes the same map to a second OpenFile after moving a damaged file aside, so rows
    // from a read that broke off must not carry over into the new store.
    loaded.clear();
    int status = SQLITE_ROW;
    while ((status = sqlite3_step(select.Get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.Get(), 0));
        if (key == nullptr) {
            continue;
        }
        // The kind column decides how the value is read back, and must match what Commit writes.
        // Any kind other than int or float is read as text.
        switch (sqlite3_column_int(select.Get(), 1)) {
            case KIND_INT:
                loaded[key] = sqlite3_column_int(select.Get(), 2);
                break;
            case KIND_FLOAT:
                loaded[key] = static_cast<float>(sqlite3_column_double(select.Get(), 2));
                break;
            default: {
                const auto* text =
                    reinterpret_cast<const char*>(sqlite3_column_text(select.Get(), 2));
                loaded[key] = std::string(text != nullptr ? text : "");
            }
        }
    }
    if (status != SQLITE_DONE) {
        return Fail(status);
    }
    // Flushes run during play: they wait for a busy store only briefly.
    sqlite3_busy_timeout(db, static_cast<int>(std::min(busyTimeout, WRITE_BUSY_TIMEOUT).count()));
    return {};
}

// Returns the new path, or an empty string with the reason in error. The suffix is appended to the
// whole file name, so the renamed file stays in the same directory. OpenFile has closed the
// connection by the time this runs.
std::string PreferenceStore::MoveAside(std::string& error) {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    std::filesystem::path aside = file;
    aside += ".corrupt-" + std::to_string(stamp);
    std::error_code renaming;
    std::filesystem::rename(file, aside, renaming);
    if (renaming) {
        error = renaming.message();
        return {};
    }
    return aside.string();
}

// Returns true once the file is open and its values are merged; on false, retryFile tells Commit
// whether another try is worthwhile. The report flag silences only the busy and unusable cases, so
// repeated flushes do not log the same problem again; damage is logged regardless.
bool PreferenceStore::Attach(std::chrono::milliseconds timeout, bool report) {
    Values loaded;
    OpenResult result = OpenFile(timeout, loaded);
    const std::string name = "preference store " + file.string();
    if (result.status == OpenStatus::DAMAGED) {
        std::string error;
        const std::string aside = MoveAside(error);
        if (aside.empty()) {
            // Trying again would find the same damage: this run stays in memory.
            retryFile = false;
            Log::Error(LOG_TAG, name + " is unreadable (" + result.cause +
                                    ") and could not be moved aside: " + error +
                                    "; preferences are kept in memory for this run");
            return false;
        }
        const OpenResult fresh = OpenFile(timeout, loaded);
        if (fresh.status != OpenStatus::OPENED) {
            // The damaged file is already out of the way, so a later try can create the new store
            // under the original name.
            retryFile = true;
            Log::Error(LOG_TAG, name + " is unreadable (" + result.cause + "); kept as " + aside +
                                    "; a new store cannot be made (" + fresh.cause +
                                    "); preferences are kept in memory until it can");
            return false;
        }
        Log::Error(LOG_TAG, name + " is unreadable (" + result.cause + "); kept as " + aside +
                                "; starting empty");
    } else if (result.status != OpenStatus::OPENED) {
        // Nothing is wrong with the file itself: leave it for a later try.
        retryFile = true;
        if (report) {
            const std::string problem = result.status == OpenStatus::BUSY
                                            ? " is busy (" + result.cause + ") after waiting " +
                                                  std::to_string(timeout.count()) + " ms"
                                            : " cannot be used (" + result.cause + ")";
            Log::Error(LOG_TAG, name + problem +
                                    "; preferences are kept in memory and written back when it "
                                    "can be used");
        }
        return false;
    } else if (memoryOnly) {
        Log::Info(LOG_TAG, name + " can be used again; writing back the pending changes (" +
                               std::to_string(PendingCount()) + ")");
    }
    // This run's writes and deletions win over what the file holds; after DeleteAll nothing
    // of it is kept.
    if (!clearAll) {
        for (auto& [key, value] : loaded) {
            // A pending deletion counts as well as a pending write. If the file holds volume 5 and
            // this run has set 7, the 7 stays; if this run deleted volume, the stored 5 does not
            // come back.
            if (pending.find(key) == pending.end()) {
                values.try_emplace(key, std::move(value));
            }
        }
    }
    memoryOnly = false;
    retryFile = false;
    return true;
}

void PreferenceStore::EnsureOpen() {
    if (opened) {
        return;
    }
    // Set before the attempt and left set when it fails, so reads do not wait for the busy timeout
    // again. Later attempts come only from Commit.
    opened = true;
    memoryOnly = !Attach(busyTimeout, true);
}

bool PreferenceStore::InMemoryOnly() {
    EnsureOpen();
    return memoryOnly;
}

bool PreferenceStore::HasKey(std::string_view key) {
    EnsureOpen();
    return values.find(key) != values.end();
}

std::optional<PreferenceStore::Value> PreferenceStore::Get(std::string_view key) {
    EnsureOpen();
    const auto found = values.find(key);
    if (found == values.end()) {
        return std::nullopt;
    }
    return found->second;
}

int PreferenceStore::GetInt(std::string_view key, int fallback) {
    EnsureOpen();
    const auto found = values.find(key);
    if (found == values.end()) {
        return fallback;
    }
    const int* value = std::get_if<int>(&found->second);
    return value != nullptr ? *value : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) {
    EnsureOpen();
    const auto found = values.find(key);
    if (found == values.end()) {
        return fallback;
    }
    // Types are not converted: a key stored as the int 3 gives the fallback here, not 3.0. GetInt
    // and GetString treat other types the same way.
    const float* value = std::get_if<float>(&found->second);
    return value != nullptr ? *value : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) {
    EnsureOpen();
    const auto found = values.find(key);
    if (found == values.end()) {
        return std::string(fallback);
    }
    const std::string* value = std::get_if<std::string>(&found->second);
    return value != nullptr ? *value : std::string(fallback);
}

void PreferenceStore::Set(std::string_view key, Value value) {
    EnsureOpen();
    // This line copies and the next one moves, so their order matters. Setting a key again
    // replaces its pending entry, and a commit writes only the latest value.
    values[std::string(key)] = value;
    pending[std::string(key)] = std::move(value);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void PreferenceStore::DeleteKey(std::string_view key) {
    EnsureOpen();
    values.erase(std::string(key));
    // The deletion is queued even when the key is not in values, because a file that could not be
    // read yet may still hold it.
    pending[std::string(key)] = std::nullopt;
}

// Earlier pending changes are dropped because clearAll covers them by emptying the whole table.
// Writes made afterwards queue up as usual: DeleteAll followed by one SetInt gives a PendingCount
// of 2.
void PreferenceStore::DeleteAll() {
    EnsureOpen();
    values.clear();
    pending.clear();
    clearAll = true;
}

PreferenceStore::Batch::Batch(PreferenceStore& store) : store(store) {
    ++store.batchDepth;
}

PreferenceStore::Batch::~Batch() {
    // Only the end of the outermost batch reaches zero. If no Flush was asked for in the meantime,
    // nothing is committed and the writes stay pending. The depth is already zero when Flush runs,
    // so it commits instead of deferring again.
    if (--store.batchDepth == 0 && store.flushOwed) {
        store.flushOwed = false;
        store.Flush();
    }
}

bool PreferenceStore::Flush() {
    if (batchDepth > 0) {
        flushOwed = true;
        // True here means the flush was deferred, not that the writes are on disk.
        return true;
    }
    // During play a store that is still busy is not waited for: the next flush tries again.
    return Commit(std::chrono::milliseconds(0));
}

bool PreferenceStore::Commit(std::chrono::milliseconds reopenWait) {
    EnsureOpen();
    // From memory the writes stay pending until the file can be used again.
    if (memoryOnly && (!retryFile || !Attach(reopenWait, false))) {
        return false;
    }
    if (pending.empty() && !clearAll) {
        return true;
    }
    // IMMEDIATE takes the write lock at once, so a store locked by another process fails here,
    // before any change is made, instead of partway through.
    if (!Exec(db, "BEGIN IMMEDIATE")) {
        Log::Error(LOG_TAG, "flush failed to begin: " + Message(db));
        return false;
    }
    // The table is emptied before the pending entries are replayed, so writes made after DeleteAll
    // survive it.
    bool ok = !clearAll || Exec(db, "DELETE FROM preferences");
    {
        // Both statements are prepared once and reused for every key. The block finalizes them
        // before the transaction is committed or rolled back.
        Statement upsert(db,
                         "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?, ?, ?)");
        Statement remove(db, "DELETE FROM preferences WHERE key = ?");
        ok = ok && upsert && remove;
        for (const auto& [key, change] : pending) {
            if (!ok) {
                break;
            }
            sqlite3_stmt* s = change ? upsert.Get() : remove.Get();
            // A statement that has been stepped must be reset before it accepts new bindings.
            sqlite3_reset(s);
            sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (change) {
                if (const int* i = std::get_if<int>(&*change)) {
                    sqlite3_bind_int(s, 2, KIND_INT);
                    sqlite3_bind_int64(s, 3, *i);
                } else if (const float* f = std::get_if<float>(&*change)) {
                    sqlite3_bind_int(s, 2, KIND_FLOAT);
                    // Widening a float to double is exact, so the cast back in OpenFile returns
                    // the same float.
                    sqlite3_bind_double(s, 3, static_cast<double>(*f));
                } else {
                    const std::string& text = std::get<std::string>(*change);
                    sqlite3_bind_int(s, 2, KIND_TEXT);
                    sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()),
                                      SQLITE_TRANSIENT);
                }
            }
            // Neither statement returns rows, so SQLITE_DONE is the only success. The first
            // failure stops the loop and leads to the rollback.
            ok = sqlite3_step(s) == SQLITE_DONE;
        }
    }
    if (!ok || !Exec(db, "COMMIT")) {
        // The message is read before ROLLBACK, which would replace it. The rollback also ends the
        // transaction, so that the next flush can begin a new one.
        Log::Error(LOG_TAG, "flush failed: " + Message(db) + "; writes stay pending");
        Exec(db, "ROLLBACK");
        return false;
    }
    // The queue is emptied only after COMMIT has succeeded; each earlier failure leaves it whole
    // for the next try.
    pending.clear();
    clearAll = false;
    return true;
}

}  // namespace gallop::engine::prefs
