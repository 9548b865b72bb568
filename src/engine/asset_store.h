#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/asset_reader.h"

namespace gallop::engine {

// Data assets: C++ structs read once from `<root>/<name>.json` and shared by everyone who
// loads the same name. A type is registered with the function that reads it. A missing or
// malformed file yields null and one error line naming the file (and the field).
class AssetStore {
public:
    template <class T>
    using Reader = std::function<T(const AssetReader&)>;

    explicit AssetStore(std::filesystem::path root) : root(std::move(root)) {}

    void SetRoot(std::filesystem::path directory);
    const std::filesystem::path& Root() const { return root; }

    template <class T>
    void RegisterType(Reader<T> reader) {
        readers[std::type_index(typeid(T))] = [reader = std::move(reader)](const AssetReader& r) {
            return std::shared_ptr<const void>(std::make_shared<const T>(reader(r)));
        };
    }

    // Loads (once) and shares the asset; null when it cannot be read or T is not registered.
    template <class T>
    std::shared_ptr<const T> Load(const std::string& name) {
        return std::static_pointer_cast<const T>(LoadErased(std::type_index(typeid(T)), name));
    }

    // Forgets cached assets (the next Load reads the file again).
    void Clear() { cache.clear(); }

    // Called with the file of every load that yields null, after its error is logged (once per
    // name, as failures are cached): a program that cannot run without its assets stops there.
    void OnLoadFailure(std::function<void(const std::filesystem::path& file)> handler) {
        loadFailed = std::move(handler);
    }

private:
    using ErasedReader = std::function<std::shared_ptr<const void>(const AssetReader&)>;

    std::shared_ptr<const void> LoadErased(std::type_index type, const std::string& name);
    std::shared_ptr<const void> Read(std::type_index type, const std::string& name);

    std::filesystem::path root;
    std::map<std::type_index, ErasedReader> readers;
    std::function<void(const std::filesystem::path&)> loadFailed;
    // Failures are cached too, so a broken file is reported once.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache;
};

}  // namespace gallop::engine
