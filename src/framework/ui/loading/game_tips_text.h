#pragma once

#include <array>
#include <string_view>

#include "core/random_source.h"
#include "engine/scene/component.h"

namespace gallop::framework::ui::loading {

// Shows one of the game tips, chosen at random when it starts, in the text on its object.
class GameTipsText : public engine::Component {
  public:
    static constexpr std::array<std::string_view, 5> TIP_TERMS = {
        "msg_game_tip_1", "msg_game_tip_2", "msg_game_tip_3", "msg_game_tip_4", "msg_game_tip_5"};

    std::string_view ShownTerm() const { return shownTerm; }

  protected:
    void Start() override;

  private:
    core::RandomSource random;
    std::string_view shownTerm;
};

}  // namespace gallop::framework::ui::loading
