#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>

namespace gallop::engine::inline app {

// Run-time state assets that outlive scenes (a match's session data, the menu state), held
// by the app by name. The first Get creates the state default-constructed; every later Get
// with the same name returns the same object.
class SharedStateStore {
  public:
    template <class T>
    T& Get(const std::string& name) {
        const auto found = entries.find(name);
        if (found != entries.end()) {
            if (found->second.type != std::type_index(typeid(T))) {
                throw std::logic_error("shared state '" + name + "' holds another type");
            }
            return *static_cast<T*>(found->second.object.get());
        }
        auto created = std::make_shared<T>();
        T& result = *created;
        entries.emplace(name, Entry{std::type_index(typeid(T)), std::move(created)});
        return result;
    }

    bool Has(const std::string& name) const { return entries.contains(name); }
    void Remove(const std::string& name) { entries.erase(name); }
    void Clear() { entries.clear(); }

  private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<void> object;
    };
    std::map<std::string, Entry> entries;
};

}  // namespace gallop::engine::app
