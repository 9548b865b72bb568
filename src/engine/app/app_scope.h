#pragma once

namespace gallop::engine::inline app {

class App;

// Makes an app the current one on this thread for the scope's life, then restores the
// previous one. Static facades (Time, Log, SceneObject::Create...) act on the current app.
class AppScope {
  public:
    explicit AppScope(App& app);
    AppScope(const AppScope&) = delete;
    AppScope& operator=(const AppScope&) = delete;
    ~AppScope();

  private:
    App* previous;
};

}  // namespace gallop::engine::app
