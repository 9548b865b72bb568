/*
 * Simulates falling paper as UI images, one child object per bit, moved by hand in Update.
 * OnEnable only arms the effect; Update spawns the bits once the rectangle has a size, then moves
 * them and relaunches those that leave at the bottom while the rain lasts. Afterwards a bit is
 * deactivated as it drops out, and OnDisable destroys them all.
 */
#include "game_ui/confetti_fx.h"

#include <cmath>
#include <string>

#include "engine/app/time.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace gallop::game_ui {

namespace {
constexpr float SWAY = 40.0f;      // units either side
constexpr float SWAY_RATE = 2.6f;  // radians per second
}  // namespace

int ConfettiFx::ActivePieces() const {
    int active = 0;
    for (const Piece& piece : pieces) {
        if (piece.falling)
            ++active;
    }
    return active;
}

void ConfettiFx::OnEnable() {
    Clear();
    elapsed = 0.0f;
    // Launched once the rectangle has been laid out: before that it has no size.
    pending = true;
}

void ConfettiFx::Spawn(float height) {
    pending = false;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& bit =
            engine::SceneObject::Create("Bit" + std::to_string(i), &Object());
        auto& rect = bit.AddComponent<engine::ui::RectTransform>();
        // Anchored to the lower left corner, so y = 0 is the bottom edge of the area and y =
        // height its top.
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetSizeDelta(pieceSize);
        auto& image = bit.AddComponent<engine::ui::Image>();
        // The colours repeat in order: with three of them, bit 4 takes colours[1].
        image.SetColor(colors.empty() ? engine::Color{1, 1, 1, 1}
                                      : colors[static_cast<std::size_t>(i) % colors.size()]);
        Piece piece;
        piece.rect = engine::Ref<engine::ui::RectTransform>(rect);
        // The first shower is spread over the upper screen so it does not arrive as one line.
        Launch(piece, height, true);
        pieces.push_back(piece);
    }
}

void ConfettiFx::OnDisable() {
    Clear();
}

void ConfettiFx::Clear() {
    for (Piece& piece : pieces) {
        if (piece.rect)
            engine::SceneObject::Destroy(&piece.rect->Object());
    }
    pieces.clear();
}

void ConfettiFx::Launch(Piece& piece, float height, bool spread) {
    engine::ui::RectTransform* area = GetComponent<engine::ui::RectTransform>();
    const float width = area != nullptr ? area->Size().x : 0.0f;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    piece.position.x = unit(random) * width;
    // Starts above the top edge. With a height of 1000 and a piece 30 high, a relaunched bit
    // starts at 1030 and one of the first shower between 1030 and 1630.
    piece.position.y = height + pieceSize.y + (spread ? unit(random) * height * 0.6f : 0.0f);
    piece.speed = minSpeed + unit(random) * (maxSpeed - minSpeed);
    // Lies between -360 and 360, so bits turn either way.
    piece.spin = (unit(random) - 0.5f) * 720.0f;
    piece.swayPhase = unit(random) * 6.2832f;
    piece.angle = unit(random) * 360.0f;
    piece.falling = true;
    if (piece.rect)
        piece.rect->Object().SetActive(true);
}

void ConfettiFx::Update() {
    engine::ui::RectTransform* area = GetComponent<engine::ui::RectTransform>();
    const glm::vec2 size = area != nullptr ? area->Size() : glm::vec2(0.0f);
    if (pending) {
        // Returns before `elapsed` grows, so waiting for the layout does not shorten the rain.
        if (size.x <= 0.0f || size.y <= 0.0f)
            return;
        Spawn(size.y);
    }
    const float dt = engine::Time::UnscaledDeltaTime();
    elapsed += dt;
    for (Piece& piece : pieces) {
        if (!piece.falling || !piece.rect)
            continue;
        piece.position.y -= piece.speed * dt;
        piece.swayPhase += SWAY_RATE * dt;
        piece.angle += piece.spin * dt;
        // The bit is now a full piece height below the edge. A relaunched one goes on to be placed
        // at its new start in this same frame, while a retired one has nothing left to place.
        if (piece.position.y < -pieceSize.y) {
            if (IsRaining()) {
                Launch(piece, size.y, false);
            } else {
                piece.falling = false;
                piece.rect->Object().SetActive(false);
                continue;
            }
        }
        // The sway is added only to the displayed position, so position.x stays the middle line of
        // the swing and does not drift.
        piece.rect->SetAnchoredPosition(
            {piece.position.x + SWAY * std::sin(piece.swayPhase), piece.position.y});
        // Turning about the vertical axis as well makes the paper flutter.
        piece.rect->GetTransform().SetLocalEulerAngles(
            {0.0f, 60.0f * std::sin(piece.swayPhase * 1.7f), piece.angle});
    }
}

}  // namespace gallop::game_ui
