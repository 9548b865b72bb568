#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/assets/asset_store.h"
#include "engine/scene/template_registry.h"

namespace gallop::engine::inline assets {

// Static facade over the current app's templates, data assets and shared state.
class Resources {
  public:
    // Null when no template is registered at the path (logged).
    static SceneObject* Instantiate(std::string_view path, SceneObject* parent = nullptr) {
        return App::Require().Templates().Instantiate(path, parent);
    }
    template <class T>
    static std::shared_ptr<const T> Load(const std::string& name) {
        return App::Require().Assets().Load<T>(name);
    }
    template <class T>
    static T& Shared(const std::string& name) {
        return App::Require().SharedState().Get<T>(name);
    }
};

}  // namespace gallop::engine::assets
