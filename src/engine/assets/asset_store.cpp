/*
 * Keeps a table of named assets, each with its type, its reader and its load result. Registration
 * fills the table and rejects bad names, missing readers and duplicates by throwing. Loading
 * instead reports trouble with an error line and null: LoadErased checks name and type, and calls
 * Read the first time only, keeping the outcome until Clear or SetRoot resets it.
 */
#include "engine/assets/asset_store.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/base/duplicate_registration.h"
#include "engine/base/log.h"

namespace gallop::engine::inline assets {

namespace {
constexpr const char* LOG_TAG = "AssetStore";

// Checked at registration, so Read can join a registered name to the root without testing it
// again.
bool IsSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/') {
        return false;
    }
    const std::filesystem::path path(name);
    if (path.has_root_path()) {
        return false;
    }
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
    Clear();
}

void AssetStore::RegisterErased(std::string name, std::type_index type, ErasedReader reader,
                                std::string registrant) {
    if (!IsSafeName(name)) {
        throw std::invalid_argument("refused asset name '" + name + "'");
    }
    if (!reader) {
        throw std::invalid_argument("asset '" + name + "' has no reader");
    }
    // The lookup comes before anything is moved, so a clash leaves the first entry untouched and
    // the exception can still name both registrants.
    if (const auto found = entries.find(name); found != entries.end()) {
        throw DuplicateRegistration("settings asset", std::move(name), found->second.registrant,
                                    std::move(registrant));
    }
    entries.emplace(std::move(name),
                    Entry{type, std::move(reader), std::move(registrant), false, nullptr});
}

std::vector<std::string> AssetStore::Names() const {
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const auto& [name, entry] : entries) {
        names.push_back(name);
    }
    return names;
}

void AssetStore::Clear() {
    // Resets the results in place, since erasing entries would lose the type and reader too.
    // Callers that still hold a shared pointer keep their old object.
    for (auto& [name, entry] : entries) {
        entry.loaded = false;
        entry.asset.reset();
    }
}

bool AssetStore::Preload(const std::string& name) {
    const auto found = entries.find(name);
    if (found == entries.end()) {
        Log::Error(LOG_TAG, "no asset registered as '" + name + "'");
        return false;
    }
    // Passing the entry's own type means the type check in LoadErased cannot fail here.
    return LoadErased(found->second.type, name) != nullptr;
}

std::shared_ptr<const void> AssetStore::LoadErased(std::type_index type, const std::string& name) {
    const auto found = entries.find(name);
    if (found == entries.end()) {
        Log::Error(LOG_TAG, "no asset registered as '" + name + "'");
        return nullptr;
    }
    Entry& entry = found->second;
    // Tested before the cached pointer is returned, because Load casts the erased pointer to T
    // without any further check.
    if (entry.type != type) {
        Log::Error(LOG_TAG, "asset '" + name + "' is registered as another type");
        return nullptr;
    }
    if (!entry.loaded) {
        entry.asset = Read(name, entry);
        // Set for a null result as well, so a later load returns null without reading the file,
        // logging or calling the handler again. Setting it before the handler runs means the
        // handler already sees the load as done.
        entry.loaded = true;
        if (!entry.asset && loadFailed) {
            loadFailed(root / (name + ".json"));
        }
    }
    return entry.asset;
}

std::shared_ptr<const void> AssetStore::Read(const std::string& name, const Entry& entry) const {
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
        return entry.reader(AssetReader(document, ""));
    } catch (const AssetError& e) {
        Log::Error(LOG_TAG, file.string() + ": " + e.what());
    } catch (const std::exception& e) {
        Log::Error(LOG_TAG, file.string() + ": " + e.what());
    }
    return nullptr;
}

}  // namespace gallop::engine::assets
