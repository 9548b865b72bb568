#pragma once

namespace gallop::engine {
class App;
}

namespace gallop::content {

// Registers every scene and template this folder provides with an app.
class ContentLibrary {
public:
    static void Register(engine::App& app);
};

}  // namespace gallop::content
