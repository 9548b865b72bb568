#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;

namespace gallop::engine {

// Int, float and text preferences in a SQLite file. Reads come from memory; writes stay
// pending in memory until Flush commits them all in one transaction, so a crash loses at most
// the unflushed writes and never leaves a half-written store. The file is opened on first use.
// A store that cannot be read (corrupt, not a database) is reported once in the log, moved
// aside as "<name>.corrupt-<time>" and replaced by an empty one; if no file can be used at all
// the store keeps working in memory.
class PreferenceStore {
public:
    static constexpr const char* FILE_NAME = "preferences.db";

    using Value = std::variant<int, float, std::string>;

    // $XDG_DATA_HOME/gallop, else $HOME/.local/share/gallop, else ./gallop-data.
    static std::filesystem::path DefaultDataDirectory();

    explicit PreferenceStore(std::filesystem::path file);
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
    // which case the writes stay pending. Inside a Batch the commit waits for its end.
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
    // True when the store fell back to memory because no file could be used.
    bool InMemoryOnly();

private:
    void EnsureOpen();
    bool OpenFile();
    bool LoadAll();
    void Close();
    void Set(std::string_view key, Value value);

    std::filesystem::path file;
    sqlite3* db = nullptr;
    bool opened = false;
    bool memoryOnly = false;
    bool clearAll = false;
    int batchDepth = 0;
    bool flushOwed = false;
    // Transparent hashing: lookups by string_view allocate nothing.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values;
    // Key → new value, or nullopt for a deletion; ordered so commits are deterministic.
    std::map<std::string, std::optional<Value>, std::less<>> pending;
};

}  // namespace gallop::engine
