#pragma once

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine::ui {
class LocalizedText;
}

namespace gallop::framework::ui::game {

// Shows the app's version through a localised text whose term holds {[appVersion]}.
class TextAppVersion : public engine::Component {
  public:
    static constexpr const char* VERSION_PARAMETER = "appVersion";

    engine::ui::LocalizedText* ParamsManager() const;
    void SetParamsManager(engine::ui::LocalizedText* text);

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Ref<engine::ui::LocalizedText> paramsManager;
};

}  // namespace gallop::framework::ui::game
