#pragma once

#include <cstddef>
#include <functional>
#include <glm/vec2.hpp>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/color.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/placement.h"
#include "engine/ui/pointer_filter.h"
#include "engine/ui/text_anchor.h"

namespace gallop::engine {
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine

namespace gallop::engine::ui {

class Sprite;
class WidgetDef;

// The children of a definition: a vector of definitions whose special members are defined at the
// end of this header, once WidgetDef is complete. A plain std::vector<WidgetDef> member with a
// default has clang instantiate the vector's constexpr members while WidgetDef is incomplete,
// which it refuses (GCC defers them).
class WidgetDefs : public std::vector<WidgetDef> {
  public:
    WidgetDefs();
    WidgetDefs(std::initializer_list<WidgetDef> defs);
    // Implicit, so that a list built step by step can be handed over as children.
    WidgetDefs(std::vector<WidgetDef> defs) noexcept;
    WidgetDefs(const WidgetDefs& other);
    WidgetDefs(WidgetDefs&& other) noexcept;
    WidgetDefs& operator=(const WidgetDefs& other);
    WidgetDefs& operator=(WidgetDefs&& other) noexcept;
    ~WidgetDefs();
};

// The definitions a screen is written in, one plain struct per kind of widget, filled with
// designated initializers and nested as the screen is: Widgets::Create builds the tree. Every
// field has the default that fits its kind, so a definition names only what differs. They live
// together because they are read together, as the vocabulary of that one call.
//
// Fields every kind shares, in this order where a kind has them: name (the object's, and its
// step in paths), rect, the kind's own fields, then group, layout, fit, sizing, clip, active,
// children and setup (a hook run on the built object, after its children and before any
// component's Awake, to add what the kit does not know: the game's own components).

// A CanvasGroup: opacity, interaction and blocking for a subtree.
struct GroupDef {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// A layout group on the widget: a row or a column of its children. The defaults are the
// group's own: children sized to their preferred sizes and sharing the free room.
template <bool VERTICAL>
struct LayoutGroupDef {
    LayoutGroup::Padding padding{};
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UPPER_LEFT;
    bool controlWidth = true;
    bool controlHeight = true;
    bool expandWidth = true;
    bool expandHeight = true;
};
using RowDef = LayoutGroupDef<false>;
using ColumnDef = LayoutGroupDef<true>;
using LayoutDef = std::variant<std::monostate, RowDef, ColumnDef>;

// A ContentSizeFitter sizing the widget to its content's preferred size.
enum class Fit { NONE, PREFERRED_WIDTH, PREFERRED_HEIGHT, PREFERRED_SIZE };

// A LayoutElement: what a layout group reads for this widget; negative keeps the content's.
struct SizingDef {
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    bool ignoreLayout = false;
};

using SetupHook = std::function<void(SceneObject&)>;

// A bare rectangle: a container, a layout row, a clipping frame.
struct RectDef {
    std::string name{};
    Placement rect{};
    std::optional<GroupDef> group{};
    LayoutDef layout{};
    Fit fit = Fit::NONE;
    SizingDef sizing{};
    bool clip = false;
    bool active = true;
    WidgetDefs children{};
    SetupHook setup{};
};

// An image: decoration unless told (it ignores pointers; panels and blockers say STOP).
struct ImageDef {
    std::string name{};
    Placement rect{};
    std::shared_ptr<const Sprite> sprite{};
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Image::Type type = Image::Type::SIMPLE;
    bool preserveAspect = false;
    // Sized to the sprite's pixels instead of rect.size.
    bool nativeSize = false;
    Image::FillMethod fillMethod = Image::FillMethod::NONE;
    float fillAmount = 1.0f;
    std::optional<PointerFilter> pointerFilter{};
    std::optional<GroupDef> group{};
    LayoutDef layout{};
    Fit fit = Fit::NONE;
    SizingDef sizing{};
    bool clip = false;
    bool active = true;
    WidgetDefs children{};
    SetupHook setup{};
};

// A text, filling its parent and centred unless told. With a term it shows that localisation
// term in the current language (text is then ignored). Sizes are UI units at the phone
// reference resolution (body 28).
struct TextDef {
    std::string name{};
    Placement rect = Placement::Fill();
    std::string text{};
    std::string term{};
    float fontSize = 28.0f;
    bool bold = false;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    TextAnchor alignment = TextAnchor::MIDDLE_CENTER;
    bool wrap = true;
    bool richText = true;
    std::optional<PointerFilter> pointerFilter{};
    Fit fit = Fit::NONE;
    SizingDef sizing{};
    bool active = true;
    SetupHook setup{};
};

// A button: a sliced image face that catches pointers, and a label child "Label" (bold, 34)
// when it has a text or a term. onClick runs on a click while it is interactable.
struct ButtonDef {
    std::string name{};
    Placement rect{};
    std::shared_ptr<const Sprite> sprite{};
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Image::Type type = Image::Type::SLICED;
    std::string text{};
    std::string term{};
    float fontSize = 34.0f;
    bool bold = true;
    Color textColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool interactable = true;
    std::function<void()> onClick{};
    std::optional<GroupDef> group{};
    LayoutDef layout{};
    Fit fit = Fit::NONE;
    SizingDef sizing{};
    bool active = true;
    WidgetDefs children{};
    SetupHook setup{};
};

// A single-line input field: a sliced box that catches pointers, with the children "Hint"
// (shown while the field is empty), "Text" and "Text/Caret", inset by padding on the left and
// right. Dark text on a light box unless told.
struct InputFieldDef {
    std::string name{};
    Placement rect{.size = {600.0f, 88.0f}};
    std::shared_ptr<const Sprite> sprite{};
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Image::Type type = Image::Type::SLICED;
    std::string text{};
    std::string hint{};
    std::string hintTerm{};
    std::size_t characterLimit = 0;
    float fontSize = 28.0f;
    Color textColor{0.1f, 0.1f, 0.1f, 1.0f};
    Color hintColor{0.45f, 0.45f, 0.45f, 1.0f};
    float padding = 16.0f;
    bool interactable = true;
    std::function<void(const std::string&)> onValueChanged{};
    std::function<void(const std::string&)> onSubmit{};
    std::function<void(const std::string&)> onEndEdit{};
    std::optional<GroupDef> group{};
    SizingDef sizing{};
    bool active = true;
    SetupHook setup{};
};

// A scroll list: a clipped viewport that catches drags (transparent unless told) and a child
// "Content" holding the children as a column (or, when horizontal, a row) that fits them, at
// the list's top (left) edge. Rows size themselves: a sizing, a sprite or a text gives each its
// height (width) while it spans the list's width (height).
struct ScrollListDef {
    std::string name{};
    Placement rect{};
    std::shared_ptr<const Sprite> sprite{};
    Color color{1.0f, 1.0f, 1.0f, 0.0f};
    Image::Type type = Image::Type::SLICED;
    bool horizontal = false;
    LayoutGroup::Padding padding{};
    float spacing = 0.0f;
    bool inertia = true;
    std::function<void(glm::vec2)> onValueChanged{};
    std::optional<GroupDef> group{};
    SizingDef sizing{};
    bool active = true;
    WidgetDefs children{};
    SetupHook setup{};
};

// A root canvas scaled from a reference resolution (match 0 follows the width, 1 the height),
// with an "EventSystem" child when asked (one per app).
struct CanvasDef {
    std::string name{};
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    int sortingOrder = 0;
    bool eventSystem = false;
    std::optional<GroupDef> group{};
    WidgetDefs children{};
    SetupHook setup{};
};

// One widget of any kind: what children lists and Widgets::Create take.
class WidgetDef {
  public:
    using Kind = std::variant<RectDef, ImageDef, TextDef, ButtonDef, InputFieldDef, ScrollListDef,
                              CanvasDef>;

    // Implicit, so that a list of children reads as the widgets it holds.
    WidgetDef(RectDef def) : kind(std::move(def)) {}
    WidgetDef(ImageDef def) : kind(std::move(def)) {}
    WidgetDef(TextDef def) : kind(std::move(def)) {}
    WidgetDef(ButtonDef def) : kind(std::move(def)) {}
    WidgetDef(InputFieldDef def) : kind(std::move(def)) {}
    WidgetDef(ScrollListDef def) : kind(std::move(def)) {}
    WidgetDef(CanvasDef def) : kind(std::move(def)) {}

    const Kind& Get() const { return kind; }

  private:
    Kind kind;
};

inline WidgetDefs::WidgetDefs() = default;
inline WidgetDefs::WidgetDefs(std::initializer_list<WidgetDef> defs)
    : std::vector<WidgetDef>(defs) {}
inline WidgetDefs::WidgetDefs(std::vector<WidgetDef> defs) noexcept
    : std::vector<WidgetDef>(std::move(defs)) {}
inline WidgetDefs::WidgetDefs(const WidgetDefs& other) = default;
inline WidgetDefs::WidgetDefs(WidgetDefs&& other) noexcept = default;
inline WidgetDefs& WidgetDefs::operator=(const WidgetDefs& other) = default;
inline WidgetDefs& WidgetDefs::operator=(WidgetDefs&& other) noexcept = default;
inline WidgetDefs::~WidgetDefs() = default;

}  // namespace gallop::engine::ui
