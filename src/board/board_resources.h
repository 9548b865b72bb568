#pragma once

namespace gallop::engine {
class App;
}

namespace gallop::board {

// Registers the asset readers of the board presentation with an app.
class BoardResources {
  public:
    static void Register(engine::App& app);
};

}  // namespace gallop::board
