#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine::ui {
class Image;
class Text;
}  // namespace gallop::engine::ui

namespace gallop::framework {
struct AppCommonData;
struct UISprites;
}  // namespace gallop::framework

namespace gallop::menu {

class MenuState;

// The home panel: the profile's name and avatar, the two ways to play, hosting online play on
// this computer, rating the app, the maker's other games, and the profile, rules and server
// setting popups. Play Online and Host are the controller's to carry out
// (OnOnlineGameSelected, OnHostSelected); without them the buttons do nothing.
class MenuHome : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "MenuHome";
    // The names the home buttons pass to ShowPopup.
    static constexpr const char* POPUP_PROFILE_USER = "ProfileUser";
    static constexpr const char* POPUP_GAME_RULES = "PopupGameRules";
    static constexpr const char* POPUP_SERVER_SETTINGS = "ServerSettings";

    // Takes the profile from the preferences into the state and shows it.
    void ReloadProfileUser();
    void OnBtnPlayOfflineClicked();
    void OnBtnPlayOnlineClicked();
    void OnBtnHostClicked();
    void OnBtnRateGameClicked();
    void OnBtnMoreGamesClicked();
    // Opens the named popup under the panel's parent; an unknown name opens nothing.
    void ShowPopup(const std::string& popupName);

    menu::MenuState* MenuState = nullptr;
    std::shared_ptr<const framework::UISprites> UISprites;
    std::shared_ptr<const framework::AppCommonData> AppCommonData;
    engine::Ref<engine::ui::Text> txtPlayerName;
    engine::Ref<engine::ui::Image> ImgPlayerAvatar;
    std::string rulesPopupTemplate;
    std::string serverSettingsTemplate;
    std::function<void()> OnOnlineGameSelected;
    std::function<void()> OnHostSelected;

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::SceneObject* PopupParent();
};

}  // namespace gallop::menu
