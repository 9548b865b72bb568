#pragma once

namespace gallop::services::ads {

class AdConstants {
  public:
    // The ad unit id of a platform that is neither Android nor iPhone; networks that only
    // serve phones reject it.
    static constexpr const char* AD_UNEXPECTED_PLATFORM = "unexpected_platform";
};

}  // namespace gallop::services::ads
