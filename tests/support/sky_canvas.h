#pragma once

#include <string>

#include "content/splash_art.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets.h"
#include "framework/common_tags.h"

namespace gallop::testing {

// The menu's canvas over the splash sky, as a room's panel is shown in the menu.
inline engine::SceneObject& SkyCanvas() {
    using namespace engine::ui;
    return Widgets::Create(CanvasDef{
        .name = "MainCanvas",
        .matchWidthOrHeight = 0.5f,
        .eventSystem = true,
        .children = {ImageDef{.name = "Sky",
                              .rect = Placement::Fill(),
                              .sprite = content::SplashArt::Sprite(content::SplashArt::SKY)}},
        .setup = [](engine::SceneObject& object) {
            object.SetTag(std::string(framework::CommonTags::MainCanvas));
        }});
}

}  // namespace gallop::testing
