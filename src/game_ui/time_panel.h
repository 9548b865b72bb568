#pragma once

#include <string>
#include <string_view>

#include "core/team_enum.h"
#include "engine/base/connection.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine::ui {
class Text;
}
namespace gallop::match {
class GamePlayer;
}

namespace gallop::game_ui {

class TimeCounter;

// The clock at the top of the game screen: the match time as minutes and seconds, and the
// kick counts of one team (opponents it kicked, times it was kicked).
class TimePanel : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "TimePanel";

    struct Texts {
        engine::ui::Text* TxtTime = nullptr;
        engine::ui::Text* TxtKickCount = nullptr;
        engine::ui::Text* TxtKickedCount = nullptr;
    };
    // Wired by the scene.
    void SetTexts(const Texts& texts);
    TimeCounter* GetTimeCounter() const;

    void Play();
    void Stop();
    // Stops; time and start time 0; shows 00:00 and both kick counts 0.
    void Reset();
    // The start of the next count; shown at once (a resumed match shows its saved time).
    void SetInitSeconds(int initSeconds);
    // Shows the player's kick counts and remembers its team; with none, nothing changes.
    void SetKickInfo(const match::GamePlayer* player);
    void SetKickCount(int kickCount);
    void SetKickedCount(int kickedCount);
    void UpdateTimeText();

    std::string TimeText() const;
    float TimeSeconds() const;

    core::TeamEnum CurrentTeamInfo = core::TeamEnum::UNKNOWN;

  protected:
    void Awake() override;

  private:
    static void Show(const engine::Ref<engine::ui::Text>& text, const std::string& value);

    engine::Ref<engine::ui::Text> txtTime;
    engine::Ref<engine::ui::Text> txtKickCount;
    engine::Ref<engine::ui::Text> txtKickedCount;
    engine::Ref<TimeCounter> timeCounter;
    engine::Connection tickConnection;
};

}  // namespace gallop::game_ui
