#pragma once

namespace gallop::services::ads {

// How long, in real seconds, an ad unit waits for the network before it gives up, so that no
// ad ever holds the game: a load that is never answered counts as failed, and a shown ad that
// never opens or never closes counts as closed.
struct AdTimeouts {
    double LoadSeconds = 8.0;
    double OpenSeconds = 5.0;
    double ShowSeconds = 60.0;
};

}  // namespace gallop::services::ads
