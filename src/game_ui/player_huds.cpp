/*
 * Owns the cards of all seats and passes calls about a team on to that team's card. InitPlayerHUDs
 * builds the cards and must come first, since the other methods find a card by its slot and do
 * nothing for an empty one. SetHudPositions then gives each card its world point, and
 * ToggleSnapPlayerHuds starts or stops the cards following theirs. The team in focus and the team
 * whose dice are showing are remembered here, so the next change knows which card to reset.
 */
#include "game_ui/player_huds.h"

#include "core/enum_utils.h"
#include "engine/assets/resources.h"
#include "engine/localisation/localization.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/log_utils.h"
#include "game_ui/player_hud.h"
#include "match/player_data.h"

namespace gallop::game_ui {

using engine::Ref;

// Can be called again for a new set of players, as each slot's old card is destroyed first. Cards
// are stored by seat but looked up by team value minus 1, so seat 0 must hold team 1, seat 1 team
// 2 and so on.
void PlayerHuds::InitPlayerHUDs(std::span<const match::PlayerData> dataPlayers) {
    for (std::size_t seat = 0; seat < huds.size(); ++seat) {
        if (PlayerHud* old = huds[seat].Get()) {
            engine::SceneObject::Destroy(&old->Object());
        }
        // Emptied before the checks below, so a seat that is not joined, or whose card fails,
        // reads as null.
        huds[seat] = nullptr;
        if (seat >= dataPlayers.size() || !dataPlayers[seat].IsJoined()) {
            continue;
        }
        engine::SceneObject* card = engine::Resources::Instantiate(hudTemplate, &Object());
        PlayerHud* hud = card != nullptr ? card->GetComponent<PlayerHud>() : nullptr;
        if (hud == nullptr) {
            framework::LogUtils::Error(LOG_TAG, "no player card from '" + hudTemplate + "'");
            if (card != nullptr) {
                engine::SceneObject::Destroy(card);
            }
            continue;
        }
        card->SetName(std::string("PlayerHud_") +
                      std::string(core::ToString(dataPlayers[seat].team)));
        // The cards are children of this object, so its rectangle is the one their positions are
        // measured and clamped in.
        hud->InitComponents(CameraWorld.Get(), RenderCanvas.Get(),
                            GetComponent<engine::ui::RectTransform>());
        hud->SetPlayerData(dataPlayers[seat]);
        huds[seat] = Ref<PlayerHud>(hud);
    }
}

// Picks the margin by the quadrant of the board the point lies in. In the top view the sideways
// part is dropped and both cards of a row share one y, Red's for negative z and Yellow's for
// positive z. A point on either axis gets no margin.
glm::vec2 PlayerHuds::MarginFor(glm::vec3 point, bool topView) const {
    if (point.x < 0 && point.z < 0) {
        return topView ? glm::vec2(0.0f, RedHudMargin.y) : RedHudMargin;
    }
    if (point.x > 0 && point.z < 0) {
        return topView ? glm::vec2(0.0f, RedHudMargin.y) : BlueHudMargin;
    }
    if (point.x > 0 && point.z > 0) {
        return topView ? glm::vec2(0.0f, YellowHudMargin.y) : YellowHudMargin;
    }
    if (point.x < 0 && point.z > 0) {
        return topView ? glm::vec2(0.0f, YellowHudMargin.y) : GreenHudMargin;
    }
    return {0.0f, 0.0f};
}

void PlayerHuds::SetHudPositions(std::span<const glm::vec3> teamHomePositions, bool topView) {
    // Stops at the shorter of the two lists; position i belongs to the card in slot i.
    for (std::size_t i = 0; i < huds.size() && i < teamHomePositions.size(); ++i) {
        PlayerHud* hud = huds[i].Get();
        if (hud == nullptr) {
            continue;
        }
        const glm::vec3 point = teamHomePositions[i];
        const glm::vec2 margin = MarginFor(point, topView);
        // The margin lies in the board's plane, so its y is added to the world z and the height is
        // left alone.
        hud->SetSnapWorldPosition({point.x + margin.x, point.y, point.z + margin.y});
    }
}

void PlayerHuds::ToggleSnapPlayerHuds(bool snap) {
    for (const Ref<PlayerHud>& hud : huds) {
        if (PlayerHud* card = hud.Get()) {
            card->ToggleSnapToWorldPosition(snap);
        }
    }
}

void PlayerHuds::ShowCurrentTurn(core::TeamEnum team) {
    // The old card is unfocused before the new one is focused. If the team is the same, the second
    // call replaces the fade just started and the card ends up glowing.
    if (PlayerHud* previous = GetItem(FocusTurn)) {
        previous->CurrentTurnUnfocus();
    }
    FocusTurn = team;
    if (PlayerHud* current = GetItem(team)) {
        current->CurrentTurnFocus();
    }
}

void PlayerHuds::ShowDiceResult(core::TeamEnum team, int dice1, int dice2) {
    // Remembered even when the team has no card, so HideDiceResult needs no argument. Only the
    // latest team is kept, so one result has to be hidden before another team's is shown.
    ShowDice = team;
    if (PlayerHud* hud = GetItem(team)) {
        hud->ShowDiceResult(dice1, dice2);
    }
}

void PlayerHuds::HideDiceResult() {
    if (PlayerHud* hud = GetItem(ShowDice)) {
        hud->HideDiceResult();
    }
}

// Fades the shared group from its current alpha to 0. The cards themselves stay alive and go on
// following their points.
void PlayerHuds::Hide() {
    const Ref<engine::ui::CanvasGroup> group = CanvasGroup;
    if (group.Get() == nullptr) {
        return;
    }
    hideTween.Kill();
    hideTween = engine::Tweens::FloatTo([group] { return group ? group->Alpha() : 0.0f; },
                                        [group](const float& alpha) {
                                            if (engine::ui::CanvasGroup* g = group.Get()) {
                                                g->SetAlpha(alpha);
                                            }
                                        },
                                        0.0f, HIDE_SECONDS)
                    .SetTarget(&Object());
}

void PlayerHuds::DestroyItem(core::TeamEnum team) {
    const int index = static_cast<int>(team) - 1;
    if (index < 0 || index >= SEAT_COUNT) {
        return;
    }
    Ref<PlayerHud>& hud = huds[static_cast<std::size_t>(index)];
    if (PlayerHud* card = hud.Get()) {
        engine::SceneObject::Destroy(&card->Object());
    }
    // Clears the slot at once, so later calls for this team find no card.
    hud = nullptr;
}

// Team 1 is slot 0. A value outside the seats gives null, as does an empty slot, which is why the
// callers here test the result.
PlayerHud* PlayerHuds::GetItem(core::TeamEnum team) const {
    const int index = static_cast<int>(team) - 1;
    if (index < 0 || index >= SEAT_COUNT) {
        return nullptr;
    }
    return huds[static_cast<std::size_t>(index)].Get();
}

// Keeps the gaps: an empty seat is a null entry, so the index still tells the team.
std::array<PlayerHud*, PlayerHuds::SEAT_COUNT> PlayerHuds::Items() const {
    std::array<PlayerHud*, SEAT_COUNT> items{};
    for (std::size_t i = 0; i < huds.size(); ++i) {
        items[i] = huds[i].Get();
    }
    return items;
}

// Without a card for the team the cue is dropped, not kept for later.
void PlayerHuds::ShowNoMoveCue(core::TeamEnum team) {
    if (PlayerHud* hud = GetItem(team)) {
        hud->ShowCue(engine::Localization::Get(CUE_NO_MOVE_TERM));
    }
}

void PlayerHuds::ShowThrowAgainCue(core::TeamEnum team) {
    if (PlayerHud* hud = GetItem(team)) {
        hud->ShowCue(engine::Localization::Get(CUE_THROW_AGAIN_TERM));
    }
}

void PlayerHuds::SetReconnecting(core::TeamEnum team, bool reconnecting) {
    if (PlayerHud* hud = GetItem(team)) {
        hud->SetReconnecting(reconnecting);
    }
}

}  // namespace gallop::game_ui
