/*
 * Seats an offline session and reports the UI ready once a game loop is there to hear it. Awake
 * makes the object outlive scene loads, Start writes the seats into AppData, and Update looks each
 * frame for a registered loop, calls OnUIReady on it and destroys the object. It opens no room and
 * loads no scene itself, so something else has to bring the game scene up.
 */
#include "match/match_starter.h"

#include <algorithm>
#include <string>

#include "engine/scene/scene_object.h"
#include "framework/log_utils.h"
#include "match/app_data.h"
#include "match/game_state.h"
#include "match/game_ui_events.h"

namespace gallop::match {

using framework::LogUtils;

// Reads the list front to back: "none,bot,human" gives NOT_JOINED, BOT, LOCAL_PLAYER. A trailing
// comma leaves an empty last item, which refuses the whole text.
std::optional<std::vector<PlayerTypeEnum>> MatchStarter::ParseSeats(std::string_view text) {
    std::vector<PlayerTypeEnum> parsed;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        if (item == "human") {
            parsed.push_back(PlayerTypeEnum::LOCAL_PLAYER);
        } else if (item == "bot") {
            parsed.push_back(PlayerTypeEnum::BOT);
        } else if (item == "none") {
            parsed.push_back(PlayerTypeEnum::NOT_JOINED);
        } else {
            return std::nullopt;
        }
        // Stops before the cut below, which would otherwise start over with the same item, as npos
        // + 1 is 0.
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    // Empty seats count towards the list's length but not as players: "human,none" has one taken
    // and is refused.
    const auto taken = std::count_if(parsed.begin(), parsed.end(), [](PlayerTypeEnum type) {
        return type != PlayerTypeEnum::NOT_JOINED;
    });
    if (parsed.size() > match::AppData::SEAT_COUNT ||
        taken < match::AppData{}.GameMinPlayerNumber) {
        return std::nullopt;
    }
    return parsed;
}

void MatchStarter::Awake() {
    // Without this the object would go with the old scene, before the loop it waits for exists.
    engine::SceneObject::KeepAcrossLoads(&Object());
}

void MatchStarter::Start() {
    if (AppData == nullptr) {
        LogUtils::Error(LOG_TAG, "no AppData to seat the match in");
        return;
    }
    // The scene decides between single- and multi-player offline from the seats.
    AppData->CurrentGameMode = GameModeEnum::SINGLE_OFFLINE;
    for (int seat = 0; seat < AppData::SEAT_COUNT; ++seat) {
        const PlayerTypeEnum type = seat < static_cast<int>(seats.size())
                                        ? seats[static_cast<std::size_t>(seat)]
                                        : PlayerTypeEnum::NOT_JOINED;
        // Seats past the end of the list land here too, which removes players of an earlier
        // session.
        if (type == PlayerTypeEnum::NOT_JOINED) {
            AppData->ClearPlayerData(seat);
        } else {
            const std::string name =
                type == PlayerTypeEnum::BOT ? "Bot " + std::to_string(seat + 1) : "Player";
            // The seat index doubles as the avatar, so each seat taken gets a different one.
            AppData->SetPlayerData(seat, type, name, seat, seat == 0, true);
        }
    }
}

void MatchStarter::Update() {
    // The loop registers itself when the game scene is built; by this frame's updates it
    // has also started.
    if (GameState == nullptr || GameState->GameManagerInvoker() == nullptr) {
        return;
    }
    LogUtils::Log(LOG_TAG, "OnUIReady");
    GameState->GameManagerInvoker()->OnUIReady();
    // Goes right after the report, so the loop is not told again on later frames.
    engine::SceneObject::Destroy(&Object());
}

}  // namespace gallop::match
