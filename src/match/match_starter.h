#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "match/player_type_enum.h"

namespace gallop::match {

class AppData;
class GameState;

// Starts a match without the menus: seats the session when it starts, and once the game
// scene's loop exists reports the UI ready to it (the in-game UI's call, until there is one).
// It keeps itself across the scene load it waits for and goes once the loop is told.
class MatchStarter : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "MatchStarter";

    // "human", "bot" or "none" per seat in team order, the rest empty ("human,bot,none,bot").
    // None for an unknown name, an empty item, more than four seats or fewer than two taken.
    static std::optional<std::vector<PlayerTypeEnum>> ParseSeats(std::string_view text);

    std::vector<PlayerTypeEnum> seats;
    match::AppData* AppData = nullptr;
    match::GameState* GameState = nullptr;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace gallop::match
