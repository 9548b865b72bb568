#pragma once

#include "engine/app/app.h"
#include "engine/scene/object_store.h"

namespace gallop::framework {

// The one on-screen instance of a component type: the first active and enabled one in the
// loaded scenes, or none (also when no app is running).
template <class T>
class OnScreenComponent {
  public:
    static T* component() {
        engine::App* app = engine::App::Current();
        return app != nullptr ? app->Objects().FindComponent<T>() : nullptr;
    }
};

}  // namespace gallop::framework
