/*
 * Keeps typed preferences in memory and saves them to an SQLite file. The first access opens the
 * file and loads the table into values, which answers reads from then on. Set and DeleteKey change
 * values at once and note the latest change for each key in pending, while DeleteAll raises
 * clearAll; Flush applies both in one transaction. A file that cannot be opened or read is moved
 * aside and replaced, and if that fails too the store works from memory alone.
 */
#include "engine/preference_store.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <system_error>

#include "engine/log.h"

namespace gallop::engine {

namespace {

constexpr const char* LOG_TAG = "PreferenceStore";
// These numbers are stored in the kind column, so changing one would make existing rows load as
// another type.
constexpr int KIND_INT = 0;
constexpr int KIND_FLOAT = 1;
constexpr int KIND_TEXT = 2;

// A prepared statement that finalizes itself.
class Statement {
public:
    // A failed prepare leaves the statement null, which callers test through operator bool;
    // finalizing null does nothing.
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

std::string Message(sqlite3* db) { return db != nullptr ? sqlite3_errmsg(db) : "cannot open"; }

}  // namespace

// An empty variable counts as unset. XDG_DATA_HOME=/data gives /data/gallop; otherwise
// HOME=/home/u gives /home/u/.local/share/gallop. The last resort is relative to the working
// directory.
std::filesystem::path PreferenceStore::DefaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "gallop";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "gallop";
    }
    return std::filesystem::path("gallop-data");
}

PreferenceStore::PreferenceStore(std::filesystem::path file) : file(std::move(file)) {}

// A store that was never accessed has nothing to save, so destroying it does not create a file.
PreferenceStore::~PreferenceStore() {
    if (opened && !pending.empty()) {
        Flush();
    } else if (opened && clearAll) {
        Flush();
    }
    Close();
}

void PreferenceStore::Close() {
    if (db != nullptr) {
        sqlite3_close_v2(db);
        db = nullptr;
    }
}

// On failure db may still hold a handle: EnsureOpen reads the error message from it before calling
// Close.
bool PreferenceStore::OpenFile() {
    std::error_code error;
    // The error is not checked here, because a directory that is really missing makes the open
    // below fail.
    std::filesystem::create_directories(file.parent_path(), error);
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        return false;
    }
    // Waits up to 2000 ms for another connection's lock before giving up.
    sqlite3_busy_timeout(db, 2000);
    // quick_check fails on a file that is not a database or whose pages are damaged.
    Statement check(db, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.Get()) != SQLITE_ROW) {
        return false;
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
    if (verdict == nullptr || std::string_view(verdict) != "ok") {
        return false;
    }
    return Exec(db,
                "CREATE TABLE IF NOT EXISTS preferences ("
                "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)") &&
           LoadAll();
}

bool PreferenceStore::LoadAll() {
    Statement select(db, "SELECT key, kind, value FROM preferences");
    if (!select) {
        return false;
    }
    values.clear();
    int status = SQLITE_ROW;
    while ((status = sqlite3_step(select.Get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.Get(), 0));
        if (key == nullptr) {
            continue;
        }
        switch (sqlite3_column_int(select.Get(), 1)) {
            case KIND_INT: values[key] = sqlite3_column_int(select.Get(), 2); break;
            case KIND_FLOAT:
                values[key] = static_cast<float>(sqlite3_column_double(select.Get(), 2));
                break;
            // Text, and any kind not known here, is read as a string; a NULL value becomes an
            // empty one.
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.Get(), 2));
                values[key] = std::string(text != nullptr ? text : "");
            }
        }
    }
    // The loop also ends on a read error, and a partly loaded table must count as a failure.
    return status == SQLITE_DONE;
}

void PreferenceStore::EnsureOpen() {
    if (opened) {
        return;
    }
    // Set before the attempt, so opening is tried once per store and a failure is not repeated on
    // each access.
    opened = true;
    if (OpenFile()) {
        return;
    }
    // Whatever happens below is reported in exactly one line.
    const std::string reason = Message(db);
    Close();
    values.clear();
    std::error_code error;
    std::string outcome;
    if (std::filesystem::exists(file, error)) {
        const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
        std::filesystem::path aside = file;
        // Appends to the whole file name: prefs.db at clock second 1000 becomes
        // prefs.db.corrupt-1000.
        aside += ".corrupt-" + std::to_string(stamp);
        std::filesystem::rename(file, aside, error);
        // The second attempt runs only if the old file was moved away, and then creates a new one.
        if (!error && OpenFile()) {
            Log::Error(LOG_TAG, "preference store " + file.string() + " is unreadable (" + reason +
                                    "); kept as " + aside.string() + "; starting empty");
            return;
        }
        // Drops whatever a failed second attempt left behind, so memory-only mode starts with no
        // handle and no values.
        Close();
        values.clear();
        outcome = "preference store " + file.string() + " is unreadable (" + reason + ") and " +
                  (error ? "could not be moved aside: " + error.message() : "cannot be replaced");
    } else {
        outcome = "cannot create preference store " + file.string() + " (" + reason + ")";
    }
    memoryOnly = true;
    Log::Error(LOG_TAG, outcome + "; preferences are kept in memory for this run");
}

bool PreferenceStore::InMemoryOnly() {
    // The answer is known only after opening has been tried.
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
    // Types are not converted: after SetFloat("x", 1), GetInt("x", 7) returns 7.
    const int* value = std::get_if<int>(&found->second);
    return value != nullptr ? *value : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) {
    EnsureOpen();
    const auto found = values.find(key);
    if (found == values.end()) {
        return fallback;
    }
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
    // This line copies the value because the next one moves from it.
    values[std::string(key)] = value;
    pending[std::string(key)] = std::move(value);
}

void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void PreferenceStore::DeleteKey(std::string_view key) {
    EnsureOpen();
    values.erase(std::string(key));
    // An empty optional marks a deletion and replaces any unsaved write to the same key. It is
    // recorded even if the key was absent.
    pending[std::string(key)] = std::nullopt;
}

void PreferenceStore::DeleteAll() {
    EnsureOpen();
    values.clear();
    // Earlier changes are moot once the table is emptied. Set a, DeleteAll, Set b leaves only b
    // pending, so the next Flush deletes all rows and then inserts b.
    pending.clear();
    clearAll = true;
}

// Batches may nest, and each must end before its store does, since it holds a reference.
PreferenceStore::Batch::Batch(PreferenceStore& store) : store(store) { ++store.batchDepth; }

PreferenceStore::Batch::~Batch() {
    // Only the outermost batch writes, and only if Flush was called meanwhile. With two nested,
    // depth goes from 2 to 1 without a write, then to 0 with one.
    if (--store.batchDepth == 0 && store.flushOwed) {
        store.flushOwed = false;
        store.Flush();
    }
}

bool PreferenceStore::Flush() {
    // Inside a batch, true means only that the request was noted; the outcome of the later write
    // is not returned to this caller.
    if (batchDepth > 0) {
        flushOwed = true;
        return true;
    }
    EnsureOpen();
    // In memory-only mode pending is dropped, as it could never be written, and the result is
    // false. With a working file and no changes it is true.
    if (memoryOnly || (pending.empty() && !clearAll)) {
        pending.clear();
        clearAll = false;
        return !memoryOnly;
    }
    // IMMEDIATE takes the write lock now, so a competing writer is noticed before any change is
    // made.
    if (!Exec(db, "BEGIN IMMEDIATE")) {
        Log::Error(LOG_TAG, "flush failed to begin: " + Message(db));
        return false;
    }
    // Must run before the upserts, or it would delete the rows they add.
    bool ok = !clearAll || Exec(db, "DELETE FROM preferences");
    {
        // Both statements are finalized at the end of this block, before COMMIT or ROLLBACK.
        Statement upsert(db, "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?, ?, ?)");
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
                    sqlite3_bind_double(s, 3, static_cast<double>(*f));
                } else {
                    const std::string& text = std::get<std::string>(*change);
                    sqlite3_bind_int(s, 2, KIND_TEXT);
                    sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()),
                                      SQLITE_TRANSIENT);
                }
            }
            ok = sqlite3_step(s) == SQLITE_DONE;
        }
    }
    // After a failed step COMMIT is skipped, and the rollback below also undoes the changes that
    // succeeded.
    if (!ok || !Exec(db, "COMMIT")) {
        // The message is read before ROLLBACK, which would replace it.
        Log::Error(LOG_TAG, "flush failed: " + Message(db) + "; writes stay pending");
        Exec(db, "ROLLBACK");
        return false;
    }
    // Cleared only after the commit, so a failed flush can be retried with the same changes.
    pending.clear();
    clearAll = false;
    return true;
}

}  // namespace gallop::engine
