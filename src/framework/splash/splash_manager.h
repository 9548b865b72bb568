#pragma once

#include <string>
#include <string_view>

#include "engine/base/connection.h"
#include "engine/base/event_types.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine::inline scene {
class SceneObject;
}

namespace gallop::framework::splash {

class AppPreloadBehavior;

// The start-up sequence of the first scene: the logo (when a template is set) in place of the
// preload screen, then the preload screen, whose load starts when the consent step is done
// (OnRequestTermsDone). OnCreated is raised at creation, once the logo has started;
// OnLogoDone when the logo has finished and the preload screen shows.
class SplashManager : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "SplashManager";

    void SetPreloading(AppPreloadBehavior* preloading);
    AppPreloadBehavior* Preloading() const;
    engine::SceneObject* Logo() const { return logo.Get(); }

    // Starts the preload.
    void OnRequestTermsDone();

    // A template path; empty: no logo.
    std::string logoTemplate;
    // Where the logo is created (a canvas); null: at the scene's root.
    engine::Ref<engine::SceneObject> logoParent;
    engine::VoidEvent OnCreated;
    engine::VoidEvent OnLogoDone;

  protected:
    void Awake() override;

  private:
    void OnLogoAnimDone();

    engine::Ref<AppPreloadBehavior> preloading;
    engine::Ref<engine::SceneObject> logo;
    engine::Connection logoDone;
};

}  // namespace gallop::framework::splash
