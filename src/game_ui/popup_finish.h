#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/event_types.h"
#include "engine/base/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "match/dice_verdict.h"
#include "match/player_data.h"

namespace gallop::engine {
inline namespace audio {
class AudioClip;
class AudioSource;
}  // namespace audio
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine
namespace gallop::engine::ui {
class Image;
class Sprite;
class Text;
}  // namespace gallop::engine::ui

namespace gallop::game_ui {

class ItemListRank;

// The screen at the end of a match: a victory or end title, the match time, the ranking of
// the teams top row first, a jingle (and on a local win applause and confetti), and a
// tap-to-continue prompt that leaves the match. It stays until the scene changes and raises
// OnExitInvoked once.
class PopupFinish : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "PopupFinish";
    static constexpr const char* TITLE_VICTORY_TERM = "title_ending_victory";
    static constexpr const char* TITLE_FINISHED_TERM = "title_ending_finished";
    static constexpr const char* DICE_VERIFIED_TERM = "label_dice_verified";
    static constexpr const char* DICE_VERIFY_FAILED_TERM = "label_dice_verify_failed";
    // The continue text's authored pulse: a looping state of the Animator on it.
    static constexpr const char* CONTINUE_PULSE_STATE = "Pulse";
    static constexpr float CONTINUE_FADE_DURATION = 0.5f;
    static constexpr float APPLAUSE_DELAY = 0.5f;
    static constexpr float APPLAUSE_FADE_DELAY = 0.5f;
    static constexpr float APPLAUSE_FADE_DURATION = 2.5f;

    struct Parts {
        engine::ui::Image* ImgLabelTitle = nullptr;
        engine::ui::Text* TxtTitle = nullptr;
        engine::ui::Text* TxtTime = nullptr;
        // The online match's dice verdict; hidden until there is one.
        engine::ui::Text* TxtDiceVerdict = nullptr;
        // Top row first.
        std::vector<ItemListRank*> ItemRanks;
        engine::ui::Text* TxtContinue = nullptr;
        // What fades in, pulses and sounds with the continue text: the text's own object
        // when null, or a box around it.
        engine::SceneObject* ContinuePrompt = nullptr;
        engine::SceneObject* FxConfetti = nullptr;
        engine::AudioSource* audioMusic = nullptr;
        engine::AudioSource* audioApplause = nullptr;
    };
    // Wired by the template.
    void SetParts(const Parts& parts);

    void SetGameTime(const std::string& timeString);
    // First entry = winner. Rows beyond the entries are hidden.
    void SetGameResult(const std::vector<match::PlayerData>& orderedPlayerData);
    // "Dice verified", or the failure with its reason, in the colour that says which.
    void SetDiceVerdict(const match::DiceVerdict& verdict);
    // After delayShowTapContinue seconds of game time the prompt fades in and pulses; the
    // first tap after that plays its sound and raises OnExitInvoked.
    void AnimContinueText();

    engine::ui::Text* TxtTitle() const;
    engine::ui::Text* TxtTime() const;
    engine::ui::Text* TxtDiceVerdict() const;
    engine::ui::Text* TxtContinue() const;
    ItemListRank* ItemRank(std::size_t index) const;
    std::size_t ItemRankCount() const { return itemRanks.size(); }
    engine::SceneObject* FxConfetti() const;

    std::shared_ptr<const engine::ui::Sprite> spriteLabelTitleWin;
    std::shared_ptr<const engine::AudioClip> soundMusicWin;
    std::shared_ptr<const engine::AudioClip> soundMusicLose;
    float delayShowTapContinue = 3.0f;
    engine::Color verifiedColor{0.22f, 0.66f, 0.30f, 1.0f};
    engine::Color failedColor{0.86f, 0.22f, 0.20f, 1.0f};
    engine::VoidEvent OnExitInvoked;
    bool localPlayerWin = false;

  protected:
    void Awake() override;

  private:
    static engine::Routine PromptRoutine(PopupFinish* self);
    static engine::Routine Applause(PopupFinish* self);

    engine::Ref<engine::ui::Image> imgLabelTitle;
    engine::Ref<engine::ui::Text> txtTitle;
    engine::Ref<engine::ui::Text> txtTime;
    engine::Ref<engine::ui::Text> txtDiceVerdict;
    std::vector<engine::Ref<ItemListRank>> itemRanks;
    engine::Ref<engine::ui::Text> txtContinue;
    engine::Ref<engine::SceneObject> continuePrompt;
    engine::Ref<engine::SceneObject> fxConfetti;
    engine::Ref<engine::AudioSource> audioMusic;
    engine::Ref<engine::AudioSource> audioApplause;
    bool promptStarted = false;
    bool exitInvoked = false;
};

}  // namespace gallop::game_ui
