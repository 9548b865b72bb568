#pragma once

#include <memory>
#include <string>

#include "core/team_enum.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine::ui {
class Image;
class Text;
}  // namespace gallop::engine::ui
namespace gallop::framework {
struct UISprites;
}

namespace gallop::game_ui {

// One row of the finish ranking: the team's colour and horse head, the player's name, and a
// highlight on a local player's row. Names have no length limit, so a name wider than its box
// is set smaller, down to the caption size, and beyond that cut short with an ellipsis.
class ItemListRank : public engine::Component {
  public:
    struct Parts {
        engine::ui::Image* ImgTeamColor = nullptr;
        engine::ui::Image* ImgHorseHead = nullptr;
        engine::ui::Text* TxtName = nullptr;
        engine::ui::Image* ImgHighlight = nullptr;
    };
    // Wired by the template.
    void SetParts(const Parts& parts);

    void SetData(core::TeamEnum team, const std::string& name, bool localPlayer);

    std::shared_ptr<const framework::UISprites> UISprites;

    static constexpr float MIN_NAME_SIZE = 22.0f;

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    // Fits the name to the box's width (known once the row has been laid out).
    void FitName(float width);

    std::string name;
    float nameSize = 0.0f;
    float fittedWidth = -1.0f;
    engine::Ref<engine::ui::Image> imgTeamColor;
    engine::Ref<engine::ui::Image> imgHorseHead;
    engine::Ref<engine::ui::Text> txtName;
    engine::Ref<engine::ui::Image> imgHighlight;
};

}  // namespace gallop::game_ui
