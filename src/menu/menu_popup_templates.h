#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/ui/widget_def.h"

namespace gallop::engine {
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine
namespace gallop::framework::ui::game {
class BasePopup;
}

namespace gallop::menu {

// The templates of the profile's popups, built with the widget kit from the painted sprites
// of the app's TextureLibrary and the UISprites asset. Each popup is a full-screen root (a
// dim that catches every pointer, and the "Content" box in the middle) with its two-state clip
// animation: "Show" pops the content from 60 % with a small overshoot, "Hide" shrinks it, and
// the whole popup turns invisible as the hide ends (it is destroyed half a second later).
//
// Parts, below the popup's root:
//   PopupProfileUser   Content/BtnClose, Content/Body/Title, Content/Body/AvatarRow/BtnAvatar
//                      (/Avatar, /Badge), Content/Body/NameRow/BtnName (/Name, /Icon),
//                      Content/Body/StatsTitle, Content/Body/Stats/<Header|Wins|Matches|Rate>
//                      with the cells Label, Online, Offline
//   PopupEditName      Content/BtnClose, Content/Body/Title, Content/Body/NameField,
//                      Content/Body/Buttons/BtnOk
//   PopupSelectAvatar  Content/Body/Title, Content/Body/GridFrame/Grid/Row_<r>/Item_<i>,
//                      Content/Body/GridFrame/Marker, Content/Body/Buttons/BtnDone
//   PopupPlayerType    Content/Body/Title, Content/Body/Buttons/BtnHuman, .../BtnBot
//   PopupProgress      Content/Body/Title, Content/Body/IconFrame/Icon (turning),
//                      Content/Body/Message, Content/Body/Buttons/BtnOk (/Label)
//   PopupGameRules     Content/BtnClose, Content/Body/Title, Content/Body/Rule_<i> (/Picture,
//                      /Text) for i = 0..3, Content/Body/Buttons/BtnOk
//   PopupServerSettings Content/BtnClose, Content/Body/Title, Content/Body/Hint,
//                      Content/Body/Fields/<Host|Port>/<Label|Field>, Content/Body/Override,
//                      Content/Body/Message, Content/Body/Buttons/<BtnReset|BtnSave>
//   PopupHost          Content/Body/Title, Content/Body/Message, Content/Body/Addresses/Text,
//                      Content/Body/Note, Content/Body/Buttons/<BtnStop|BtnOpen>
//
// The boxes fit a canvas of 960 x 1100 units: a phone's portrait reference (1080 x 1920) and a
// landscape canvas matched mostly by height both hold them inside the safe area.
class MenuPopupTemplates {
  public:
    static constexpr const char* PROFILE_USER = "UI/Popups/PopupProfileUser";
    static constexpr const char* EDIT_NAME = "UI/Popups/PopupEditName";
    static constexpr const char* SELECT_AVATAR = "UI/Popups/PopupSelectAvatar";
    static constexpr const char* PLAYER_TYPE = "UI/Popups/PopupPlayerType";
    static constexpr const char* PROGRESS = "UI/Popups/PopupProgress";
    static constexpr const char* GAME_RULES = "UI/Popups/PopupGameRules";
    static constexpr const char* SERVER_SETTINGS = "UI/Popups/PopupServerSettings";
    static constexpr const char* HOST = "UI/Popups/PopupHost";
    // The rules popup's pictures and the progress popup's icons, painted by the content layer
    // into the app's texture library.
    static constexpr const char* RULE_PICTURES[] = {"Sprites/Rules_LeaveYard", "Sprites/Rules_Move",
                                                    "Sprites/Rules_Kick", "Sprites/Rules_Finish"};
    static constexpr const char* RULE_TERMS[] = {"rules_leave_yard", "rules_move", "rules_kick",
                                                 "rules_finish"};
    static constexpr const char* ICON_LOADING = "Sprites/Icon_Loading";
    static constexpr const char* ICON_NETWORK_ERROR = "Sprites/Icon_NetworkError";
    // One turn of the progress popup's icon.
    static constexpr float SPIN_SECONDS = 1.0f;

    // The most letters a profile name takes (a setting of the name field).
    static constexpr int NAME_CHARACTER_LIMIT = 20;

    static void BuildProfileUser(engine::SceneObject& root);
    static void BuildEditName(engine::SceneObject& root);
    static void BuildSelectAvatar(engine::SceneObject& root);
    static void BuildPlayerType(engine::SceneObject& root);
    static void BuildProgress(engine::SceneObject& root);
    static void BuildGameRules(engine::SceneObject& root);
    static void BuildServerSettings(engine::SceneObject& root);
    static void BuildHost(engine::SceneObject& root);

    // The parts every menu popup is made of, for the popups other layers build in the same
    // look: the root (the dim and the bordered content box holding `body` as a column, with
    // `extras` laid over the box), its show and hide animation, the title, the close button
    // in the box's corner, and a main button.
    static engine::ui::RectDef PopupRoot(glm::vec2 size, std::vector<engine::ui::WidgetDef> body,
                                         std::vector<engine::ui::WidgetDef> extras,
                                         engine::ui::SetupHook setup);
    static void AddAnimation(engine::SceneObject& root, framework::ui::game::BasePopup& popup);
    static engine::ui::TextDef Title(std::string term);
    static engine::ui::ButtonDef CloseButton(std::function<void()> onClick);
    static engine::ui::ButtonDef MainButton(std::string name, std::string term, engine::Color color,
                                            float width, std::function<void()> onClick);
    // The box's border and padding around the body column, and its spacing.
    static constexpr float BOX_BORDER = 8.0f;
    static constexpr float BOX_PADDING = 40.0f;
    static constexpr float BOX_SPACING = 24.0f;
};

}  // namespace gallop::menu
