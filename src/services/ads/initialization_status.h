#pragma once

#include <string>

namespace gallop::services::ads {

// What an ad network reports once it has started.
struct InitializationStatus {
    std::string Network;
    std::string Description;
};

}  // namespace gallop::services::ads
