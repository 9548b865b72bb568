#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/connection.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine::ui {
class Button;
class Image;
class LocalizedText;
class Text;
}  // namespace gallop::engine::ui

namespace gallop::rooms {

struct RoomItemSprites;

// One row of the lobby's room list: the host's avatar and name, the row's frame colour, the
// players in the room, and the button that joins it.
class RoomItemList : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "RoomItemList";
    // The title term's parameter.
    static constexpr const char* HOST_NAME_PARAMETER = "host_name";

    // Set by the template.
    std::shared_ptr<const rooms::RoomItemSprites> RoomItemSprites;
    engine::Ref<engine::ui::LocalizedText> TxtRoomTitle;
    engine::Ref<engine::ui::Image> ImgHostAvatar;
    engine::Ref<engine::ui::Image> ImgFrame;
    engine::Ref<engine::ui::Text> TxtJoinedPlayers;
    engine::Ref<engine::ui::Button> Button;

    // An avatar or colour outside the sprite lists keeps the picture shown (logged).
    void SetData(const std::string& hostName, int playerAvatar, int roomColor, int joinedPlayers);
    // The row's one click action: it replaces the one set before.
    void SetOnClick(std::function<void()> action);

  private:
    engine::Connection click;
};

}  // namespace gallop::rooms
