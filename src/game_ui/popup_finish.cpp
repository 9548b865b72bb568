/*
 * Fills in and runs the end-of-match screen through references that SetParts wires and that may
 * each be null. SetParts has to come before Awake, which hides only the parts already wired.
 * SetGameResult then fills the ranking, settles localPlayerWin and picks the title, confetti,
 * music and applause from it. AnimContinueText starts a separate routine that reveals the prompt,
 * waits for a tap and raises OnExitInvoked.
 */
#include "game_ui/popup_finish.h"

#include "board/touch_utils.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/localisation/localization.h"
#include "engine/routine/wait.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/log_utils.h"
#include "framework/ui/animations.h"
#include "game_ui/item_list_rank.h"

namespace gallop::game_ui {

using engine::Ref;

void PopupFinish::SetParts(const Parts& parts) {
    imgLabelTitle = Ref<engine::ui::Image>(parts.ImgLabelTitle);
    txtTitle = Ref<engine::ui::Text>(parts.TxtTitle);
    txtTime = Ref<engine::ui::Text>(parts.TxtTime);
    txtDiceVerdict = Ref<engine::ui::Text>(parts.TxtDiceVerdict);
    itemRanks.clear();
    // A null row still takes a slot, so an index in itemRanks keeps matching the finishing
    // position.
    for (ItemListRank* row : parts.ItemRanks)
        itemRanks.emplace_back(row);
    txtContinue = Ref<engine::ui::Text>(parts.TxtContinue);
    engine::SceneObject* prompt = parts.ContinuePrompt;
    // With neither a prompt nor a continue text, continuePrompt stays empty. PromptRoutine then
    // skips the fade, pulse and sound but still waits for the tap and raises the exit event.
    if (prompt == nullptr && parts.TxtContinue != nullptr)
        prompt = &parts.TxtContinue->Object();
    continuePrompt = Ref<engine::SceneObject>(prompt);
    fxConfetti = Ref<engine::SceneObject>(parts.FxConfetti);
    audioMusic = Ref<engine::AudioSource>(parts.audioMusic);
    audioApplause = Ref<engine::AudioSource>(parts.audioApplause);
}

engine::ui::Text* PopupFinish::TxtTitle() const {
    return txtTitle.Get();
}

engine::ui::Text* PopupFinish::TxtTime() const {
    return txtTime.Get();
}

engine::ui::Text* PopupFinish::TxtDiceVerdict() const {
    return txtDiceVerdict.Get();
}

engine::ui::Text* PopupFinish::TxtContinue() const {
    return txtContinue.Get();
}

engine::SceneObject* PopupFinish::FxConfetti() const {
    return fxConfetti.Get();
}

// Gives null both for an index past the last row and for a slot whose row is empty, so callers
// need one check.
ItemListRank* PopupFinish::ItemRank(std::size_t index) const {
    return index < itemRanks.size() ? itemRanks[index].Get() : nullptr;
}

void PopupFinish::Awake() {
    if (engine::SceneObject* prompt = continuePrompt.Get()) {
        // The group is added here when the template has none, because PromptRoutine only looks it
        // up and would skip the fade without it. Alpha 0 hides the prompt while its object stays
        // active.
        engine::ui::CanvasGroup* group = prompt->GetComponent<engine::ui::CanvasGroup>();
        if (group == nullptr)
            group = &prompt->AddComponent<engine::ui::CanvasGroup>();
        group->SetAlpha(0.0f);
    }
    if (engine::SceneObject* confetti = fxConfetti.Get())
        confetti->SetActive(false);
    if (engine::ui::Text* verdict = txtDiceVerdict.Get())
        verdict->Object().SetActive(false);
}

// Wording and colour both follow verdict.verified, so they cannot disagree. The reason is appended
// as it comes, without a lookup in the localisation. Awake switched the text's object off, so it
// has to be activated here to be seen.
void PopupFinish::SetDiceVerdict(const match::DiceVerdict& verdict) {
    engine::ui::Text* text = txtDiceVerdict.Get();
    if (text == nullptr)
        return;
    if (verdict.verified) {
        text->SetText(engine::Localization::Get(DICE_VERIFIED_TERM));
    } else {
        text->SetText(engine::Localization::Get(DICE_VERIFY_FAILED_TERM) + " " + verdict.reason);
    }
    text->SetColor(verdict.verified ? verifiedColor : failedColor);
    text->Object().SetActive(true);
}

void PopupFinish::SetGameTime(const std::string& timeString) {
    if (engine::ui::Text* text = txtTime.Get())
        text->SetText(timeString);
}

void PopupFinish::SetGameResult(const std::vector<match::PlayerData>& orderedPlayerData) {
    // Walks the rows, not the players, so that leftover rows get hidden: with 4 rows and 2
    // players, rows 0 and 1 are filled and rows 2 and 3 deactivated. Players beyond the last row
    // are not shown and only cause the warning below.
    for (std::size_t j = 0; j < itemRanks.size(); ++j) {
        ItemListRank* row = itemRanks[j].Get();
        if (row == nullptr)
            continue;
        const bool used = j < orderedPlayerData.size();
        row->Object().SetActive(used);
        if (used) {
            const match::PlayerData& player = orderedPlayerData[j];
            row->SetData(player.team, player.name, player.LocalPlayer());
        }
    }
    if (orderedPlayerData.size() > itemRanks.size()) {
        framework::LogUtils::Warning(LOG_TAG, std::to_string(orderedPlayerData.size()) +
                                                  " players for " +
                                                  std::to_string(itemRanks.size()) + " rows");
    }
    // The empty check must come first, since front() on an empty vector is undefined. An empty
    // ranking counts as no local win.
    localPlayerWin = !orderedPlayerData.empty() && orderedPlayerData.front().LocalPlayer();
    // Set in both cases, so a later result without a local win turns the confetti off again.
    if (engine::SceneObject* confetti = fxConfetti.Get())
        confetti->SetActive(localPlayerWin);
    if (engine::ui::Text* title = txtTitle.Get())
        title->SetText(
            engine::Localization::Get(localPlayerWin ? TITLE_VICTORY_TERM : TITLE_FINISHED_TERM));
    engine::AudioSource* music = audioMusic.Get();
    if (localPlayerWin) {
        if (engine::ui::Image* label = imgLabelTitle.Get())
            label->SetOverrideSprite(spriteLabelTitleWin);
        if (music != nullptr) {
            music->SetClip(soundMusicWin);
            music->SetLoop(false);
            music->Play();
        }
        // Does not depend on the music source: a win without one still gets its applause.
        StartRoutine(Applause(this));
    } else if (music != nullptr) {
        music->SetClip(soundMusicLose);
        music->SetLoop(false);
        music->Play();
    }
}

engine::Routine PopupFinish::Applause(PopupFinish* self) {
    engine::Wait start = engine::Wait::Seconds(APPLAUSE_DELAY);
    co_await start;
    engine::AudioSource* applause = self->audioApplause.Get();
    if (applause == nullptr)
        co_return;
    applause->Play();
    engine::Wait fadeDelay = engine::Wait::Seconds(APPLAUSE_FADE_DELAY);
    co_await fadeDelay;
    const Ref<engine::AudioSource> source(*applause);
    // The tween goes on after this routine has returned, so both lambdas hold their own copy of
    // the reference and test it at each step. Counted from the start of the routine, the sound
    // begins at 0.5 s, the fade at 1 s, and silence is reached at 3.5 s. The quartic ease keeps
    // the applause loud at first: halfway through the fade about 94 percent of the volume is left
    // (1 - 0.5^4).
    engine::Tweens::FloatTo([source] { return source ? source->Volume() : 0.0f; },
                            [source](const float& volume) {
                                if (source)
                                    source->SetVolume(volume);
                            },
                            0.0f, APPLAUSE_FADE_DURATION)
        .SetEase(engine::Ease::IN_QUART)
        .SetTarget(&applause->Object());
}

// promptStarted is not cleared again, so repeated calls cannot start a second routine that would
// wait for the same tap.
void PopupFinish::AnimContinueText() {
    if (promptStarted)
        return;
    promptStarted = true;
    StartRoutine(PromptRoutine(this));
}

engine::Routine PopupFinish::PromptRoutine(PopupFinish* self) {
    // The delay is read once, when the routine gets here; changing delayShowTapContinue later does
    // not alter a wait already begun.
    engine::Wait delay = engine::Wait::Seconds(self->delayShowTapContinue);
    co_await delay;
    // The prompt is fetched again after each wait instead of being kept across it, so an object
    // that has gone in the meantime is skipped. The fade is not awaited, so a tap during its half
    // second already counts.
    if (engine::SceneObject* prompt = self->continuePrompt.Get()) {
        if (auto* group = prompt->GetComponent<engine::ui::CanvasGroup>())
            framework::ui::Animations::FadeGroup(*group, 1.0f, CONTINUE_FADE_DURATION)
                .SetEase(engine::Ease::IN_SINE);
        if (auto* pulse = prompt->GetComponent<engine::Animator>())
            pulse->Play(CONTINUE_PULSE_STATE);
    }
    engine::Routine tap = board::TouchUtils::WaitForTap();
    co_await std::move(tap);
    if (engine::SceneObject* prompt = self->continuePrompt.Get()) {
        if (auto* sound = prompt->GetComponent<engine::AudioSource>())
            sound->Play();
    }
    // The flag is set before the event, so it already reads true for whatever the listeners run.
    if (!self->exitInvoked) {
        self->exitInvoked = true;
        self->OnExitInvoked.Invoke();
    }
}

}  // namespace gallop::game_ui
