#pragma once

#include <memory>
#include <string_view>

#include "core/team_enum.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine {
inline namespace animation {
class Animator;
}
inline namespace audio {
class AudioSource;
}
}  // namespace gallop::engine
namespace gallop::engine::ui {
class Image;
class Sprite;
}  // namespace gallop::engine::ui

namespace gallop::game_ui {

// The banner that announces a local player's turn: a team's banner in hot-seat matches, the
// your-turn banner otherwise, in the current language. The animator's "Show" state pops it in
// and out again.
class PopupGameTurn : public engine::Component {
  public:
    using SpriteRef = std::shared_ptr<const engine::ui::Sprite>;
    static constexpr const char* SHOW_STATE = "Show";

    engine::Ref<engine::ui::Image> ImgTurnNotice;
    // The banner's animator; its own when the scene sets none.
    engine::Ref<engine::Animator> Animator;
    engine::Ref<engine::AudioSource> AudioSource;
    SpriteRef spriteRedTurnVi, spriteBlueTurnVi, spriteYellowTurnVi, spriteGreenTurnVi;
    SpriteRef spriteRedTurnEn, spriteBlueTurnEn, spriteYellowTurnEn, spriteGreenTurnEn;
    SpriteRef spriteYourTurnEn;
    bool IsUsingEnglish = false;

    // The team's banner.
    void Show(core::TeamEnum team);
    // The banner on the image.
    void Show();

  protected:
    void Awake() override;
    void Start() override;

  private:
    SpriteRef TeamBanner(core::TeamEnum team) const;
    void ShowSprite(const SpriteRef& sprite);
};

}  // namespace gallop::game_ui
