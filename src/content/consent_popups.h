#pragma once

namespace gallop::engine {
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine

namespace gallop::content {

// The templates of the tracking-consent step, each a canvas of its own over whatever shows:
//   "UI/Popups/PopupIosAppTrackingExplain"  why the app asks, with a portrait and a landscape
//                                           layout (Content/Portrait, Content/Landscape)
//   "Prefabs/DummyAppTrackingNativeDialog"  the stand-in for the system's prompt: a small alert
//   "UI/Popups/PopupAppTrackingPrivacy"     what tracking data is used for, with the policy link
class ConsentPopups {
  public:
    static constexpr const char* EXPLAIN_TEMPLATE = "UI/Popups/PopupIosAppTrackingExplain";
    static constexpr const char* PRIVACY_TEMPLATE = "UI/Popups/PopupAppTrackingPrivacy";

    static void BuildExplain(engine::SceneObject& root);
    static void BuildDummyNative(engine::SceneObject& root);
    static void BuildPrivacy(engine::SceneObject& root);
};

}  // namespace gallop::content
