#pragma once

namespace gallop::engine {
class App;
}

namespace gallop::framework {

// Registers what the framework ships with its app: the "AppCommonBehavior" template and the
// reader of the "AppCommonData" settings asset. Called once when an app boots.
class FrameworkResources {
  public:
    static void Register(engine::App& app);
};

}  // namespace gallop::framework
