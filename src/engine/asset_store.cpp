/*
 * Loads JSON assets through readers registered by type and shares the results. LoadErased answers
 * from the cache, keyed by type and name, and calls Read only on a miss. Read turns each kind of
 * failure into one error line and a null result, which is cached like a success.
 */
#include "engine/asset_store.h"

#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace gallop::engine {

namespace {
constexpr const char* LOG_TAG = "AssetStore";

// Compares whole path components, so "a/../b" is refused although it would stay under the root,
// while "a..b" passes.
bool IsSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/') {
        return false;
    }
    const std::filesystem::path path(name);
    for (const auto& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}
}  // namespace

void AssetStore::SetRoot(std::filesystem::path directory) {
    root = std::move(directory);
    // Cached results, failures included, came from the old root.
    cache.clear();
}

std::shared_ptr<const void> AssetStore::LoadErased(std::type_index type, const std::string& name) {
    const auto key = std::make_pair(type, name);
    if (const auto found = cache.find(key); found != cache.end()) {
        return found->second;
    }
    std::shared_ptr<const void> asset = Read(type, name);
    // Stored before the failure handler runs, so a null result is already cached when the handler
    // is called.
    cache.emplace(key, asset);
    if (!asset && loadFailed) {
        loadFailed(root / (name + ".json"));
    }
    return asset;
}

std::shared_ptr<const void> AssetStore::Read(std::type_index type, const std::string& name) {
    const auto reader = readers.find(type);
    if (reader == readers.end()) {
        Log::Error(LOG_TAG, "no reader registered for the type of asset '" + name + "'");
        return nullptr;
    }
    if (!IsSafeName(name)) {
        Log::Error(LOG_TAG, "refused asset name '" + name + "'");
        return nullptr;
    }
    const std::filesystem::path file = root / (name + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error(LOG_TAG, "asset '" + name + "' not found at " + file.string());
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        Log::Error(LOG_TAG, file.string() + ": not valid JSON: " + e.what());
        return nullptr;
    }
    try {
        // The empty path marks the document root, so fields are named without a prefix in errors.
        return reader->second(AssetReader(document, ""));
    } catch (const AssetError& e) {
        Log::Error(LOG_TAG, file.string() + ": " + e.what());
    } catch (const std::exception& e) {
        Log::Error(LOG_TAG, file.string() + ": " + e.what());
    }
    return nullptr;
}

}  // namespace gallop::engine
