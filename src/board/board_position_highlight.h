#pragma once

#include <glm/vec3.hpp>
#include <span>
#include <string>
#include <vector>

#include "board/highlight_item.h"
#include "engine/base/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace gallop::board {

// Parent of the markers of the squares the movable pieces would pass, land on and kick on.
// Move markers take world points as local positions, so this object sits at the world origin
// without rotation or scale.
class BoardPositionHighlight : public engine::Component {
  public:
    static constexpr float FADE_DURATION = 0.25f;

    std::string moveHighlightTemplate;
    std::string kickHighlightTemplate;

    // Creates the markers and fades them all in together; Hide is expected in between.
    void Show(std::span<const glm::vec3> highlightPoints,
              std::span<const glm::vec3> kickPiecePoints);
    // Destroys every marker (at the end of the frame).
    void Hide();

    const std::vector<engine::Ref<HighlightItem>>& HighlightItems() const { return highlightItems; }

  private:
    HighlightItem* CreateItem(const std::string& templatePath, bool kick, glm::vec3 point);
    engine::Routine FadeIn();

    std::vector<engine::Ref<HighlightItem>> highlightItems;
    engine::RoutineId fadeRoutine{};
};

}  // namespace gallop::board
