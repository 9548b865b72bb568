/*
 * Connects the match screen to the game loop: Awake binds it to GameState, whose events become
 * HUD, arrow, camera, sound and popup changes. Start sets up the side UI and, once the loading
 * screen is out of the way, Proceed runs a routine that reports OnUIReady to the loop. Player
 * choices travel back through GameManager(). Popups come from templates and are wired with
 * listeners, and those that stop time share one counted freeze. At the end of a match
 * FinishRoutine stages the celebration and opens the finish popup.
 */
#include "game_ui/game_ui_manager.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>
#include <utility>

#include "board/board_behavior.h"
#include "board/camera_manager.h"
#include "board/dice_simulated.h"
#include "board/piece_behavior.h"
#include "board/tarn_audio_data.h"
#include "board/touch_utils.h"
#include "core/board.h"
#include "core/enum_utils.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/localisation/localization.h"
#include "engine/routine/wait.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/app_common_manager.h"
#include "framework/log_utils.h"
#include "framework/time_utils.h"
#include "framework/ui/animations.h"
#include "framework/ui/content_fitter_refresh.h"
#include "framework/ui/game/popup_confirm.h"
#include "framework/ui/game/popup_notification.h"
#include "framework/ui/game/screen_dim.h"
#include "framework/ui/loading/base_progress_screen.h"
#include "framework/ui/rect_transform_utils.h"
#include "framework/ui/safe_area_utils.h"
#include "framework/ui/ui_panel.h"
#include "game_ui/animations.h"
#include "game_ui/arrow_pointers.h"
#include "game_ui/damage_screen_fx.h"
#include "game_ui/kick_markers.h"
#include "game_ui/player_hud.h"
#include "game_ui/player_huds.h"
#include "game_ui/popup_finish.h"
#include "game_ui/popup_game_pause.h"
#include "game_ui/popup_game_turn.h"
#include "game_ui/time_panel.h"
#include "match/app_data.h"
#include "match/game_data.h"
#include "match/game_player.h"
#include "match/game_ui_events.h"
#include "match/scene_navigation.h"
#include "menu/app_prefs.h"
#include "rooms/chat_spawner.h"
#include "rooms/popup_chat_wheel.h"
#include "services/ads/ads_manager.h"
#include "services/event_analytics.h"

namespace gallop::game_ui {

using engine::Ref;
using engine::SceneObject;
using engine::Wait;
using engine::ui::RectTransform;
using framework::LogUtils;
using framework::ui::SafeAreaUtils;
using services::ads::AdsManager;

namespace {

constexpr const char* TERM_ROUND_NUMBER = "label_round_number";
constexpr const char* TERM_CONFIRM_RESTART = "msg_confirm_restart_game";
constexpr const char* TERM_CONFIRM_QUIT_ONLINE = "msg_confirm_quit_game_online";
constexpr const char* TERM_CONFIRM_QUIT_OFFLINE = "msg_confirm_quit_game_offline";
constexpr const char* TERM_SAVE_AND_QUIT = "label_save_and_quit";
constexpr const char* TERM_QUIT = "label_quit";
constexpr const char* TERM_NO = "label_no";
constexpr const char* TERM_PLAYER_DISCONNECTED = "msg_player_disconnected";
constexpr const char* TERM_NETWORK_FAILURE = "msg_network_failure";
constexpr const char* TERM_RECONNECTING = "label_reconnecting";
// The reconnecting notice's fades, in real seconds.
constexpr float RECONNECTING_FADE = 0.2f;
constexpr const char* TERM_CHAT_SPAM = "msg_warning_chat_spam";

// Values for FinishRoutine, listed in the order it uses them, followed by those of the light. The
// WAIT values are seconds.
constexpr float FINISH_HIDE_WAIT = 0.1f;
constexpr float FINISH_PUSH_IN = 4.0f;
constexpr float FINISH_PUSH_IN_TIME = 5.0f;
constexpr float FINISH_PUSH_WAIT = 0.15f;
constexpr float FINISH_WIN_VOLUME = 0.5f;
constexpr float FINISH_CELEBRATE_WAIT = 5.0f;
constexpr float FINISH_PUSH_OUT = 0.5f;
constexpr float FINISH_PUSH_OUT_TIME = 1.0f;
constexpr float FINISH_DIM_TIME = 0.25f;
constexpr float FINISH_POPUP_WAIT = 2.0f;
constexpr int FINISH_LIGHT_RUNG = 3;
constexpr float FINISH_LIGHT_HEIGHT = 1.0f;
constexpr float FINISH_LIGHT_SCALE = 1.5f;
constexpr float BUTTONS_HIDE_WIDTHS = 1.5f;

// The home points in updatePlayerHudsPosition are gathered in this order, so point i belongs to
// TEAMS[i].
constexpr std::array<core::TeamEnum, 4> TEAMS = {core::TeamEnum::RED, core::TeamEnum::BLUE,
                                                 core::TeamEnum::YELLOW, core::TeamEnum::GREEN};

// A double, or a one with a six in either order, counts as a throw that earns another: (3, 3) and
// (6, 1) do, (6, 5) does not.
bool IsRollAgain(int dice1, int dice2) {
    return dice1 == dice2 || (dice1 == 1 && dice2 == 6) || (dice1 == 6 && dice2 == 1);
}

}  // namespace

// Asked in initComponents and again in Proceed, and the answers have to agree: the first hides the
// buttons and clock for the tooltip, and the routine started by the second brings them back.
bool GameUIManager::ShouldShowTooltip() const {
    return framework::AppCommonManager::AppLaunchCount() <= TOOLTIP_LAUNCHES &&
           framework::AppCommonManager::FreshStart() && !IsOnline();
}

// Null without a GameState or while it has no invoker, so callers test the result before sending
// an event to the loop.
match::IGameUIEvents* GameUIManager::GameManager() const {
    return GameState != nullptr ? GameState->GameManagerInvoker() : nullptr;
}

bool GameUIManager::IsOnline() const {
    return AppData != nullptr && AppData->IsOnlineGame();
}

void GameUIManager::Awake() {
    if (GameState == nullptr || AppData == nullptr) {
        LogUtils::Error(LOG_TAG, "no GameState or AppData: the screen cannot follow the match");
        return;
    }
    uiBinding = GameState->BindGameUI(*this);
    AdsManager::CreateBannerAdGame(services::ads::BannerAdSize::BANNER,
                                   services::ads::AdPosition::BOTTOM);
    AdsManager::CreateInterstitialAdGame();
}

void GameUIManager::Start() {
    initComponents();
}

void GameUIManager::OnDestroy() {
    // The connected lambdas capture a raw `this`, and the loading screen may live longer than this
    // one.
    progressCompleted.Disconnect();
    progressPanelHidden.Disconnect();
    // Time never stays frozen behind a screen that is gone.
    if (freezeCount > 0) {
        // However many popups hold the freeze, FreezeTime was called once for them, so one
        // unfreeze settles it.
        freezeCount = 0;
        framework::TimeUtils::UnfreezeTime();
    }
}

void GameUIManager::initComponents() {
    if (ButtonsSafeArea && !SafeAreaUtils::HasSafeAreaDistanceHorizontal()) {
        // Both margins point inward, hence the negative sign on the right. The vertical offsets
        // are passed through unchanged.
        ButtonsSafeArea->SetOffsetMin({BUTTONS_MARGIN, ButtonsSafeArea->OffsetMin().y});
        ButtonsSafeArea->SetOffsetMax({-BUTTONS_MARGIN, ButtonsSafeArea->OffsetMax().y});
    }
    if (TimePanel) {
        TimePanel->Reset();
        TimePanel->SetInitSeconds(
            GameState != nullptr ? static_cast<int>(GameState->DurationSeconds) : 0);
    }
    if (SceneObject* chat = BtnChat.Get()) {
        chat->SetActive(IsOnline());
    }
    if (ShouldShowTooltip()) {
        // The hide distance is computed from the width of each column, so the columns are fitted
        // to their content before HideButtons measures them. The player HUDs are left to
        // TooltipRoutine in this branch.
        framework::ui::ContentFitterRefresh::RefreshRect(ButtonsLeft.Get());
        framework::ui::ContentFitterRefresh::RefreshRect(ButtonsRight.Get());
        HideButtons(true);
        HideClockPanel(true);
    } else {
        InitPlayerHuds();
    }

    if (auto* screen = framework::ui::loading::BaseProgressScreen::Instance()) {
        progressCompleted = screen->OnProgressCompleted.Connect([this] { AnimZoomCamOut(); });
        if (framework::ui::UIPanel* panel = screen->MenuPanel.Get()) {
            // The zoom starts as soon as loading completes, but the match waits until the loading
            // panel has finished hiding.
            progressPanelHidden = panel->OnHide.Connect([this] { Proceed(); });
        } else {
            // Without a panel no hide will be reported, so the handler is replaced by one that
            // takes both steps at once.
            progressCompleted.Disconnect();
            progressCompleted = screen->OnProgressCompleted.Connect([this] {
                AnimZoomCamOut();
                Proceed();
            });
        }
        // Comes after the connections, so that a completion it triggers finds its handler in
        // place.
        screen->QueueProgressToEnd();
    } else {
        Proceed();
    }
}

void GameUIManager::InitPlayerHuds() {
    if (!PlayerHuds || AppData == nullptr) {
        return;
    }
    PlayerHuds->InitPlayerHUDs(AppData->PlayerData);
    updatePlayerHudsPosition();
}

// Run again after each switch of view, since the placement depends on whether the camera looks
// from the top.
void GameUIManager::updatePlayerHudsPosition() {
    if (!PlayerHuds || !boardBehavior) {
        return;
    }
    std::array<glm::vec3, TEAMS.size()> homes{};
    for (std::size_t i = 0; i < TEAMS.size(); ++i) {
        homes[i] = boardBehavior->GetTeamHomeCenterPoint(TEAMS[i]);
    }
    PlayerHuds->SetHudPositions(homes, CameraManager && CameraManager->IsTopView);
    PlayerHuds->ToggleSnapPlayerHuds(true);
}

void GameUIManager::AnimZoomCamOut() {
    // Disconnected first so that a further completion cannot restart the zoom and the sounds.
    progressCompleted.Disconnect();
    if (CameraManager) {
        CameraManager->SetCameraWorldFOV(CameraManager->StartFov);
        CameraManager->ZoomTimeSecs = 1.0f;
        CameraManager->AnimZoomOut(0.0f);
    }
    if (AudioSource && AudioData) {
        const Ref<engine::AudioSource> source = AudioSource;
        source->SetClip(AudioData->soundStartGame);
        engine::Tweens::DelayedCall(START_SOUND_DELAY, [source] {
            if (source)
                source->Play();
        }).SetTarget(&Object());
    }
    if (AudioMusic) {
        const Ref<engine::AudioSource> music = AudioMusic;
        // The handle is kept because the match can finish or be quit during the delay. Without the
        // Kill in OnGameFinish and QuitGame, the music would start after it had been told to stop.
        musicStart = engine::Tweens::DelayedCall(MUSIC_DELAY, [music] {
            if (music)
                music->Play();
        });
        musicStart.SetTarget(&Object());
    }
}

void GameUIManager::Proceed() {
    progressPanelHidden.Disconnect();
    if (ShouldShowTooltip()) {
        StartRoutine(TooltipRoutine(this));
    } else {
        StartRoutine(ReadyRoutine(this));
    }
}

// Shows the tooltip popup, waits for a tap, and then brings in the buttons, clock and HUDs that
// initComponents held back. It ends in ReadyRoutine, so both ways through Proceed report readiness
// in the same place.
engine::Routine GameUIManager::TooltipRoutine(GameUIManager* self) {
    co_await Wait::Seconds(TOOLTIP_STEP);
    SceneObject* popupObject = self->CreatePopup(self->popupTooltipsTemplate);
    const Ref<SceneObject> popup(popupObject);
    co_await Wait::Seconds(TOOLTIP_STEP);
    co_await board::TouchUtils::WaitForTap();
    // Reached through a Ref, because the popup may have been destroyed during the waits or never
    // created.
    if (SceneObject* shown = popup.Get()) {
        if (auto* tooltips = shown->GetComponent<framework::ui::game::BasePopup>())
            tooltips->Hide();
    }
    co_await Wait::Seconds(TOOLTIP_STEP);
    self->ShowButtons(false);
    self->ShowClockPanel(false);
    self->InitPlayerHuds();
    co_await Wait::Seconds(TOOLTIP_SLIDE_WAIT);
    co_await ReadyRoutine(self);
}

engine::Routine GameUIManager::ReadyRoutine(GameUIManager* self) {
    co_await Wait::Seconds(READY_DELAY);
    if (match::IGameUIEvents* manager = self->GameManager()) {
        // Set before the call, so that code reached from OnUIReady already finds it true.
        self->uiReadySent = true;
        manager->OnUIReady();
    } else {
        LogUtils::Warning(LOG_TAG, "no game loop to start");
    }
}

// --- sliding the side UI ---

float GameUIManager::ButtonsHideDistance(const RectTransform& column, bool left) const {
    float offset = 0.0f;
    if (ButtonsSafeArea) {
        offset = left ? ButtonsSafeArea->OffsetMin().x : ButtonsSafeArea->OffsetMax().x;
    }
    // The distance covers the column, its offset from the edge and the safe area. A left column
    // 100 wide with an offset of 20 and no safe-area distance moves 1.5 * 100 + 20 = 170 units.
    return BUTTONS_HIDE_WIDTHS * column.Size().x + offset +
           SafeAreaUtils::DistanceSafeAreaToScreenHorizontal();
}

// Moves the rectangle relative to where it stands, so a hide is undone only by a show of the same
// distance. The caller passes the handle that belongs to this rectangle, and the new slide is
// stored there for the next call to finish.
void GameUIManager::SlideBy(const Ref<RectTransform>& rect, glm::vec2 delta, bool instant,
                            engine::TweenHandle& slide) {
    RectTransform* target = rect.Get();
    if (target == nullptr) {
        return;
    }
    // A slide still running ends where it was going, so the moves always add up.
    slide.Kill(true);
    // Read after the kill, when the earlier slide has reached its end. If a hide from 0 to -170 is
    // cut short by a show of +170, this reads -170 and the column returns to exactly 0.
    const glm::vec2 from = target->AnchoredPosition();
    const glm::vec2 to = from + delta;
    if (instant) {
        target->SetAnchoredPosition(to);
        return;
    }
    // The tween runs a plain fraction from 0 to 1, and the position is worked out from the two
    // captured end points. At t = 0.25 a quarter of the way is covered.
    slide = engine::Tweens::Virtual(0.0f, 1.0f, Animations::DurationHideUIFinishGame,
                                    [rect, from, to](float t) {
                                        if (rect)
                                            rect->SetAnchoredPosition(from + (to - from) * t);
                                    });
    slide.SetTarget(&target->Object());
}

void GameUIManager::HideButtons(bool instant) {
    if (ButtonsLeft) {
        SlideBy(ButtonsLeft, {-ButtonsHideDistance(*ButtonsLeft, true), 0.0f}, instant, slideLeft);
    }
    if (ButtonsRight) {
        SlideBy(ButtonsRight, {ButtonsHideDistance(*ButtonsRight, false), 0.0f}, instant,
                slideRight);
    }
}

void GameUIManager::ShowButtons(bool instant) {
    if (ButtonsLeft) {
        SlideBy(ButtonsLeft, {ButtonsHideDistance(*ButtonsLeft, true), 0.0f}, instant, slideLeft);
    }
    if (ButtonsRight) {
        SlideBy(ButtonsRight, {-ButtonsHideDistance(*ButtonsRight, false), 0.0f}, instant,
                slideRight);
    }
}

// The panel leaves upward by its own height, and ShowClockPanel brings it down by the same amount.
void GameUIManager::HideClockPanel(bool instant) {
    if (TimePanel) {
        const Ref<RectTransform> rect(TimePanel->Object().GetComponent<RectTransform>());
        if (rect)
            SlideBy(rect, {0.0f, rect->Size().y}, instant, slideClock);
    }
}

void GameUIManager::ShowClockPanel(bool instant) {
    if (TimePanel) {
        const Ref<RectTransform> rect(TimePanel->Object().GetComponent<RectTransform>());
        if (rect)
            SlideBy(rect, {0.0f, -rect->Size().y}, instant, slideClock);
    }
}

void GameUIManager::HideAllSideUI() {
    HideButtons(false);
    HideClockPanel(false);
    if (ArrowPointers)
        ArrowPointers->Hide();
    if (PlayerHuds)
        PlayerHuds->Hide();
}

// --- the loop's events ---

void GameUIManager::OnNewGame() {
    if (TimePanel) {
        // The panel starts with the first local player's kicks; OnNewTurn changes it to the player
        // whose turn it is when that player is local.
        TimePanel->SetKickInfo(GameState != nullptr ? GameState->FirstLocalPlayer.get() : nullptr);
        TimePanel->Play();
    }
    AdsManager::LoadBannerAd(false);
    AdsManager::LoadInterstitialAd();
}

void GameUIManager::OnNewTurn(core::TeamEnum teamTurn) {
    // Settles the cue of the previous throw before the HUDs move on to the new team.
    ShowThrowCue();
    if (PlayerHuds)
        PlayerHuds->ShowCurrentTurn(teamTurn);
    const std::shared_ptr<match::GamePlayer> player =
        GameState != nullptr ? GameState->CurrentPlayer() : nullptr;
    // The HUDs follow each turn, but the kick counts and the turn popup are only for players on
    // this device.
    if (player == nullptr || !player->IsLocalPlayer()) {
        return;
    }
    if (TimePanel)
        TimePanel->SetKickInfo(player.get());
    if (PopupGameTurn) {
        // In this mode several people share the device, so the popup is told which team is to
        // play.
        if (AppData != nullptr && AppData->CurrentGameMode == match::GameModeEnum::MULTI_OFFLINE)
            PopupGameTurn->Show(teamTurn);
        else
            PopupGameTurn->Show();
    }
}

void GameUIManager::OnPrepareRollDice() {
    // Settled here too, so that a further throw within the same turn also shows its cue. Directly
    // after OnNewTurn it does nothing, because the pending team has already been cleared.
    ShowThrowCue();
    if (GameState == nullptr || !GameState->IsLocalPlayerTurn() || !ArrowPointers) {
        return;
    }
    std::vector<SceneObject*> dice;
    for (const Ref<board::DiceSimulated>& die : {Dice1, Dice2}) {
        if (die)
            dice.push_back(die->Model ? die->Model.Get() : &die->Object());
    }
    ArrowPointers->Show(dice);
}

void GameUIManager::OnStartRollDice() {
    if (ArrowPointers)
        ArrowPointers->Hide();
    if (PlayerHuds)
        PlayerHuds->HideDiceResult();
}

void GameUIManager::OnDiceRolled(core::TeamEnum team, int dice1, int dice2) {
    if (PlayerHuds)
        PlayerHuds->ShowDiceResult(team, dice1, dice2);
    // A remote player's move search runs on its own device: no cue can be told here.
    cueTeam = core::TeamEnum::UNKNOWN;
    if (GameState != nullptr && GameState->CurrentPlayer() != nullptr &&
        GameState->CurrentPlayer()->type != match::PlayerTypeEnum::ONLINE_PLAYER) {
        // Leaves a cue pending for this throw. Whether there were moves is not known yet:
        // OnPrepareGoPiece sets the flag if there are, and the next ShowThrowCue reads it.
        cueTeam = team;
        cueHadMoves = false;
        if (IsRollAgain(dice1, dice2) && PlayerHuds)
            PlayerHuds->ShowThrowAgainCue(team);
    }
}

// A throw that reaches this point without an OnPrepareGoPiece had no move to offer. Clearing the
// team afterwards limits the cue to one showing per throw.
void GameUIManager::ShowThrowCue() {
    if (cueTeam != core::TeamEnum::UNKNOWN && !cueHadMoves && PlayerHuds)
        PlayerHuds->ShowNoMoveCue(cueTeam);
    cueTeam = core::TeamEnum::UNKNOWN;
}

void GameUIManager::OnPrepareGoPiece(const std::vector<SceneObject*>& availableMovePieces) {
    // Set before the test for a local turn, because the throws of bots leave a cue pending as
    // well.
    cueHadMoves = true;
    if (GameState == nullptr || !GameState->IsLocalPlayerTurn()) {
        return;
    }
    if (ArrowPointers)
        ArrowPointers->Show(availableMovePieces);
    if (boardBehavior) {
        if (const auto player = GameState->CurrentPlayer())
            boardBehavior->HighlightMoves(player->team);
        const std::vector<glm::vec3> kicked = boardBehavior->GetKickedPiecePositions();
        if (!kicked.empty() && KickMarkers)
            KickMarkers->Show(kicked);
    }
}

void GameUIManager::OnStartGoPiece() {
    HideArrowsAndMarkers();
}

void GameUIManager::HideArrowsAndMarkers() {
    if (ArrowPointers)
        ArrowPointers->Hide();
    if (KickMarkers)
        KickMarkers->Hide();
}

void GameUIManager::OnPieceKick(board::PieceBehavior& kickPiece,
                                board::PieceBehavior& kickedPiece) {
    if (CameraManager) {
        const Ref<game_ui::PlayerHuds> huds = PlayerHuds;
        // The first callback releases the HUDs from snapping and the second restores it. Both hold
        // a Ref, as the HUDs may be gone by the time they run.
        CameraManager->ShakeCamera(
            [huds] {
                if (huds)
                    huds->ToggleSnapPlayerHuds(false);
            },
            [huds] {
                if (huds)
                    huds->ToggleSnapPlayerHuds(true);
            });
    }
    if (GameState == nullptr) {
        return;
    }
    const core::TeamEnum kickerTeam = kickPiece.Team();
    const core::TeamEnum kickedTeam = kickedPiece.Team();
    if (GameState->IsLocalPlayer(kickedTeam) && DamageScreenFX)
        DamageScreenFX->AnimShow();
    std::shared_ptr<match::GamePlayer> kicker;
    std::shared_ptr<match::GamePlayer> kicked;
    try {
        // The order matters when only the kicked team has no seat: the kicker is already assigned
        // by then, so its count still goes up below.
        kicker = GameState->Player(kickerTeam);
        kicked = GameState->Player(kickedTeam);
    } catch (const std::out_of_range&) {
        LogUtils::Warning(LOG_TAG, "a kick between teams without seats");
    }
    if (kicker)
        ++kicker->KickingCount;
    if (kicked)
        ++kicked->KickedCount;
    if (!TimePanel) {
        return;
    }
    // The panel shows the counts of one team at a time, so it is refreshed only when that team
    // took part in the kick.
    if (TimePanel->CurrentTeamInfo == kickerTeam && kicker) {
        TimePanel->SetKickCount(kicker->KickingCount);
    } else if (TimePanel->CurrentTeamInfo == kickedTeam && kicked) {
        TimePanel->SetKickedCount(kicked->KickedCount);
    }
}

void GameUIManager::OnGameFinish(const std::vector<match::PlayerData>& orderedPlayerData) {
    // From now on ResumeMusic does nothing, so a popup closing late cannot bring back the music
    // that is being faded out.
    finishing = true;
    HideArrowsAndMarkers();
    if (TimePanel)
        TimePanel->Stop();
    if (AudioMusic) {
        // Cancels a start still waiting for its delay, which could otherwise set the music playing
        // again during or after the fade.
        musicStart.Kill();
        const Ref<engine::AudioSource> music = AudioMusic;
        musicFade = engine::Tweens::FloatTo([music] { return music ? music->Volume() : 0.0f; },
                                            [music](const float& volume) {
                                                if (music)
                                                    music->SetVolume(volume);
                                            },
                                            0.0f, MUSIC_FADE);
        musicFade.SetEase(engine::Ease::IN_QUART).SetTarget(&Object()).OnComplete([music] {
            if (music)
                music->Stop();
        });
    }
    // Done before the celebration, so that leaving in the middle of it does not keep a save of a
    // match already decided.
    match::GameData::DeleteSavedGame();
    StartRoutine(FinishRoutine(this, orderedPlayerData));
}

// Takes the list by value because the routine goes on after OnGameFinish has returned, when the
// caller's vector may no longer exist.
engine::Routine GameUIManager::FinishRoutine(GameUIManager* self,
                                             std::vector<match::PlayerData> orderedPlayerData) {
    self->HideAllSideUI();
    co_await Wait::Seconds(FINISH_HIDE_WAIT);
    if (self->CameraManager)
        self->CameraManager->PushIn(FINISH_PUSH_IN, FINISH_PUSH_IN_TIME);
    co_await Wait::Seconds(FINISH_PUSH_WAIT);

    if (self->AudioSource && self->AudioData)
        self->AudioSource->PlayOneShot(self->AudioData->soundGameWin, FINISH_WIN_VOLUME);
    // The list is ordered by result, so the first entry is the winner. An empty list gives
    // UNKNOWN, for which neither the piece labels nor the light are shown.
    const core::TeamEnum winner =
        orderedPlayerData.empty() ? core::TeamEnum::UNKNOWN : orderedPlayerData.front().team;
    self->ShowFinishTextOnPieces(winner);
    const bool offline = !self->IsOnline();
    // Each finished match is counted, but a win only when the winning team is played on this
    // device. Both counters are told whether the match was offline.
    menu::AppPrefs::SaveTotalMatchesNumber(offline);
    if (winner != core::TeamEnum::UNKNOWN && self->GameState != nullptr &&
        self->GameState->IsLocalPlayer(winner)) {
        self->ShowFinishGodRayFx(winner);
        menu::AppPrefs::SaveWinNumber(offline);
    }
    co_await Wait::Seconds(FINISH_CELEBRATE_WAIT);

    if (self->CameraManager)
        self->CameraManager->PushOut(FINISH_PUSH_OUT, FINISH_PUSH_OUT_TIME);
    if (self->ScreenDim)
        self->ScreenDim->AnimVisibility(framework::ui::game::ScreenDim::SHOWN_ALPHA,
                                        FINISH_DIM_TIME);
    // Opens 0.1 + 0.15 + 5 = 5.25 seconds of game time after the routine began. The winner is
    // celebrated on the board until then.
    self->ShowPopupFinish(orderedPlayerData);
    AdsManager::SetBannerAdVisible(true);
    // The wait of 2 seconds is longer than the 1 second given to the push out, so the camera does
    // not begin to rotate in the middle of that move.
    co_await Wait::Seconds(FINISH_POPUP_WAIT);
    if (self->CameraManager)
        self->CameraManager->AutoRotate(true);
}

void GameUIManager::ShowFinishTextOnPieces(core::TeamEnum team) {
    if (team == core::TeamEnum::UNKNOWN || !boardBehavior || finishedLabelTemplate.empty()) {
        return;
    }
    const engine::Camera* camera = CameraManager ? CameraManager->CameraWorld.Get() : nullptr;
    for (const core::PieceEnum pieceId : core::EnumUtils::TeamPieces(team)) {
        const board::PieceBehavior* piece = boardBehavior->GetPiece(pieceId);
        if (piece == nullptr) {
            continue;
        }
        SceneObject* label = engine::Resources::Instantiate(finishedLabelTemplate);
        if (label == nullptr) {
            LogUtils::Error(LOG_TAG, "no template " + finishedLabelTemplate);
            // Gives up on the remaining pieces too, since they use the same template.
            return;
        }
        label->SetLayer(UI_LAYER);
        // Takes x and z from the piece but a fixed height, so the labels of all the team's pieces
        // are level.
        const glm::vec3 at = piece->GetTransform().Position();
        label->GetTransform().SetPosition({at.x, FINISH_LABEL_HEIGHT, at.z});
        // Copying the camera's rotation lays the text parallel to the screen. It is copied once,
        // and without a camera the template's own rotation stays.
        if (camera != nullptr)
            label->GetTransform().SetRotation(camera->GetTransform().Rotation());
    }
}

void GameUIManager::ShowFinishGodRayFx(core::TeamEnum team) {
    if (!boardBehavior || finishLightTemplate.empty()) {
        return;
    }
    SceneObject* light = engine::Resources::Instantiate(finishLightTemplate);
    if (light == nullptr) {
        LogUtils::Error(LOG_TAG, "no template " + finishLightTemplate);
        return;
    }
    // The board position supplies x and z for the light, while y is replaced by a fixed height.
    glm::vec3 at =
        boardBehavior->PositionPoint(core::Board::FinishPositionOfTeam(team, FINISH_LIGHT_RUNG));
    at.y = FINISH_LIGHT_HEIGHT;
    light->GetTransform().SetPosition(at);
    light->GetTransform().SetLocalScale(glm::vec3(FINISH_LIGHT_SCALE));
}

void GameUIManager::ShowPopupFinish(const std::vector<match::PlayerData>& orderedPlayerData) {
    SceneObject* object = CreatePopup(popupFinishTemplate);
    auto* popup = object != nullptr ? object->GetComponent<PopupFinish>() : nullptr;
    if (popup == nullptr) {
        LogUtils::Error(LOG_TAG, "no finish popup: leaving at once");
        // Without the popup its exit event can never arrive, so the quit is requested here instead
        // of leaving the player on a finished board.
        if (match::IGameUIEvents* manager = GameManager())
            manager->OnUIPrepareQuit();
        return;
    }
    popup->OnExitInvoked.AddListener([this] {
        if (match::IGameUIEvents* manager = GameManager())
            manager->OnUIPrepareQuit();
    });
    if (TimePanel)
        popup->SetGameTime(TimePanel->TimeText());
    popup->SetGameResult(orderedPlayerData);
    // The dice verdict can come before or after the popup. An earlier one was stored and is
    // applied just below; a later one reaches the open popup through this Ref in OnDiceVerdict.
    popupFinish = engine::Ref<PopupFinish>(popup);
    if (diceVerdict)
        popup->SetDiceVerdict(*diceVerdict);
    popup->AnimContinueText();
}

// Without a confirmation OnUIQuit goes out at once. With one, QuitGame sends it after the player
// has said yes.
void GameUIManager::OnQuitReady(bool needConfirmQuit) {
    if (needConfirmQuit) {
        ShowPopupConfirmQuit();
    } else if (match::IGameUIEvents* manager = GameManager()) {
        manager->OnUIQuit();
    }
}

void GameUIManager::QuitFinalize() {
    ShowInterstitialAd([this] { LoadMenuScene(); });
}

void GameUIManager::LoadMenuScene() {
    // Only the first call goes through; a second would destroy the ads and load the menu again.
    if (leaving) {
        return;
    }
    leaving = true;
    AdsManager::DestroyInterstitialAd();
    AdsManager::DestroyBannerAd();
    framework::AppCommonManager::FreshStartOff();
    match::SceneNavigation::LoadMenuSceneFromGame();
}

// Pauses the music for the ad and brings it back only if it was playing, so music that a popup had
// paused stays paused.
void GameUIManager::ShowInterstitialAd(std::function<void()> OnAdClosed) {
    bool musicWasPlaying = false;
    if (AudioMusic && AudioMusic->IsPlaying()) {
        AudioMusic->Pause();
        musicWasPlaying = true;
    }
    const Ref<engine::AudioSource> music = AudioMusic;
    AdsManager::ShowInterstitialAd([closed = std::move(OnAdClosed), music, musicWasPlaying] {
        // Runs before the music returns. The callback may leave the scene, so the source is tested
        // through its Ref afterwards.
        if (closed)
            closed();
        if (music && musicWasPlaying)
            music->UnPause();
    });
}

void GameUIManager::OnChatReceived(int playerIndex, match::ChatTypeEnum chatType,
                                   int chatItemIndex) {
    LogUtils::Log(LOG_TAG, fmt::format("Show chat: playerIndex-{0}, chatType-{1}, itemIndex-{2}",
                                       playerIndex, match::ToString(chatType), chatItemIndex));
    if (!ChatSpawner) {
        return;
    }
    // Moves the spawner to the sender's HUD. With an index outside the seats, or a HUD without an
    // anchor, the spawner stays where it was and the message is still shown.
    if (PlayerHuds && playerIndex >= 0 && playerIndex < PlayerHuds::SEAT_COUNT) {
        const PlayerHud* hud = PlayerHuds->Items()[static_cast<std::size_t>(playerIndex)];
        RectTransform* parent = ChatSpawner->ChatBubbleParent.Get();
        if (hud != nullptr && hud->ChatBubbleAnchored && parent != nullptr) {
            // The anchor and the bubble sit under different rectangles, so the point is translated
            // from one to the other first.
            ChatSpawner->SetAnchoredPosition(
                framework::ui::RectTransformUtils::TranslateLocalPointBetweenRectangles(
                    CameraUI.Get(), CanvasMainUI.Get(), *hud->ChatBubbleAnchored, *parent));
        }
    }
    if (chatType == match::ChatTypeEnum::GAME_TEXT)
        ChatSpawner->ShowGameText(chatItemIndex);
    else
        ChatSpawner->ShowGameEmoji(chatItemIndex);
}

void GameUIManager::OnOtherPlayerDisconnected(const std::string& playerName, core::TeamEnum team) {
    if (PlayerHuds)
        PlayerHuds->DestroyItem(team);
    ShowNotificationPopup(playerName + " " + engine::Localization::Get(TERM_PLAYER_DISCONNECTED));
}

void GameUIManager::OnDiceVerdict(const match::DiceVerdict& verdict) {
    LogUtils::Log(LOG_TAG, verdict.verified ? std::string("Dice verified")
                                            : "Dice verification failed: " + verdict.reason);
    diceVerdict = verdict;
    if (PopupFinish* popup = popupFinish.Get())
        popup->SetDiceVerdict(verdict);
}

void GameUIManager::OnNetworkFailure() {
    // The wait for the connection is over, so its notice goes away before the failure message
    // appears.
    HideReconnectingNotice();
    HideArrowsAndMarkers();
    if (PlayerHuds)
        PlayerHuds->Hide();
    if (TimePanel)
        TimePanel->Stop();
    ShowNotificationPopup(engine::Localization::Get(TERM_NETWORK_FAILURE));
}

void GameUIManager::OnPlayerInactive(core::TeamEnum team) {
    if (PlayerHuds)
        PlayerHuds->SetReconnecting(team, true);
}

void GameUIManager::OnPlayerActive(core::TeamEnum team) {
    if (PlayerHuds)
        PlayerHuds->SetReconnecting(team, false);
}

void GameUIManager::OnReconnecting() {
    // What the dropped turn showed no longer holds; the referee's state replaces it.
    HideArrowsAndMarkers();
    // Keeps to one notice however often the event comes, while the arrows and markers above are
    // cleared each time.
    if (reconnectingNotice) {
        return;
    }
    SceneObject* object = CreatePopup(popupNotificationTemplate);
    auto* notice = object != nullptr
                       ? object->GetComponent<framework::ui::game::PopupNotification>()
                       : nullptr;
    if (notice == nullptr) {
        return;
    }
    notice->SetMessage(engine::Localization::Get(TERM_RECONNECTING));
    reconnectingNotice = Ref<SceneObject>(*object);
    // It stays until the device is back or gives up.
    if (engine::ui::CanvasGroup* group = notice->CanvasGroup()) {
        // Runs only the fade in. The usual notification animation would hold for a fixed time and
        // then destroy the popup.
        framework::ui::Animations::FadeGroup(*group, 1.0f, RECONNECTING_FADE)
            .SetUnscaled(true)
            .SetTarget(object);
    }
}

void GameUIManager::OnReconnected() {
    HideReconnectingNotice();
    if (TimePanel && GameState != nullptr) {
        // The clock is set again from the duration in GameState and restarted, instead of counting
        // on from its value before the drop.
        TimePanel->SetInitSeconds(static_cast<int>(GameState->DurationSeconds));
        TimePanel->Play();
    }
}

void GameUIManager::HideReconnectingNotice() {
    SceneObject* object = reconnectingNotice.Get();
    // Cleared before the fade out, so that an OnReconnecting arriving during it creates a new
    // notice and does not rely on the one that is leaving.
    reconnectingNotice = Ref<SceneObject>();
    if (object == nullptr) {
        return;
    }
    auto* notice = object->GetComponent<framework::ui::game::PopupNotification>();
    engine::ui::CanvasGroup* group = notice != nullptr ? notice->CanvasGroup() : nullptr;
    if (group == nullptr) {
        // With no group there is nothing to fade, so the object is destroyed directly.
        SceneObject::Destroy(object);
        return;
    }
    const Ref<SceneObject> owner(*object);
    framework::ui::Animations::FadeGroup(*group, 0.0f, RECONNECTING_FADE)
        .SetUnscaled(true)
        .SetTarget(object)
        .OnComplete([owner] {
            if (SceneObject* done = owner.Get()) {
                SceneObject::Destroy(done);
            }
        });
}

// --- buttons ---

void GameUIManager::OnBtnCameraClicked() {
    if (!CameraManager) {
        return;
    }
    CameraManager->SwitchView();
    // SwitchView may have changed IsTopView, which the HUD positions depend on.
    updatePlayerHudsPosition();
}

void GameUIManager::OnBtnChatClicked() {
    if (ChatSpawner && ChatSpawner->Spamming()) {
        ShowNotificationPopup(engine::Localization::Get(TERM_CHAT_SPAM));
        return;
    }
    SceneObject* object = CreatePopup(popupChatWheelTemplate);
    auto* wheel = object != nullptr ? object->GetComponent<rooms::PopupChatWheel>() : nullptr;
    if (wheel == nullptr) {
        return;
    }
    wheel->InitGameChats();
    // Copied into both listeners. GameState and the local player are tested when an item is
    // clicked, not when the wheel opens, since the match may change in between.
    const auto send = [this](match::ChatTypeEnum type, int index) {
        if (GameState == nullptr || GameState->FirstLocalPlayer == nullptr) {
            return;
        }
        if (match::IGameUIEvents* manager = GameManager())
            manager->OnUIChat(type, index);
    };
    wheel->OnTextItemClicked.AddListener(
        [send](int index) { send(match::ChatTypeEnum::GAME_TEXT, index); });
    wheel->OnEmojiItemClicked.AddListener(
        [send](int index) { send(match::ChatTypeEnum::GAME_EMOJI, index); });
    // The wheel shows itself when it starts.
}

void GameUIManager::OnBtnPauseClicked() {
    ShowPopupPause();
}

void GameUIManager::ShowPopupPause() {
    SceneObject* object = CreatePopup(popupPauseTemplate);
    auto* popup = object != nullptr ? object->GetComponent<PopupGamePause>() : nullptr;
    if (popup == nullptr) {
        return;
    }
    popup->SetInfo(fmt::format("{0} {1}", engine::Localization::Get(TERM_ROUND_NUMBER),
                               GameState != nullptr ? GameState->RoundNum : 1));
    const bool offline = !IsOnline();
    popup->SetOfflineMode(offline);
    // The listeners capture the offline flag by value, so showing and hiding take the same branch
    // and the freezes stay in pairs. An online match goes on behind the popup with its music.
    popup->OnPanelShown.AddListener([this, offline] {
        AdsManager::SetBannerAdVisible(true);
        if (offline) {
            FreezeGameTime();
            PauseMusic();
        }
    });
    popup->OnPanelHide.AddListener([this, offline] {
        AdsManager::SetBannerAdVisible(false);
        // Only time comes back here. The music waits for the player's choice: resume restores it
        // at once, while restart and quit leave it to the confirmation that follows.
        if (offline)
            UnfreezeGameTime();
    });
    popup->OnOptionResumeSelect.AddListener([this] { ResumeMusic(); });
    popup->OnOptionRestartSelect.AddListener([this] { ShowPopupConfirmRestart(); });
    popup->OnOptionQuit.AddListener([this] {
        if (match::IGameUIEvents* manager = GameManager())
            manager->OnUIPrepareQuit();
    });
}

void GameUIManager::ShowPopupConfirmRestart() {
    SceneObject* object = CreatePopup(popupConfirmTemplate);
    auto* popup =
        object != nullptr ? object->GetComponent<framework::ui::game::PopupConfirm>() : nullptr;
    if (popup == nullptr) {
        return;
    }
    popup->SetMessage(engine::Localization::Get(TERM_CONFIRM_RESTART));
    popup->OnPanelShown.AddListener([this] { FreezeGameTime(); });
    // Runs however the popup is closed, so the music also returns when the player decides against
    // the restart.
    popup->OnPanelHide.AddListener([this] {
        UnfreezeGameTime();
        ResumeMusic();
    });
    popup->OnBtnYesClickEvent.AddListener([this] { RestartGame(); });
}

void GameUIManager::RestartGame() {
    HideArrowsAndMarkers();
    if (TimePanel)
        TimePanel->Stop();
    // The loop is told to prepare before the ad is shown, but the clock's reset and OnUIRestart
    // wait until the ad has closed.
    if (match::IGameUIEvents* manager = GameManager())
        manager->OnUIPrepareRestart();
    ShowInterstitialAd([this] {
        if (TimePanel)
            TimePanel->Reset();
        if (match::IGameUIEvents* manager = GameManager())
            manager->OnUIRestart();
    });
}

void GameUIManager::ShowPopupConfirmQuit() {
    SceneObject* object = CreatePopup(popupConfirmTemplate);
    auto* popup =
        object != nullptr ? object->GetComponent<framework::ui::game::PopupConfirm>() : nullptr;
    if (popup == nullptr) {
        return;
    }
    const bool online = IsOnline();
    popup->SetMessage(
        engine::Localization::Get(online ? TERM_CONFIRM_QUIT_ONLINE : TERM_CONFIRM_QUIT_OFFLINE));
    popup->UseButtonPositiveRed();
    // Only an offline match with a modified board can be saved. QuitGame makes the same test, so a
    // change to one needs the same change in the other, or the button would promise something else
    // than what happens.
    const bool save = !online && boardBehavior && boardBehavior->HasModified();
    popup->SetBtnYes(engine::Localization::Get(save ? TERM_SAVE_AND_QUIT : TERM_QUIT));
    popup->SetBtnNo(engine::Localization::Get(TERM_NO));
    if (!online) {
        popup->OnPanelShown.AddListener([this] { FreezeGameTime(); });
        popup->OnPanelHide.AddListener([this] { UnfreezeGameTime(); });
    }
    // Only a refusal brings the music back; after a yes QuitGame stops it for good.
    popup->OnBtnNoClickEvent.AddListener([this] { ResumeMusic(); });
    popup->OnBtnYesClickEvent.AddListener([this] { QuitGame(); });
}

void GameUIManager::QuitGame() {
    HideArrowsAndMarkers();
    if (TimePanel)
        TimePanel->Stop();
    if (AudioMusic) {
        musicStart.Kill();
        AudioMusic->Stop();
    }
    const bool online = IsOnline();
    // An online match reports its joined teams and no bots, an offline one its local players and
    // its bots separately.
    if (GameState != nullptr && AppData != nullptr) {
        if (online)
            services::EventAnalytics::PlayerQuitGame(false, *GameState, AppData->CountJoinedTeam(),
                                                     0);
        else
            services::EventAnalytics::PlayerQuitGame(true, *GameState, AppData->CountLocalPlayer(),
                                                     AppData->CountBotPlayer());
    }
    // Saved before OnUIQuit is sent, because the save reads the board and GameState and the loop
    // may begin to take the match down after that call.
    if (!online && boardBehavior && boardBehavior->HasModified())
        SaveGame();
    if (match::IGameUIEvents* manager = GameManager())
        manager->OnUIQuit();
}

void GameUIManager::SaveGame() {
    if (!boardBehavior || GameState == nullptr) {
        return;
    }
    // A fraction of a second is dropped from the time, and without a clock panel 0 is stored.
    match::GameData::SaveGame(boardBehavior->BoardStateString(), GameState->RoundNum,
                              GameState->CurrentPlayerTurn,
                              TimePanel ? static_cast<int>(TimePanel->TimeSeconds()) : 0);
}

void GameUIManager::ShowNotificationPopup(const std::string& message) {
    SceneObject* object = CreatePopup(popupNotificationTemplate);
    auto* popup = object != nullptr ? object->GetComponent<framework::ui::game::PopupNotification>()
                                    : nullptr;
    if (popup == nullptr) {
        return;
    }
    popup->SetMessage(message);
    // The animation destroys the popup when it is done, so no reference to it is kept here.
    Animations::AnimShowPopupNotificationLong(*popup);
}

// --- time and music ---

void GameUIManager::FreezeGameTime() {
    // Counted because popups can overlap. If a confirmation is shown before the pause popup has
    // hidden, the count goes 1, 2, 1, 0, and time runs again only at the last step.
    if (freezeCount++ == 0)
        framework::TimeUtils::FreezeTime();
}

void GameUIManager::UnfreezeGameTime() {
    // An unfreeze without a freeze is ignored. A count below zero would make the next
    // FreezeGameTime miss its test for 0 and leave time running.
    if (freezeCount == 0) {
        return;
    }
    if (--freezeCount == 0)
        framework::TimeUtils::UnfreezeTime();
}

void GameUIManager::PauseMusic() {
    if (AudioMusic && AudioMusic->IsPlaying())
        AudioMusic->Pause();
}

void GameUIManager::ResumeMusic() {
    if (AudioMusic && !finishing)
        AudioMusic->UnPause();
}

// Returns null for an empty path or a template that cannot be created and logs the reason, so
// callers only need to test the result. Popups are placed under DynamicPopupParent.
SceneObject* GameUIManager::CreatePopup(const std::string& templatePath) {
    if (templatePath.empty()) {
        LogUtils::Error(LOG_TAG, "a popup without a template");
        return nullptr;
    }
    SceneObject* object = engine::Resources::Instantiate(templatePath, DynamicPopupParent.Get());
    if (object == nullptr)
        LogUtils::Error(LOG_TAG, "no template " + templatePath);
    return object;
}

}  // namespace gallop::game_ui
