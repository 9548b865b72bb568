#pragma once

#include <string>

#include "engine/base/event.h"

namespace gallop::services::ads {

// Raised with the network's error message when an ad fails to load.
using AdFailedToLoadEvent = engine::Event<const std::string&>;

}  // namespace gallop::services::ads
