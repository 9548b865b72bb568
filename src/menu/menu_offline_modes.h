#pragma once

#include <functional>
#include <string_view>

#include "engine/base/color.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine::ui {
class Button;
class Image;
class Text;
}  // namespace gallop::engine::ui

namespace gallop::menu {

class MenuState;

// The offline modes panel: a new game, or "continue" the saved one, which is usable only when
// a saved game exists as the panel is created (the menu scene is built anew after each match).
class MenuOfflineModes : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "MenuOfflineModes";

    void OnBtnNewGameClicked();
    void OnBtnLoadGameClicked();
    void OnBtnBackClicked();
    bool LoadDataReady() const { return loadDataReady; }

    menu::MenuState* MenuState = nullptr;
    // The same shapes at 40 % opacity: disabled is never a colour change alone.
    engine::Color colorTextDisabled{0.23f, 0.16f, 0.12f, 0.4f};
    engine::Color colorIconDisabled{1.0f, 1.0f, 1.0f, 0.4f};
    engine::Ref<engine::ui::Button> BtnLoadGame;
    engine::Ref<engine::ui::Image> ImgLoadGameIcon;
    engine::Ref<engine::ui::Text> TxtLoadGame;
    std::function<void()> OnNewGameSelected;
    std::function<void()> OnLoadGameSelected;

  protected:
    void Awake() override;
    void Start() override;

  private:
    bool loadDataReady = false;
};

}  // namespace gallop::menu
