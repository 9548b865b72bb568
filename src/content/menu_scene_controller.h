#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "match/player_type_enum.h"

namespace gallop::match {
class AppData;
class GameState;
}  // namespace gallop::match

namespace gallop::content {

// The menu scene's controller until the menus exist: finishes the loading screen that brought
// the player here (0.68, then the end) and starts a new match with the session's seats.
class MenuSceneController : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "MenuSceneController";
    static constexpr float MENU_LOADED_PROGRESS = 0.68f;
    static constexpr int ROOM_MAX_PLAYERS = 4;

    // A new match with the same seats: the device's local room (what the offline room will
    // open) when it is in none, the versus screen and the game scene. Once per visit: a second
    // press while the match loads does nothing.
    void OnBtnPlayAgainClicked();
    bool Starting() const { return starting; }

    match::AppData* AppData = nullptr;
    match::GameState* GameState = nullptr;
    // Seated when the session holds fewer seats than a match needs (a run that opened this
    // scene first), in team order.
    std::vector<match::PlayerTypeEnum> defaultSeats = {
        match::PlayerTypeEnum::LOCAL_PLAYER, match::PlayerTypeEnum::BOT, match::PlayerTypeEnum::BOT,
        match::PlayerTypeEnum::BOT};

  protected:
    void Start() override;

  private:
    void SeatDefaults();
    bool EnsureRoom();

    bool starting = false;
};

}  // namespace gallop::content
