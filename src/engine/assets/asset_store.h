#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/asset_reader.h"

namespace gallop::engine::inline assets {

// Data assets: C++ structs read once from `<root>/<name>.json` and shared by everyone who
// loads the same name. Each asset is registered once, by name, with the type it holds and the
// function that reads it (the settings assets of a layer are listed in its manifest). A
// missing or malformed file yields null and one error line naming the file (and the field).
class AssetStore {
  public:
    template <class T>
    using Reader = std::function<T(const AssetReader&)>;

    explicit AssetStore(std::filesystem::path root) : root(std::move(root)) {}

    void SetRoot(std::filesystem::path directory);
    const std::filesystem::path& Root() const { return root; }

    // Registers `<root>/<name>.json` as a T read by the reader. The registrant (a manifest's
    // name, or a test's) is kept to name both sides of a clash: a name that is already
    // registered throws DuplicateRegistration and keeps the first. A name that would leave the
    // root ("", "/etc/x", "../x") or an empty reader throws std::invalid_argument.
    template <class T>
    void Register(std::string name, Reader<T> reader, std::string registrant = {}) {
        ErasedReader erased;
        if (reader) {
            erased = [reader = std::move(reader)](const AssetReader& r) {
                return std::shared_ptr<const void>(std::make_shared<const T>(reader(r)));
            };
        }
        RegisterErased(std::move(name), std::type_index(typeid(T)), std::move(erased),
                       std::move(registrant));
    }
    bool Has(std::string_view name) const { return entries.contains(name); }
    // Every registered name, in order.
    std::vector<std::string> Names() const;

    // Loads (once) and shares the asset; null (and an error line) when the name is not
    // registered, is registered as another type, or its file cannot be read.
    template <class T>
    std::shared_ptr<const T> Load(const std::string& name) {
        return std::static_pointer_cast<const T>(LoadErased(std::type_index(typeid(T)), name));
    }

    // Reads the asset now, as the type it is registered with; false (and an error line) when
    // the name is not registered or its file cannot be read. A program checks its settings
    // assets at start with it; later Loads share what it read.
    bool Preload(const std::string& name);

    // Forgets loaded assets (the next Load reads the file again); registrations stay.
    void Clear();

    // Called with the file of every load that yields null, after its error is logged (once per
    // name, as failures are kept): a program that cannot run without its assets stops there.
    void OnLoadFailure(std::function<void(const std::filesystem::path& file)> handler) {
        loadFailed = std::move(handler);
    }

  private:
    using ErasedReader = std::function<std::shared_ptr<const void>(const AssetReader&)>;

    struct Entry {
        std::type_index type;
        ErasedReader reader;
        std::string registrant;
        // Failures are kept too, so a broken file is reported once.
        bool loaded = false;
        std::shared_ptr<const void> asset;
    };

    void RegisterErased(std::string name, std::type_index type, ErasedReader reader,
                        std::string registrant);
    std::shared_ptr<const void> LoadErased(std::type_index type, const std::string& name);
    std::shared_ptr<const void> Read(const std::string& name, const Entry& entry) const;

    std::filesystem::path root;
    std::map<std::string, Entry, std::less<>> entries;
    std::function<void(const std::filesystem::path&)> loadFailed;
};

}  // namespace gallop::engine::assets
