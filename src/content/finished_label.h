#pragma once

#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace gallop::engine {
inline namespace app {
class App;
}
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine

namespace gallop::content {

// The floating "finished" label shown over the winner's pieces, as the template
// "Effects/FinishedLabel": a golden badge with the term "label_finished" in the current
// language, on a quad that keeps facing the camera. The game places it over a piece and puts
// it on the UI layer. The badge is painted once per language and shared through the texture
// library ("Textures/FinishedLabel_<language>").
class FinishedLabel {
  public:
    static constexpr const char* TEMPLATE = "Effects/FinishedLabel";
    static constexpr const char* TERM = "label_finished";
    // World height of the badge; its width follows the words.
    static constexpr float HEIGHT = 0.56f;

    static void Build(engine::SceneObject& root);
    // The badge for the current language, painted on first use.
    static std::shared_ptr<const engine::Texture> BadgeTexture(engine::App& app);
};

}  // namespace gallop::content
