#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/connection.h"
#include "engine/base/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_handle.h"
#include "match/game_events.h"
#include "match/game_state.h"

namespace gallop::engine {
inline namespace audio {
class AudioSource;
}
inline namespace scene {
class Camera;
class SceneObject;
}  // namespace scene
}  // namespace gallop::engine
namespace gallop::engine::ui {
class Canvas;
class RectTransform;
}  // namespace gallop::engine::ui
namespace gallop::board {
class BoardBehavior;
class CameraManager;
class DiceSimulated;
struct TarnAudioData;
}  // namespace gallop::board
namespace gallop::framework::ui::game {
class ScreenDim;
}
namespace gallop::match {
class AppData;
class IGameUIEvents;
}  // namespace gallop::match
namespace gallop::rooms {
class ChatSpawner;
}

namespace gallop::game_ui {

class ArrowPointers;
class DamageScreenFX;
class KickMarkers;
class PlayerHuds;
class PopupFinish;
class PopupGameTurn;
class TimePanel;

// The controller of the game screen: it answers every step of the game loop with the cards,
// banners, arrows, markers, clock and popups, runs the start and finish sequences, and tells
// the loop when the screen is ready and what the player asked for (restart, quit, chat).
class GameUIManager : public engine::Component, public match::IGameEvents {
  public:
    static constexpr std::string_view LOG_TAG = "GameUIManager";
    // The side margin of the button columns on a screen without a horizontal inset.
    static constexpr float BUTTONS_MARGIN = 40.0f;
    static constexpr float TOOLTIP_STEP = 0.25f;
    static constexpr float TOOLTIP_SLIDE_WAIT = 0.75f;
    static constexpr float READY_DELAY = 0.5f;
    static constexpr float START_SOUND_DELAY = 0.15f;
    static constexpr float MUSIC_DELAY = 4.0f;
    static constexpr float MUSIC_FADE = 2.0f;
    static constexpr float FINISH_LABEL_HEIGHT = 1.9f;
    static constexpr int UI_LAYER = 5;
    static constexpr int TOOLTIP_LAUNCHES = 2;

    // Scene references.
    match::AppData* AppData = nullptr;
    match::GameState* GameState = nullptr;
    std::shared_ptr<const board::TarnAudioData> AudioData;
    engine::Ref<board::CameraManager> CameraManager;
    // The UI camera; none for a screen-overlay canvas.
    engine::Ref<engine::Camera> CameraUI;
    engine::Ref<engine::ui::Canvas> CanvasMainUI;
    engine::Ref<engine::ui::RectTransform> ButtonsSafeArea;
    engine::Ref<engine::ui::RectTransform> ButtonsLeft;
    engine::Ref<engine::ui::RectTransform> ButtonsRight;
    engine::Ref<engine::SceneObject> BtnChat;
    engine::Ref<game_ui::PlayerHuds> PlayerHuds;
    engine::Ref<game_ui::ArrowPointers> ArrowPointers;
    engine::Ref<game_ui::KickMarkers> KickMarkers;
    engine::Ref<game_ui::PopupGameTurn> PopupGameTurn;
    engine::Ref<rooms::ChatSpawner> ChatSpawner;
    engine::Ref<game_ui::DamageScreenFX> DamageScreenFX;
    engine::Ref<game_ui::TimePanel> TimePanel;
    engine::Ref<framework::ui::game::ScreenDim> ScreenDim;
    engine::Ref<engine::SceneObject> DynamicPopupParent;
    engine::Ref<board::BoardBehavior> boardBehavior;
    engine::Ref<board::DiceSimulated> Dice1;
    engine::Ref<board::DiceSimulated> Dice2;
    engine::Ref<engine::AudioSource> AudioMusic;
    engine::Ref<engine::AudioSource> AudioSource;
    std::string popupPauseTemplate;
    std::string popupFinishTemplate;
    std::string popupConfirmTemplate;
    std::string popupNotificationTemplate;
    std::string popupChatWheelTemplate;
    std::string finishedLabelTemplate;
    std::string finishLightTemplate;
    std::string popupTooltipsTemplate;

    // At most the second launch, not yet back in the menu this launch, and offline.
    bool ShouldShowTooltip() const;

    void OnNewGame() override;
    void OnNewTurn(core::TeamEnum teamTurn) override;
    void OnPrepareRollDice() override;
    void OnStartRollDice() override;
    void OnDiceRolled(core::TeamEnum team, int dice1, int dice2) override;
    void OnPrepareGoPiece(const std::vector<engine::SceneObject*>& availableMovePieces) override;
    void OnStartGoPiece() override;
    void OnPieceKick(board::PieceBehavior& kickPiece, board::PieceBehavior& kickedPiece) override;
    void OnGameFinish(const std::vector<match::PlayerData>& orderedPlayerData) override;
    void OnQuitReady(bool needConfirmQuit) override;
    void QuitFinalize() override;
    void OnChatReceived(int playerIndex, match::ChatTypeEnum chatType, int chatItemIndex) override;
    void OnOtherPlayerDisconnected(const std::string& playerName, core::TeamEnum team) override;
    void OnNetworkFailure() override;
    void OnPlayerInactive(core::TeamEnum team) override;
    void OnPlayerActive(core::TeamEnum team) override;
    void OnReconnecting() override;
    void OnReconnected() override;
    // The notice shown while this device gets back into its match, or null.
    engine::SceneObject* ReconnectingNotice() const { return reconnectingNotice.Get(); }
    void OnDiceVerdict(const match::DiceVerdict& verdict) override;

    // Bound to the on-screen buttons.
    void OnBtnCameraClicked();
    void OnBtnChatClicked();
    void OnBtnPauseClicked();

    void SaveGame();
    void ShowNotificationPopup(const std::string& message);

    // Whether the screen has told the loop it is ready, and whether it is on its way out.
    bool UIReadySent() const { return uiReadySent; }
    bool Leaving() const { return leaving; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    match::IGameUIEvents* GameManager() const;
    bool IsOnline() const;
    void initComponents();
    void InitPlayerHuds();
    void updatePlayerHudsPosition();
    void AnimZoomCamOut();
    void Proceed();
    static engine::Routine TooltipRoutine(GameUIManager* self);
    static engine::Routine ReadyRoutine(GameUIManager* self);
    static engine::Routine FinishRoutine(GameUIManager* self,
                                         std::vector<match::PlayerData> orderedPlayerData);

    void HideButtons(bool instant);
    void ShowButtons(bool instant);
    void HideClockPanel(bool instant);
    void ShowClockPanel(bool instant);
    void HideAllSideUI();
    void SlideBy(const engine::Ref<engine::ui::RectTransform>& rect, glm::vec2 delta, bool instant,
                 engine::TweenHandle& slide);
    float ButtonsHideDistance(const engine::ui::RectTransform& column, bool left) const;

    void HideArrowsAndMarkers();
    void ShowFinishTextOnPieces(core::TeamEnum team);
    void ShowFinishGodRayFx(core::TeamEnum team);
    void ShowPopupFinish(const std::vector<match::PlayerData>& orderedPlayerData);
    void LoadMenuScene();
    void ShowInterstitialAd(std::function<void()> OnAdClosed);
    void ShowPopupPause();
    void ShowPopupConfirmRestart();
    void ShowPopupConfirmQuit();
    void RestartGame();
    void QuitGame();

    // The pause and confirmation popups can overlap (one opens as the other hides): game time
    // stands still while any of them is open.
    void FreezeGameTime();
    void UnfreezeGameTime();
    void PauseMusic();
    void ResumeMusic();

    engine::SceneObject* CreatePopup(const std::string& templatePath);
    void ShowThrowCue();
    void HideReconnectingNotice();

    match::GameState::InvokerRegistration uiBinding;
    engine::Ref<engine::SceneObject> reconnectingNotice;
    engine::Connection progressCompleted;
    engine::Connection progressPanelHidden;
    engine::TweenHandle slideLeft;
    engine::TweenHandle slideRight;
    engine::TweenHandle slideClock;
    engine::TweenHandle musicFade;
    engine::TweenHandle musicStart;
    // The online match's dice verdict, kept for the finish popup that may come after it.
    std::optional<match::DiceVerdict> diceVerdict;
    engine::Ref<PopupFinish> popupFinish;
    int freezeCount = 0;
    bool uiReadySent = false;
    bool leaving = false;
    bool finishing = false;
    // The throw whose outcome the card cues: the team that threw, and whether it could move.
    core::TeamEnum cueTeam = core::TeamEnum::UNKNOWN;
    bool cueHadMoves = false;
};

}  // namespace gallop::game_ui
