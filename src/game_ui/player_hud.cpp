/*
 * Drives one player's card: where it sits, what it shows and how its parts fade. InitComponents
 * supplies the camera, canvas and parent that placement needs; after that a routine projects the
 * snapped world point onto the canvas at a short interval, clamps it to fresh limits and moves the
 * chat bubble anchor to suit. The glow and the cue each have a tween handle of their own, so
 * restarting one leaves the other running. References are checked before use, so a card whose
 * template lacks a part still works with the rest.
 */
#include "game_ui/player_hud.h"

#include <algorithm>
#include <cmath>

#include "engine/app/app.h"
#include "engine/app/display.h"
#include "engine/localisation/localization.h"
#include "engine/routine/wait.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "framework/log_utils.h"
#include "framework/ui/rect_transform_utils.h"
#include "framework/ui_sprites.h"
#include "match/player_data.h"

namespace gallop::game_ui {

using engine::Ref;
using engine::ui::CanvasGroup;
using engine::ui::RectTransform;

namespace {

// Gives null for an index outside the list, so callers can leave the widget as it is instead of
// reading past the end.
template <class T>
T* At(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size())
               ? const_cast<T*>(&list[static_cast<std::size_t>(index)])
               : nullptr;
}

void SetAlpha(const Ref<CanvasGroup>& group, float alpha) {
    if (CanvasGroup* g = group.Get()) {
        g->SetAlpha(alpha);
    }
}

}  // namespace

void PlayerHud::Awake() {
    rectTransform = Ref<RectTransform>(GetComponent<RectTransform>());
    // The size is taken once here and used by both the limits and the bubble placement, so a later
    // resize of the card would not be noticed by either.
    if (RectTransform* rect = rectTransform.Get()) {
        width = rect->SizeDelta().x;
        height = rect->SizeDelta().y;
    }
    // These groups start invisible and are shown by their own methods.
    SetAlpha(TurnFocus, 0.0f);
    SetAlpha(DiceResult, 0.0f);
    SetAlpha(Cue, 0.0f);
    SetAlpha(Reconnecting, 0.0f);
}

void PlayerHud::InitComponents(engine::Camera* camera, engine::ui::Canvas* canvas,
                               RectTransform* parent) {
    uiCamera = Ref<engine::Camera>(camera);
    uiCanvas = Ref<engine::ui::Canvas>(canvas);
    parentRectTrans = Ref<RectTransform>(parent);
    CanvasRect = canvas != nullptr ? Ref<RectTransform>(canvas->GetComponent<RectTransform>())
                                   : Ref<RectTransform>();
    // Gives PositionMargin usable values before the first tracking step.
    UpdateLimits();
}

void PlayerHud::UpdateLimits() {
    const RectTransform* canvasRect = CanvasRect.Get();
    if (canvasRect == nullptr) {
        return;
    }
    // The card stays wholly on the canvas, whose centre is the parent's origin.
    const glm::vec2 canvasSize = canvasRect->Size();
    // Stored as maximum y, maximum x, minimum y, minimum x. With a canvas of 1000 by 800 and a
    // card of 200 by 100 this gives 350, 400, -350, -400, and the padding of 16 then makes it 334,
    // 384, -334, -384.
    positionMargin = {canvasSize.y / 2 - height / 2, canvasSize.x / 2 - width / 2,
                      height / 2 - canvasSize.y / 2, width / 2 - canvasSize.x / 2};
    // Negative for the two maxima and positive for the two minima, so adding it moves all four
    // limits inward.
    const glm::vec4 padding{-EDGE_PADDING, -EDGE_PADDING, EDGE_PADDING, EDGE_PADDING};
    // And clear of notches and rounded corners.
    const RectTransform* parent = parentRectTrans.Get();
    const engine::ui::Canvas* canvas = uiCanvas.Get();
    if (parent == nullptr || canvas == nullptr) {
        return;
    }
    // The safe area is in screen coordinates, so two opposite corners are converted to the
    // parent's units, the ones the limits use.
    const engine::Rect safe = GetApp().GetDisplay().SafeArea();
    const engine::Camera* renderCamera = canvas->RenderCamera();
    const auto low = engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *parent, {safe.x, safe.y}, renderCamera);
    const auto high = engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *parent, {safe.x + safe.width, safe.y + safe.height}, renderCamera);
    // Without both corners only the padded canvas limits apply.
    if (!low || !high) {
        positionMargin += padding;
        return;
    }
    positionMargin += padding;
    // Taking the tighter of the two limits means the safe area can only shrink the room. In the
    // example above, a safe top at 380 gives 380 - 50 - 16 = 314, which replaces 334.
    positionMargin.x = std::min(positionMargin.x, high->y - height / 2 - EDGE_PADDING);
    positionMargin.y = std::min(positionMargin.y, high->x - width / 2 - EDGE_PADDING);
    positionMargin.z = std::max(positionMargin.z, low->y + height / 2 + EDGE_PADDING);
    positionMargin.w = std::max(positionMargin.w, low->x + width / 2 + EDGE_PADDING);
}

void PlayerHud::SetPlayerData(const match::PlayerData& playerData) {
    // Team values count from 1 and the sprite lists from 0, so team 1 uses entry 0. The avatar has
    // an index of its own and isn't shifted.
    const int i = static_cast<int>(playerData.team) - 1;
    if (const framework::UISprites* sprites = UISprites.get()) {
        if (engine::ui::Image* frame = ImgFrameName.Get()) {
            if (auto* sprite = At(sprites->PlayerHudNameFrames, i)) {
                frame->SetSprite(*sprite);
            }
        }
        if (engine::ui::Image* background = ImgBackgroundColor.Get()) {
            background->SetColor(sprites->TeamColor(playerData.team));
        }
        if (engine::ui::Image* glow = ImgBackGlow.Get()) {
            if (auto* color = At(sprites->BackGlowColors, i)) {
                glow->SetColor(*color);
            }
        }
        if (engine::ui::Image* fade = ImgBottomFade.Get()) {
            if (auto* color = At(sprites->BottomGlowColors, i)) {
                fade->SetColor(*color);
            }
        }
        if (engine::ui::Image* avatar = ImgAvatar.Get()) {
            if (auto* sprite = At(sprites->Avatars, playerData.avatar)) {
                avatar->SetSprite(*sprite);
            }
        }
    } else {
        framework::LogUtils::Warning(LOG_TAG, "no UISprites on '" + Object().Path() + "'");
    }
    if (engine::ui::Text* name = TxtName.Get()) {
        name->SetText(playerData.name);
    }
    LocalPlayer = playerData.LocalPlayer();
}

void PlayerHud::SetSnapWorldPosition(glm::vec3 targetWorldPos) {
    snappedWorldPosition = targetWorldPos;
}

void PlayerHud::ToggleSnapToWorldPosition(bool snap) {
    if (snap) {
        // A repeated call while tracking keeps the running routine, so two never move the same
        // card; one that has ended is started again.
        if (!trackingRoutine || !IsRoutineRunning(*trackingRoutine)) {
            trackingRoutine = StartRoutine(Track(this));
        }
    } else if (trackingRoutine) {
        StopRoutine(*trackingRoutine);
        // Reset as well as stopped, because IsTracking only looks at whether an id is held.
        trackingRoutine.reset();
    }
}

// Loops without an end of its own and runs until ToggleSnapToWorldPosition stops it or the engine
// drops it. It places the card before the first wait.
engine::Routine PlayerHud::Track(PlayerHud* self) {
    engine::Wait step = engine::Wait::Seconds(TRACK_INTERVAL);
    for (;;) {
        self->SnapToWorldPosition();
        co_await step;
    }
}

void PlayerHud::SnapToWorldPosition() {
    RectTransform* rect = rectTransform.Get();
    const RectTransform* parent = parentRectTrans.Get();
    if (rect == nullptr || parent == nullptr) {
        return;
    }
    // The screen may have turned or been resized since the last step.
    UpdateLimits();
    const glm::vec2 point = framework::ui::RectTransformUtils::WorldPointToLocalPointInRectangle(
        snappedWorldPosition, uiCamera.Get(), uiCanvas.Get(), *parent);
    // When the card is larger than the room it has, it sits in the middle of that room.
    const auto clamp = [](float value, float low, float high) {
        // std::clamp is undefined when low exceeds high, which happens once the card is larger
        // than its room. Limits of 20 and -10 then give 5, the middle.
        return low <= high ? std::clamp(value, low, high) : (low + high) / 2;
    };
    // The margin holds y before x, so x is clamped between w and y, and y between z and x.
    rect->SetAnchoredPosition({clamp(point.x, positionMargin.w, positionMargin.y),
                               clamp(point.y, positionMargin.z, positionMargin.x)});
    PlaceChatBubbleAnchor();
}

// Tries the outer side above or below first, then the outer side to the left or right, and turns
// toward the middle only when neither has room. It relies on the card's position just set, so it
// runs after the clamp.
void PlayerHud::PlaceChatBubbleAnchor() {
    RectTransform* anchor = ChatBubbleAnchored.Get();
    const RectTransform* rect = rectTransform.Get();
    const RectTransform* canvasRect = CanvasRect.Get();
    if (anchor == nullptr || rect == nullptr || canvasRect == nullptr) {
        return;
    }
    const glm::vec2 canvasSize = canvasRect->Size();
    const glm::vec2 position = rect->AnchoredPosition();
    // A card exactly on the middle line counts as below it, and likewise as left of it.
    const float up = position.y > 0 ? 1.0f : -1.0f;
    const float right = position.x > 0 ? 1.0f : -1.0f;
    // The distance from the card's centre to the bubble's centre: for a card 100 high, 50 + 12 +
    // 52 = 114.
    const float vertical = height / 2 + BUBBLE_GAP + BUBBLE_HALF_HEIGHT;
    const float horizontal = width / 2 + BUBBLE_GAP + BUBBLE_HALF_WIDTH;
    // The space between the card's outer edge and the canvas edge on the side it is nearer to.
    const float roomY = canvasSize.y / 2 - std::abs(position.y) - height / 2;
    const float roomX = canvasSize.x / 2 - std::abs(position.x) - width / 2;
    // The whole bubble, its gap and the edge padding must fit: 2 * 52 + 12 + 16 = 132 units here,
    // and 2 * 150 + 12 + 16 = 328 sideways.
    if (roomY >= 2 * BUBBLE_HALF_HEIGHT + BUBBLE_GAP + EDGE_PADDING) {
        anchor->SetAnchoredPosition({0.0f, up * vertical});
    } else if (roomX >= 2 * BUBBLE_HALF_WIDTH + BUBBLE_GAP + EDGE_PADDING) {
        anchor->SetAnchoredPosition({right * horizontal, 0.0f});
    } else if (canvasSize.y >= canvasSize.x) {
        // The sign is flipped, so the bubble goes toward the middle of the canvas.
        anchor->SetAnchoredPosition({-right * horizontal, 0.0f});
    } else {
        anchor->SetAnchoredPosition({0.0f, -up * vertical});
    }
}

void PlayerHud::ShowDiceResult(int dice1, int dice2) {
    if (const framework::UISprites* sprites = UISprites.get()) {
        for (const auto& [image, value] :
             {std::pair{ImgDice1.Get(), dice1}, std::pair{ImgDice2.Get(), dice2}}) {
            if (image == nullptr) {
                continue;
            }
            // A throw of 1 uses entry 0. A value outside the list leaves the die's previous sprite
            // in place, and the group is still shown.
            if (auto* sprite = At(sprites->DiceResults, value - 1)) {
                image->SetSprite(*sprite);
            }
        }
    }
    SetAlpha(DiceResult, 1.0f);
}

void PlayerHud::HideDiceResult() {
    SetAlpha(DiceResult, 0.0f);
}

void PlayerHud::CurrentTurnFocus() {
    FadeFocus(1.0f);
}

void PlayerHud::CurrentTurnUnfocus() {
    FadeFocus(0.0f);
}

void PlayerHud::FadeFocus(float to) {
    // Stops the earlier fade, or two tweens would write the same alpha. The new one reads the
    // current alpha, so a change of turn in mid-fade goes on from there.
    focusTween.Kill();
    // The tween's functions hold this reference rather than a raw pointer, so they can tell when
    // the group is gone.
    const Ref<CanvasGroup> group = TurnFocus;
    if (group.Get() == nullptr) {
        return;
    }
    focusTween = engine::Tweens::FloatTo([group] { return group ? group->Alpha() : 0.0f; },
                                         [group](const float& alpha) {
                                             if (CanvasGroup* g = group.Get()) {
                                                 g->SetAlpha(alpha);
                                             }
                                         },
                                         to, FOCUS_SECONDS)
                     .SetEase(engine::Ease::OUT_EXPO)
                     .SetTarget(&Object());
}

void PlayerHud::ShowCue(const std::string& text) {
    if (engine::ui::Text* cueText = TxtCue.Get()) {
        cueText->SetText(text);
    }
    cueTween.Kill();
    const Ref<CanvasGroup> group = Cue;
    if (group.Get() == nullptr) {
        return;
    }
    // Fade in, hold and fade out together: 1.5 + 2 * 0.15 = 1.8 seconds. The tween's value is then
    // simply the time elapsed.
    const float total = CUE_SECONDS + 2 * CUE_FADE_SECONDS;
    cueTween = engine::Tweens::Virtual(0.0f, total, total, [group](float t) {
                   CanvasGroup* g = group.Get();
                   if (g == nullptr) {
                       return;
                   }
                   const float in = t / CUE_FADE_SECONDS;
                   const float out = (CUE_SECONDS + 2 * CUE_FADE_SECONDS - t) / CUE_FADE_SECONDS;
                   // The smaller ramp wins. At 0.075 seconds the rising one gives 0.5, in the
                   // middle both exceed 1 and are cut to 1, and at 1.725 the falling one gives 0.5
                   // again.
                   g->SetAlpha(std::clamp(std::min(in, out), 0.0f, 1.0f));
               }).SetTarget(&Object());
}

void PlayerHud::SetReconnecting(bool reconnecting) {
    reconnectingShown = reconnecting;
    if (reconnecting) {
        if (engine::ui::Text* text = TxtReconnecting.Get()) {
            // Looked up each time the notice is shown, so it uses the language current at that
            // moment.
            text->SetText(engine::Localization::Get(RECONNECTING_TERM));
        }
    }
    SetAlpha(Reconnecting, reconnecting ? 1.0f : 0.0f);
}

}  // namespace gallop::game_ui
