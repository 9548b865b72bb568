/*
 * Passes the component's current Link to LinkUtils::OpenURL when Navigate is called.
 */
#include "framework/link_navigate_behavior.h"

#include "framework/link_utils.h"

namespace gallop::framework {

void LinkNavigateBehavior::Navigate() {
    LinkUtils::OpenURL(Link);
}

}  // namespace gallop::framework
