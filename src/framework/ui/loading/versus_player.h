#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/team_enum.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "framework/ui/loading/versus_ui_data.h"
#include "match/game_mode_enum.h"
#include "match/player_data.h"
#include "match/player_type_enum.h"

namespace gallop::engine::ui {
class Image;
class Text;
}  // namespace gallop::engine::ui

namespace gallop::framework {
struct UISprites;
}

namespace gallop::framework::ui::loading {

// One seat's card on a versus screen: the team's character and colours, the avatar, the name,
// and either the win count or the player-type icon (bots, and every human of a shared device).
class VersusPlayer : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "VersusPlayer";
    static constexpr std::string_view WIN_NUMBER_TEXT = "Txt_WinNumber";
    // An optional localised label beside the player-type icon, saying what the icon shows.
    static constexpr std::string_view PLAYER_TYPE_TEXT = "Txt_PlayerType";
    static constexpr const char* BOT_TERM = "label_type_bot";
    static constexpr const char* HUMAN_TERM = "label_type_human";

    // The two colours of the card's linear gradient: a plain image under an image whose sprite
    // fades from opaque to clear.
    struct Gradient {
        engine::Ref<engine::ui::Image> Color1;
        engine::Ref<engine::ui::Image> Color2;
    };

    // Copies the seat's team, name, type and avatar and the mode, takes the win number (the
    // profile's offline wins for the local player of a single-player match, else the seat's
    // online wins) and updates the card.
    void SetData(const match::PlayerData& playerData, match::GameModeEnum mode);
    void UpdateComponents();

    // Display.
    std::shared_ptr<const VersusUIData> UIData;
    // The avatars by avatar index; none leaves the avatar image as it is.
    std::shared_ptr<const framework::UISprites> Sprites;
    Gradient BackgroundColor;
    engine::Ref<engine::SceneObject> FxLightRays;
    engine::Ref<engine::ui::Image> ImgCharacter;
    engine::Ref<engine::ui::Image> ImgAvatar;
    engine::Ref<engine::ui::Image> BottomGlow;
    engine::Ref<engine::ui::Text> TxtName;
    engine::Ref<engine::SceneObject> WinNumberObj;
    engine::Ref<engine::SceneObject> IconPlayerType;

    // Data.
    core::TeamEnum Team = core::TeamEnum::UNKNOWN;
    std::string PlayerName;
    match::PlayerTypeEnum PlayerType = match::PlayerTypeEnum::NOT_JOINED;
    int Avatar = 0;
    int WinNumber = 0;
    match::GameModeEnum gameMode = match::GameModeEnum::SINGLE_OFFLINE;
};

}  // namespace gallop::framework::ui::loading
