/*
 * Gathers the counters that AppPrefs stores, turns a pair of them into a percentage text and adds
 * a finished match to them. No counts are cached here, so each Load reads the preferences again.
 */
#include "menu/match_statistics.h"

#include "framework/string_utils.h"
#include "menu/app_prefs.h"

namespace gallop::menu {

MatchStatistics::Counts MatchStatistics::Load() {
    Counts counts;
    counts.onlineWins = AppPrefs::LoadWinNumber(false);
    counts.onlineMatches = AppPrefs::LoadTotalMatchesNumber(false);
    counts.offlineWins = AppPrefs::LoadWinNumber(true);
    counts.offlineMatches = AppPrefs::LoadTotalMatchesNumber(true);
    return counts;
}

std::string MatchStatistics::WinPercentage(int wins, int matches) {
    // Handled apart because 0 / 0 in floating point gives NaN.
    if (matches == 0) {
        return "0%";
    }
    const float quotient = static_cast<float>(wins) / static_cast<float>(matches);
    return framework::StringUtils::FormatPercentage(quotient, "");
}

void MatchStatistics::CountFinishedMatch(match::GameModeEnum mode,
                                         match::PlayerTypeEnum winnerType) {
    const bool offlineMode = mode != match::GameModeEnum::MULTI_ONLINE;
    // Written before the win, so a stop between the two writes does not leave a win without its
    // match.
    AppPrefs::SaveTotalMatchesNumber(offlineMode);
    if (winnerType == match::PlayerTypeEnum::LOCAL_PLAYER) {
        AppPrefs::SaveWinNumber(offlineMode);
    }
}

}  // namespace gallop::menu
