#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/connection.h"
#include "engine/base/event_types.h"
#include "engine/base/ref.h"
#include "framework/ui/game/base_animation_popup.h"

namespace gallop::engine::ui {
class Image;
class Text;
}  // namespace gallop::engine::ui

namespace gallop::framework {
struct UISprites;
}

namespace gallop::menu {

class MenuState;

// The profile: the name (its button opens the name editor), the avatar (its button opens the
// avatar picker) and the statistics of both modes. A change is raised at once through
// OnUpdateName / OnUpdateAvatar; whoever opened the popup stores it.
class PopupProfileUser : public framework::ui::game::BaseAnimationPopup {
  public:
    static constexpr std::string_view LOG_TAG = "PopupProfileUser";
    // The picker lists only the choosable avatars: its item i is avatar i + 2.
    static constexpr int preservedAvatarCount = 2;
    // TxtStats order.
    enum Stat {
        ONLINE_WINS,
        ONLINE_MATCHES,
        ONLINE_PERCENT,
        OFFLINE_WINS,
        OFFLINE_MATCHES,
        OFFLINE_PERCENT,
        STAT_COUNT
    };

    // Creates the popup from its template under the parent, shows the state's name and avatar
    // and the stored statistics, stores every change (name, avatar) in the preferences at once
    // and reloads the state's profile when the popup hides. Null when the template is missing.
    static PopupProfileUser* Open(engine::SceneObject& parent, MenuState& state);

    void InitData(const std::string& playerName, int playerAvatarIdx);
    void SetStats(int onlineWins, int onlineMatches, int offlineWins, int offlineMatches);
    void OnBtnEditNameClicked();
    void OnBtnAvatarClicked();

    std::shared_ptr<const framework::UISprites> UISprites;
    engine::Ref<engine::ui::Text> txtPlayerName;
    engine::Ref<engine::ui::Image> ImgAvatar;
    std::array<engine::Ref<engine::ui::Text>, STAT_COUNT> TxtStats;
    std::string editNameTemplate;
    std::string selectAvatarTemplate;
    engine::StringEvent OnUpdateName;
    engine::IntEvent OnUpdateAvatar;
    int playerAvatarIdx = 0;

  protected:
    void OnCreated() override;

  private:
    void ShowAvatar(int avatarIdx);
    engine::SceneObject* PopupParent();

    // Listeners on the popups this one opened, ended with it.
    engine::Connection nameApplied;
    engine::Connection avatarSelected;
    // The opener's wiring (Open).
    engine::Connection storeName;
    engine::Connection storeAvatar;
    engine::Connection reloadState;
};

}  // namespace gallop::menu
