#pragma once

namespace gallop::engine {
inline namespace app {
class App;
}
inline namespace assets {
class Manifest;
}
}  // namespace gallop::engine

namespace gallop::framework {

// Everything the framework provides to an app: the "AppCommonBehavior" template and the
// "AppCommonData" and "UISprites" settings assets. Registered once per app, with the other
// layers' manifests.
class FrameworkManifest {
  public:
    static constexpr const char* NAME = "framework";

    static engine::Manifest Build();
    static void Register(engine::App& app);
};

}  // namespace gallop::framework
