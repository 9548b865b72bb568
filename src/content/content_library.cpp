#include "content/content_library.h"

#include "content/showcase_scene.h"

namespace gallop::content {

void ContentLibrary::Register(engine::App& app) { ShowcaseScene::Register(app); }

}  // namespace gallop::content
