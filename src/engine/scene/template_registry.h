#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace gallop::engine::inline app {
class App;
}

namespace gallop::engine::inline scene {

class SceneObject;

// Templates registered by resource path ("UI/Popups/PopupConfirm"). A template is a builder
// that fills a fresh root object, named after the path's last segment; Awake of the
// components it adds runs when the builder returns, so it can wire fields first. Each path is
// registered once, by the manifest of the layer that provides it (engine::Manifest).
class TemplateRegistry {
  public:
    using Builder = std::function<void(SceneObject& root)>;

    explicit TemplateRegistry(App& app) : app(app) {}

    // The registrant (a manifest's name, or a test's) is kept to name both sides of a clash:
    // a path that is already registered throws DuplicateRegistration and keeps the first
    // builder. An empty builder throws std::invalid_argument.
    void Register(std::string path, Builder builder, std::string registrant = {});
    bool Has(std::string_view path) const;
    // Every registered path, in order.
    std::vector<std::string> Paths() const;
    // Null (and an error line) when no template is registered at the path.
    SceneObject* Instantiate(std::string_view path, SceneObject* parent = nullptr);

  private:
    struct Entry {
        Builder builder;
        std::string registrant;
    };

    App& app;
    std::map<std::string, Entry, std::less<>> entries;
};

}  // namespace gallop::engine::scene
