#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widget_def.h"

namespace gallop::engine::ui {

// Builds UI trees from definitions (WidgetDef): a screen is one call that reads top to bottom
// like the screen it makes.
//
//   Widgets::Create(CanvasDef{.name = "MainCanvas", .eventSystem = true, .children = {
//       ImageDef{.name = "Panel", .rect = Placement::Fill(40), .sprite = panel,
//                .type = Image::Type::SLICED, .pointerFilter = PointerFilter::STOP,
//                .layout = ColumnDef{.spacing = 24}, .children = {
//           TextDef{.name = "Title", .text = "Settings", .bold = true},
//           ButtonDef{.name = "BtnClose", .text = "Close", .onClick = close},
//       }},
//   }});
//
// The whole tree is built before any of its components wakes (one ObjectStore::BuildScope), so
// a definition's setup hook can fill a component's fields before its Awake reads them.
class Widgets {
  public:
    // Builds the widget under the parent (a root when null) in the current app.
    static SceneObject& Create(const WidgetDef& def, SceneObject* parent = nullptr);
    // Builds the widget's components and children on an existing object, such as the root a
    // template builder is given; the object keeps its name.
    static void Build(SceneObject& object, const WidgetDef& def);

    // The object at a path of names below root ("" is root itself); throws std::runtime_error
    // naming the path when there is none.
    static SceneObject& Find(SceneObject& root, std::string_view path);
    // The component on that object; throws std::runtime_error naming what is missing.
    template <class T>
    static T& Get(SceneObject& root, std::string_view path) {
        SceneObject& object = Find(root, path);
        T* component = object.GetComponent<T>();
        if (component == nullptr) {
            throw std::runtime_error("'" + object.Path() + "' has no such component");
        }
        return *component;
    }
    // The same, held as a Ref for a screen that keeps it past the build.
    template <class T>
    static Ref<T> RefTo(SceneObject& root, std::string_view path) {
        return Ref<T>(Get<T>(root, path));
    }
};

}  // namespace gallop::engine::ui
