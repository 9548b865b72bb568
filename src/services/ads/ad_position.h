#pragma once

namespace gallop::services::ads {

// Where on the screen an ad network places a banner view, inside the safe area.
enum class AdPosition { TOP, BOTTOM, TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT, CENTER };

}  // namespace gallop::services::ads
