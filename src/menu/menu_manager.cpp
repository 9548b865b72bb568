#include "menu/menu_manager.h"

#include <string>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "framework/log_utils.h"
#include "framework/ui/loading/base_progress_screen.h"
#include "framework/ui/show_hide_canvas_group.h"
#include "framework/ui/ui_panel.h"
#include "match/app_data.h"
#include "match/scene_navigation.h"
#include "menu/menu_home.h"
#include "menu/menu_offline_modes.h"
#include "services/ads/ads_manager.h"

namespace gallop::menu {

using framework::LogUtils;
using services::ads::AdsManager;

namespace {

constexpr MenuEnum ALL_MENUS[] = {MenuEnum::Home, MenuEnum::OfflineModes, MenuEnum::Lobby,
                                  MenuEnum::RoomOffline, MenuEnum::RoomOnline};

}  // namespace

void MenuManager::Awake() {
    if (MenuState == nullptr) {
        MenuState = &MenuState::Shared();
    }
    if (framework::ui::ShowHideCanvasGroup* group = ShowHideCanvasGroup.Get()) {
        for (const MenuEnum menu : ALL_MENUS) {
            Menus[menu] = engine::Ref<framework::ui::UIPanel>(group->Panel(static_cast<int>(menu)));
        }
    } else {
        LogUtils::Error(LOG_TAG, "no panels to show");
    }
    if (AppData != nullptr) {
        AppData->CustomGameData.reset();
    }
    registration = MenuState->RegisterMenuManager(*this);
    MenuState->LoadPlayerData();

    AdsManager::CreateBannerAdMenu(services::ads::BannerAdSize::BANNER,
                                   services::ads::AdPosition::BOTTOM);
    AdsManager::CreateInterstitialAdMenu();
    LogUtils::Log(LOG_TAG, "initAds");
}

void MenuManager::Start() {
    AdsManager::LoadBannerAd(false);
    AdsManager::LoadInterstitialAd();
    if (auto* screen = framework::ui::loading::BaseProgressScreen::Instance()) {
        const engine::Ref<MenuManager> self(*this);
        progressCompleted = screen->OnProgressCompleted.Connect([self] {
            if (MenuManager* manager = self.Get()) {
                manager->ShowHome();
            }
        });
        screen->QueueProgressTo(MENU_LOADED_PROGRESS);
        screen->QueueProgressToEnd();
    } else {
        ShowHome();
    }
}

framework::ui::UIPanel* MenuManager::Menu(MenuEnum menu) const {
    const auto found = Menus.find(menu);
    return found != Menus.end() ? found->second.Get() : nullptr;
}

void MenuManager::ShowHome() {
    MenuState->CurrentMenu = MenuEnum::Home;
    if (framework::ui::UIPanel* home = Menu(MenuEnum::Home)) {
        home->Show(0.0f);
    }
    if (engine::AudioSource* music = AudioMusic.Get()) {
        music->Play();
    }
}

void MenuManager::ShowMenu(MenuEnum menu, float delay) {
    if (menu == MenuState->CurrentMenu) {
        return;
    }
    LogUtils::Log(LOG_TAG, "ShowMenu: " + std::string(ToString(menu)));
    if (framework::ui::UIPanel* next = Menu(menu)) {
        next->Show(delay);
    }
    if (framework::ui::UIPanel* current = Menu(MenuState->CurrentMenu)) {
        current->Hide(delay);
    }
    MenuState->CurrentMenu = menu;
    UpdateBannerAdVisibility(delay);
}

void MenuManager::UpdateBannerAdVisibility(float menuDelay) {
    const MenuEnum menu = MenuState->CurrentMenu;
    const bool visible = menu == MenuEnum::RoomOffline || menu == MenuEnum::RoomOnline;
    // Tied to this object: a change still pending when the menu goes is dropped with it.
    engine::Tweens::DelayedCall(
        menuDelay + (visible ? BANNER_SHOW_DELAY : 0.0f),
        [visible] { AdsManager::SetBannerAdVisible(visible); }, true)
        .SetTarget(&Object());
}

void MenuManager::StartGame() {
    if (AppData != nullptr && AppData->IsOnlineGame()) {
        LoadGameScene();
        return;
    }
    const engine::Ref<MenuManager> self(*this);
    ShowAdThenTakeAction([self] {
        if (MenuManager* manager = self.Get()) {
            manager->LoadGameScene();
        }
    });
}

void MenuManager::ShowAdThenTakeAction(std::function<void()> action) {
    engine::AudioSource* music = AudioMusic.Get();
    if (music != nullptr && music->IsPlaying()) {
        music->Pause();
    }
    const engine::Ref<engine::AudioSource> source = AudioMusic;
    AdsManager::ShowInterstitialAd([action = std::move(action), source] {
        if (action) {
            action();
        }
        if (engine::AudioSource* resumed = source.Get()) {
            resumed->UnPause();
        }
    });
}

void MenuManager::LoadGameScene() {
    AdsManager::DestroyInterstitialAd();
    AdsManager::DestroyBannerAd();
    if (AppData == nullptr) {
        LogUtils::Error(LOG_TAG, "no AppData to start a match from");
        return;
    }
    const std::vector<match::PlayerData> players = AppData->JoinedPlayers();
    match::SceneNavigation::LoadGameScene(players, AppData->CurrentGameMode);
}

void MenuManager::StopBgMusic() {
    engine::AudioSource* music = AudioMusic.Get();
    if (music == nullptr || !music->IsPlaying()) {
        return;
    }
    const engine::Ref<engine::AudioSource> source(*music);
    engine::Tweens::FloatTo(
        [source] { return source ? source->Volume() : 0.0f; },
        [source](const float& volume) {
            if (source) {
                source->SetVolume(volume);
            }
        },
        0.0f, MUSIC_FADE_OUT)
        .SetUnscaled()
        .SetTarget(&music->Object())
        .OnComplete([source] {
            if (source) {
                source->Stop();
            }
        });
}

}  // namespace gallop::menu
