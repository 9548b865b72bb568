#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/base/rect.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine::ui {
class CanvasGroup;
class LocalizedText;
class RectTransform;
}  // namespace gallop::engine::ui

namespace gallop::services::ads {

struct HouseAdCreative;

// A house creative drawn as a full-screen card over a dimmed screen: the team's colours and
// horses, the title and text, the ad badge and a close button. An interstitial's close button
// appears only after a short delay; a rewarded card shows it at once, counts down, and grants
// the reward when the count ends, so closing it earlier earns nothing. The card pops in and
// counts in real time, so a paused game does not hold it. It blocks pointers to the game.
class HouseFullScreenCard : public engine::Component {
  public:
    enum class Mode { INTERSTITIAL, REWARDED };
    struct Callbacks {
        std::function<void()> OnClosed;
        std::function<void()> OnRewardEarned;
    };

    // The card is laid out at one of two sizes, upright with the horses above the text or
    // wide with them beside it, whichever the safe area's shape suits, and scaled to fit.
    static constexpr glm::vec2 PORTRAIT_SIZE{920.0f, 1140.0f};
    static constexpr glm::vec2 LANDSCAPE_SIZE{1560.0f, 760.0f};
    static constexpr float MARGIN = 48.0f;
    static constexpr float POP_SECONDS = 0.25f;
    static constexpr float FADE_SECONDS = 0.2f;

    static HouseFullScreenCard& Create(engine::SceneObject& parent, const HouseAdCreative& creative,
                                       Mode mode, double closeButtonDelay, double rewardSeconds);

    void SetCallbacks(Callbacks value) { callbacks = std::move(value); }
    // Forgets the callbacks: the card is being taken down by its ad.
    void Detach() { callbacks = {}; }

    Mode GetMode() const { return mode; }
    const std::string& CreativeId() const { return creativeId; }
    bool CloseButtonShown() const { return closeShown; }
    bool RewardEarned() const { return rewardEarned; }
    bool Landscape() const { return landscape; }
    // What the close button does; false (and nothing) while the button is not there yet.
    bool Close();
    // Centres the card in the safe area (in the canvas's units), lays it out for the area's
    // shape and scales it to fit.
    void Place(const engine::Rect& safeArea);

  protected:
    void Update() override;

  private:
    void Reveal();
    void UpdateCountdown();
    void LayOut(bool wide);

    Mode mode = Mode::INTERSTITIAL;
    std::string creativeId;
    double closeButtonDelay = 0.0;
    double rewardSeconds = 0.0;
    double elapsed = 0.0;
    double revealedAt = 0.0;
    float fit = 1.0f;
    bool landscape = false;
    bool laidOut = false;
    bool closeShown = false;
    bool closed = false;
    bool rewardEarned = false;
    int shownSeconds = -1;
    Callbacks callbacks;
    engine::Ref<engine::ui::CanvasGroup> group;
    engine::Ref<engine::ui::RectTransform> card;
    engine::Ref<engine::ui::RectTransform> header;
    engine::Ref<engine::ui::RectTransform> title;
    engine::Ref<engine::ui::RectTransform> body;
    engine::Ref<engine::ui::RectTransform> statusLine;
    engine::Ref<engine::ui::RectTransform> close;
    std::vector<engine::Ref<engine::ui::RectTransform>> horses;
    engine::Ref<engine::ui::CanvasGroup> closeGroup;
    engine::Ref<engine::ui::LocalizedText> status;
};

}  // namespace gallop::services::ads
