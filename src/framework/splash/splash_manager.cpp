/*
 * Hands the first scene over from the logo to the preload screen. Awake creates the logo and hides
 * the preload screen until OnAnimDone brings it back through OnLogoAnimDone. Without a usable logo
 * the preload screen is left as it was and OnLogoDone is not raised. Loading waits for a separate
 * call, OnRequestTermsDone, so the preload has to be set by then.
 */
#include "framework/splash/splash_manager.h"

#include "engine/assets/resources.h"
#include "engine/scene/scene_object.h"
#include "framework/log_utils.h"
#include "framework/splash/anim_logo_reveal.h"
#include "framework/splash/app_preload_behavior.h"

namespace gallop::framework::splash {

void SplashManager::SetPreloading(AppPreloadBehavior* value) {
    preloading = engine::Ref<AppPreloadBehavior>(value);
}

AppPreloadBehavior* SplashManager::Preloading() const {
    return preloading.Get();
}

void SplashManager::Awake() {
    if (!logoTemplate.empty()) {
        engine::SceneObject* created =
            engine::Resources::Instantiate(logoTemplate, logoParent.Get());
        auto* reveal = created != nullptr ? created->GetComponent<AnimLogoReveal>() : nullptr;
        if (reveal == nullptr) {
            // Straight to the preload screen rather than a start that never ends.
            LogUtils::Error(LOG_TAG, "no logo animation at '" + logoTemplate + "'");
        } else {
            // Hidden only once the animation is known to exist, because nothing but its end shows
            // the screen again.
            if (AppPreloadBehavior* preload = preloading.Get()) {
                preload->Object().SetActive(false);
            }
            logo = engine::Ref<engine::SceneObject>(created);
            logoDone = reveal->OnAnimDone.Connect([this] { OnLogoAnimDone(); });
        }
    }
    // Raised with or without a logo.
    OnCreated.Invoke();
}

void SplashManager::OnLogoAnimDone() {
    if (engine::SceneObject* shown = logo.Get()) {
        shown->SetActive(false);
    }
    if (AppPreloadBehavior* preload = preloading.Get()) {
        preload->Object().SetActive(true);
    }
    OnLogoDone.Invoke();
}

void SplashManager::OnRequestTermsDone() {
    if (AppPreloadBehavior* preload = preloading.Get()) {
        preload->Load();
    } else {
        LogUtils::Error(LOG_TAG, "no preload screen to start");
    }
}

}  // namespace gallop::framework::splash
