#pragma once

#include <string_view>

#include "engine/base/connection.h"
#include "engine/scene/component.h"

namespace gallop::match {
class GameState;
}

namespace gallop::content {

// Carries a match started from the menu scene into the game scene: kept across the load, it
// waits for the game loop to register, has the loading screen that covers the load finish
// (the last milestone) and then reports the UI ready to the loop. This is the in-game UI's
// start-up, until there is one. Without a loading screen it reports ready at once.
class MatchHandOver : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "MatchHandOver";

    match::GameState* GameState = nullptr;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void ReportReady();

    bool waitingForScreen = false;
    engine::Connection screenCompleted;
};

}  // namespace gallop::content
