/*
 * Fills the widgets of one lobby row and holds the connection behind its button. SetData may be
 * called again to refresh the row: a missing widget or sprite skips only its own part and leaves
 * the rest to update.
 */
#include "rooms/room_item_list.h"

#include <fmt/format.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "framework/log_utils.h"
#include "rooms/room_item_sprites.h"

namespace gallop::rooms {

void RoomItemList::SetData(const std::string& hostName, int playerAvatar, int roomColor,
                           int joinedPlayers) {
    if (engine::ui::LocalizedText* title = TxtRoomTitle.Get()) {
        title->SetParameter(HOST_NAME_PARAMETER, hostName);
    }
    const auto avatar = RoomItemSprites ? RoomItemSprites->Avatar(playerAvatar) : nullptr;
    if (engine::ui::Image* image = ImgHostAvatar.Get(); image != nullptr && avatar) {
        image->SetSprite(avatar);
    } else if (!avatar) {
        framework::LogUtils::Warning(LOG_TAG, fmt::format("no host avatar {}", playerAvatar));
    }
    const auto frame = RoomItemSprites ? RoomItemSprites->Frame(roomColor) : nullptr;
    if (engine::ui::Image* image = ImgFrame.Get(); image != nullptr && frame) {
        image->SetSprite(frame);
    } else if (!frame) {
        framework::LogUtils::Warning(LOG_TAG, fmt::format("no row frame {}", roomColor));
    }
    if (engine::ui::Text* players = TxtJoinedPlayers.Get()) {
        // The total is fixed in the text: two players read "2/4".
        players->SetText(fmt::format("{0}/4", joinedPlayers));
    }
}

void RoomItemList::SetOnClick(std::function<void()> action) {
    engine::ui::Button* button = Button.Get();
    if (button == nullptr) {
        // With no button to connect to, the old action is still dropped.
        click = {};
        return;
    }
    click = button->onClick.Connect(std::move(action));
}

}  // namespace gallop::rooms
