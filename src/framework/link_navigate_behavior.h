#pragma once

#include <string>

#include "engine/scene/component.h"

namespace gallop::framework {

// Opens a web address, for a button.
class LinkNavigateBehavior : public engine::Component {
  public:
    static constexpr const char* DEFAULT_LINK = "https://gallop.games/";

    std::string Link = DEFAULT_LINK;

    void Navigate();
};

}  // namespace gallop::framework
