#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;

namespace gallop::engine::inline prefs {

// Int, float and text preferences in a SQLite file. Reads come from memory; writes stay
// pending in memory until Flush commits them all in one transaction, so a crash loses at most
// the unflushed writes and never leaves a half-written store. The file is opened on first use.
//
// Opening waits up to the busy timeout for a store another process has locked. Only a store
// SQLite finds damaged (not a database, or failing its integrity check) is moved aside as
// "<name>.corrupt-<time>" and replaced by an empty one. A store that stays busy, or that
// cannot be used for any other reason (a full disk, no permission), is left where it is: the
// store runs from memory, starting empty, and each Flush tries the file again without waiting
// (the final one at destruction waits briefly); the first that succeeds reads the stored
// values (this run's writes win) and writes the pending ones back.
// Each of these is reported once in the log with SQLite's own words for the cause.
class PreferenceStore {
  public:
    static constexpr const char* FILE_NAME = "preferences.db";

    using Value = std::variant<int, float, std::string>;

    // $XDG_DATA_HOME/gallop, else $HOME/.local/share/gallop, else ./gallop-data.
    static std::filesystem::path DefaultDataDirectory();

    // How long opening waits for a store another process has locked.
    static constexpr std::chrono::milliseconds DEFAULT_BUSY_TIMEOUT{5000};
    // How long a flush waits for a busy store: short, as it runs during play.
    static constexpr std::chrono::milliseconds WRITE_BUSY_TIMEOUT{2000};

    explicit PreferenceStore(std::filesystem::path file,
                             std::chrono::milliseconds busyTimeout = DEFAULT_BUSY_TIMEOUT);
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    // Commits pending writes: a clean shutdown keeps everything.
    ~PreferenceStore();

    bool HasKey(std::string_view key);
    // The stored value, or the fallback when absent or stored with another type.
    int GetInt(std::string_view key, int fallback = 0);
    float GetFloat(std::string_view key, float fallback = 0.0f);
    std::string GetString(std::string_view key, std::string_view fallback = {});
    std::optional<Value> Get(std::string_view key);

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits the pending writes in one transaction; false (and logged) when it failed, in
    // which case the writes stay pending. Inside a Batch the commit waits for its end. While
    // the store runs from memory, it first tries the file again (without waiting for a busy
    // one); false while it still cannot be used.
    bool Flush();

    // Holds every Flush until the outermost batch ends, then commits once, so writes that
    // belong together (the keys of a saved game) land in one transaction even when each
    // write is followed by a flush.
    class Batch {
      public:
        explicit Batch(PreferenceStore& store);
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        ~Batch();

      private:
        PreferenceStore& store;
    };
    std::size_t PendingCount() const { return pending.size() + (clearAll ? 1 : 0); }

    const std::filesystem::path& File() const { return file; }
    // True while the store runs from memory because the file could not be used.
    bool InMemoryOnly();

  private:
    // Transparent hashing: lookups by string_view allocate nothing.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Values = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
    enum class OpenStatus { OPENED, BUSY, DAMAGED, UNUSABLE };
    struct OpenResult {
        OpenStatus status = OpenStatus::OPENED;
        std::string cause;  // SQLite's words, with its error code
    };

    void EnsureOpen();
    // Opens the file, checks it and reads it into `loaded`; on failure the file is closed.
    OpenResult OpenFile(std::chrono::milliseconds timeout, Values& loaded);
    OpenResult Fail(int code);
    // One try to use the file: opened and read, or moved aside when damaged and replaced.
    // Logs the outcome when `report`.
    bool Attach(std::chrono::milliseconds timeout, bool report);
    std::string MoveAside(std::string& error);
    // Flush, after trying the file again for up to `reopenWait` while running from memory.
    bool Commit(std::chrono::milliseconds reopenWait);
    void Close();
    void Set(std::string_view key, Value value);

    std::filesystem::path file;
    std::chrono::milliseconds busyTimeout;
    sqlite3* db = nullptr;
    bool opened = false;
    bool memoryOnly = false;
    // Whether a flush tries the file again while running from memory.
    bool retryFile = false;
    bool clearAll = false;
    int batchDepth = 0;
    bool flushOwed = false;
    Values values;
    // Key → new value, or nullopt for a deletion; ordered so commits are deterministic.
    std::map<std::string, std::optional<Value>, std::less<>> pending;
};

}  // namespace gallop::engine::prefs
