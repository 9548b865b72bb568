#pragma once

namespace gallop::services::ads {

// The most mature ad content a network may serve, from general audiences up.
enum class MaxAdContentRating { G, PG, T, MA };

constexpr const char* MaxAdContentRatingName(MaxAdContentRating rating) {
    switch (rating) {
        case MaxAdContentRating::G:
            return "G";
        case MaxAdContentRating::PG:
            return "PG";
        case MaxAdContentRating::T:
            return "T";
        case MaxAdContentRating::MA:
            return "MA";
    }
    return "?";
}

}  // namespace gallop::services::ads
