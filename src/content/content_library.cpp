#include "content/content_library.h"

#include "content/board_props.h"
#include "content/showcase_scene.h"

namespace gallop::content {

void ContentLibrary::Register(engine::App& app) {
    BoardProps::Register(app);
    ShowcaseScene::Register(app);
}

}  // namespace gallop::content
