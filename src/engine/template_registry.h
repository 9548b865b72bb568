#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace gallop::engine {

class App;
class SceneObject;

// Templates registered by resource path ("UI/Popups/PopupConfirm"). A template is a builder
// that fills a fresh root object, named after the path's last segment; Awake of the
// components it adds runs when the builder returns, so it can wire fields first.
class TemplateRegistry {
public:
    using Builder = std::function<void(SceneObject& root)>;

    explicit TemplateRegistry(App& app) : app(app) {}

    void Register(std::string path, Builder builder);
    bool Has(std::string_view path) const;
    // Null (and an error line) when no template is registered at the path.
    SceneObject* Instantiate(std::string_view path, SceneObject* parent = nullptr);

private:
    App& app;
    std::map<std::string, Builder, std::less<>> builders;
};

}  // namespace gallop::engine
