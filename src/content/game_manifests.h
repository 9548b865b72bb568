#pragma once

#include <vector>

namespace gallop::engine {
inline namespace app {
class App;
}
inline namespace assets {
class Manifest;
}
}  // namespace gallop::engine

namespace gallop::content {

// The manifests of every layer of the game, in the order the layers stack: framework, board,
// match, services, rooms, menu, content. What a program (or a test that plays the real game)
// registers once with its app; together they register each path and name once.
class GameManifests {
  public:
    static std::vector<engine::Manifest> All();
    static void Register(engine::App& app);
};

}  // namespace gallop::content
