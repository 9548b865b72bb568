/*
 * Turns widget definitions into scene objects with their components and children. Widgets::Create
 * makes the object and hands it to Widgets::Build, which calls the BuildKind overload for the
 * definition's kind. That overload sets up the rect and the kind's own components, then goes
 * through AddCommon and Finish; only the scroll list ends with its own steps. Children go back
 * through Widgets::Create, so the tree is built depth first, parent before child. The outermost
 * BuildScope spans the whole recursion. The setup hook runs once the children exist, so it can
 * look them up with Widgets::Find.
 */
#include "engine/ui/widgets.h"

#include <type_traits>

#include "engine/app/app.h"
#include "engine/scene/object_store.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/event_system.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/input_field_caret.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"

namespace gallop::engine::ui {

namespace {

// The last branch takes every kind not named above, so a new definition type without its own
// branch would be called "Canvas".
template <class Def>
const char* DefaultName() {
    if constexpr (std::is_same_v<Def, RectDef>)
        return "Rect";
    else if constexpr (std::is_same_v<Def, ImageDef>)
        return "Image";
    else if constexpr (std::is_same_v<Def, TextDef>)
        return "Text";
    else if constexpr (std::is_same_v<Def, ButtonDef>)
        return "Button";
    else if constexpr (std::is_same_v<Def, InputFieldDef>)
        return "InputField";
    else if constexpr (std::is_same_v<Def, ScrollListDef>)
        return "ScrollList";
    else
        return "Canvas";
}

// Widgets::Build accepts an existing object that may already have a RectTransform, so that one is
// reused and a new one is added only when there is none.
RectTransform& RectOf(SceneObject& object) {
    RectTransform* rect = object.GetComponent<RectTransform>();
    return rect != nullptr ? *rect : object.AddComponent<RectTransform>();
}

// Makes the inner parts of a widget (label, hint, caret, content) directly, without a definition.
// It relies on the BuildScope that Widgets::Build holds open around BuildKind.
RectTransform& Child(SceneObject& parent, std::string name, const Placement& placement) {
    RectTransform& rect =
        SceneObject::Create(std::move(name), &parent).AddComponent<RectTransform>();
    placement.ApplyTo(rect);
    return rect;
}

// Without a definition no CanvasGroup is added at all, rather than one with default values.
void AddGroup(SceneObject& object, const std::optional<GroupDef>& def) {
    if (!def)
        return;
    CanvasGroup& group = object.AddComponent<CanvasGroup>();
    group.SetAlpha(def->alpha);
    group.SetInteractable(def->interactable);
    group.SetBlocksRaycasts(def->blocksRaycasts);
    group.SetIgnoreParentGroups(def->ignoreParentGroups);
}

// VERTICAL is deduced from the definition, so rows and columns share this code. The caller must
// pair the definition with the matching group type, since a plain LayoutGroup reference cannot
// check it.
template <bool VERTICAL>
void Configure(LayoutGroup& group, const LayoutGroupDef<VERTICAL>& def) {
    group.SetPadding(def.padding);
    group.SetSpacing(def.spacing);
    group.SetChildAlignment(def.childAlignment);
    group.SetChildControlSize(def.controlWidth, def.controlHeight);
    group.SetChildForceExpand(def.expandWidth, def.expandHeight);
}

// When the variant holds neither a row nor a column, the object gets no layout group.
void AddLayout(SceneObject& object, const LayoutDef& def) {
    if (const RowDef* row = std::get_if<RowDef>(&def))
        Configure(object.AddComponent<HorizontalLayoutGroup>(), *row);
    else if (const ColumnDef* column = std::get_if<ColumnDef>(&def))
        Configure(object.AddComponent<VerticalLayoutGroup>(), *column);
}

void AddFit(SceneObject& object, Fit fit) {
    if (fit == Fit::NONE)
        return;
    using Mode = ContentSizeFitter::FitMode;
    // An axis the fit does not name keeps the fitter's own default mode; PREFERRED_SIZE passes
    // both tests below and sets both axes.
    ContentSizeFitter& fitter = object.AddComponent<ContentSizeFitter>();
    if (fit == Fit::PREFERRED_WIDTH || fit == Fit::PREFERRED_SIZE)
        fitter.SetHorizontalFit(Mode::PREFERRED_SIZE);
    if (fit == Fit::PREFERRED_HEIGHT || fit == Fit::PREFERRED_SIZE)
        fitter.SetVerticalFit(Mode::PREFERRED_SIZE);
}

void AddSizing(SceneObject& object, const SizingDef& def) {
    // A negative size means "not given", while zero counts as given: minWidth = 0 alone is enough
    // to add the element. With preferredWidth = 200 and the rest negative, the element is added
    // and receives 200 together with the negative values, so the unset sizes stay marked as unset.
    const bool any = def.ignoreLayout || def.minWidth >= 0.0f || def.minHeight >= 0.0f ||
                     def.preferredWidth >= 0.0f || def.preferredHeight >= 0.0f ||
                     def.flexibleWidth >= 0.0f || def.flexibleHeight >= 0.0f;
    if (!any)
        return;
    LayoutElement& element = object.AddComponent<LayoutElement>();
    element.SetIgnoreLayout(def.ignoreLayout);
    element.SetMinWidth(def.minWidth);
    element.SetMinHeight(def.minHeight);
    element.SetPreferredWidth(def.preferredWidth);
    element.SetPreferredHeight(def.preferredHeight);
    element.SetFlexibleWidth(def.flexibleWidth);
    element.SetFlexibleHeight(def.flexibleHeight);
}

Image& AddImage(SceneObject& object, const std::shared_ptr<const Sprite>& sprite,
                const Color& color, Image::Type type) {
    Image& image = object.AddComponent<Image>();
    image.SetSprite(sprite);
    image.SetColor(color);
    image.SetType(type);
    return image;
}

Text& AddText(SceneObject& object, const TextDef& def) {
    Text& text = object.AddComponent<Text>();
    text.SetText(def.text);
    text.SetFontSize(def.fontSize);
    text.SetBold(def.bold);
    text.SetColor(def.color);
    text.SetAlignment(def.alignment);
    text.SetWrap(def.wrap);
    text.SetRichText(def.richText);
    // Without a filter in the definition the component keeps its own default.
    if (def.pointerFilter)
        text.SetPointerFilter(*def.pointerFilter);
    // The literal text is set even when there is a term; the term only adds a LocalizedText next
    // to it.
    if (!def.term.empty())
        object.AddComponent<LocalizedText>().SetTerm(def.term);
    return text;
}

// The parts that follow a kind's own components, in the order the definitions list them.
template <class Def>
void AddCommon(SceneObject& object, const Def& def) {
    // Each requires test asks at compile time whether this kind has the field, so one template
    // serves kinds with different fields. Renaming a field in a definition would drop its step
    // here without a compile error.
    if constexpr (requires { def.group; })
        AddGroup(object, def.group);
    if constexpr (requires { def.layout; })
        AddLayout(object, def.layout);
    if constexpr (requires { def.fit; })
        AddFit(object, def.fit);
    if constexpr (requires { def.sizing; })
        AddSizing(object, def.sizing);
    // The run-time test is nested because def.clip may be named only where the field is known to
    // exist.
    if constexpr (requires { def.clip; }) {
        if (def.clip)
            object.AddComponent<RectMask>();
    }
}

// Children are built in list order, and each subtree is complete, its setup hook included, before
// the next sibling starts.
void BuildChildren(SceneObject& parent, const std::vector<WidgetDef>& children) {
    for (const WidgetDef& child : children)
        Widgets::Create(child, &parent);
}

// The order matters: the hook needs the children in place, and deactivation comes last, so active
// = false wins even if the hook activates the object.
template <class Def>
void Finish(SceneObject& object, const Def& def) {
    if constexpr (requires { def.children; })
        BuildChildren(object, def.children);
    if (def.setup)
        def.setup(object);
    if constexpr (requires { def.active; }) {
        if (!def.active)
            object.SetActive(false);
    }
}

void BuildKind(SceneObject& object, const RectDef& def) {
    def.rect.ApplyTo(RectOf(object));
    AddCommon(object, def);
    Finish(object, def);
}

void BuildKind(SceneObject& object, const ImageDef& def) {
    RectTransform& rect = RectOf(object);
    def.rect.ApplyTo(rect);
    Image& image = AddImage(object, def.sprite, def.color, def.type);
    image.SetPreserveAspect(def.preserveAspect);
    image.SetFillMethod(def.fillMethod);
    image.SetFillAmount(def.fillAmount);
    // Comes after the placement and the sprite, so that the placement cannot overwrite the size
    // set here.
    if (def.nativeSize)
        image.SetNativeSize();
    if (def.pointerFilter)
        image.SetPointerFilter(*def.pointerFilter);
    AddCommon(object, def);
    Finish(object, def);
}

void BuildKind(SceneObject& object, const TextDef& def) {
    def.rect.ApplyTo(RectOf(object));
    AddText(object, def);
    AddCommon(object, def);
    Finish(object, def);
}

void BuildKind(SceneObject& object, const ButtonDef& def) {
    def.rect.ApplyTo(RectOf(object));
    AddImage(object, def.sprite, def.color, def.type);
    Button& button = object.AddComponent<Button>();
    button.SetInteractable(def.interactable);
    if (def.onClick)
        button.onClick.AddListener(def.onClick);
    AddCommon(object, def);
    // The label comes after the shared components but before Finish, so it is created ahead of the
    // definition's own children and the setup hook can find it. A button with neither text nor
    // term has no "Label" object, and Widgets::Find for it throws.
    if (!def.text.empty() || !def.term.empty()) {
        AddText(Child(object, "Label", Placement::Fill()).Object(), {.text = def.text,
                                                                     .term = def.term,
                                                                     .fontSize = def.fontSize,
                                                                     .bold = def.bold,
                                                                     .color = def.textColor});
    }
    Finish(object, def);
}

void BuildKind(SceneObject& object, const InputFieldDef& def) {
    def.rect.ApplyTo(RectOf(object));
    AddImage(object, def.sprite, def.color, def.type);
    InputField& field = object.AddComponent<InputField>();
    field.SetInteractable(def.interactable);
    field.SetCharacterLimit(def.characterLimit);
    // The hint and the typed text share one placement and one base style, so the hint lies exactly
    // where the typed text will appear.
    const Placement inner{.anchor = Anchor::FILL, .inset = {def.padding, def.padding, 0.0f, 0.0f}};
    const TextDef line{
        .fontSize = def.fontSize, .alignment = TextAnchor::MIDDLE_LEFT, .wrap = false};
    TextDef hint = line;
    hint.text = def.hint;
    hint.term = def.hintTerm;
    hint.color = def.hintColor;
    hint.richText = false;
    Text& hintText = AddText(Child(object, "Hint", inner).Object(), hint);
    TextDef typed = line;
    typed.color = def.textColor;
    RectTransform& textRect = Child(object, "Text", inner);
    Text& text = AddText(textRect.Object(), typed);
    // The caret is a child of the text object and fills it, so it follows the text's rect. It
    // points back to the field two levels up.
    Child(textRect.Object(), "Caret", Placement::Fill())
        .Object()
        .AddComponent<InputFieldCaret>()
        .SetField(&field);
    // The field needs its text and hint parts before it is given a value. The initial text goes in
    // without a notification and ahead of the listeners, so def.onValueChanged is not called for
    // it.
    field.SetTextComponent(&text);
    field.SetHintGraphic(&hintText);
    field.SetTextWithoutNotify(def.text);
    if (def.onValueChanged)
        field.onValueChanged.AddListener(def.onValueChanged);
    if (def.onSubmit)
        field.onSubmit.AddListener(def.onSubmit);
    if (def.onEndEdit)
        field.onEndEdit.AddListener(def.onEndEdit);
    AddCommon(object, def);
    Finish(object, def);
}

// Children belong to the inner "Content" object, not to the list itself. That is why this overload
// does not call Finish, which would attach them to the list; it repeats the same order of
// children, setup and deactivation by hand.
void BuildKind(SceneObject& object, const ScrollListDef& def) {
    def.rect.ApplyTo(RectOf(object));
    AddImage(object, def.sprite, def.color, def.type);
    // The mask sits on the list object, above the content, so the content is clipped to the list's
    // rect while it moves.
    object.AddComponent<RectMask>();
    ScrollRect& scroll = object.AddComponent<ScrollRect>();
    scroll.SetHorizontal(def.horizontal);
    // Exactly one axis scrolls: the vertical flag is the inverse of the horizontal one.
    scroll.SetVertical(!def.horizontal);
    scroll.SetInertia(def.inertia);
    if (def.onValueChanged)
        scroll.onValueChanged.AddListener(def.onValueChanged);
    // The content spans the list across its scrolling axis and fits its rows along it.
    RectTransform& content =
        Child(object, "Content",
              def.horizontal ? Placement{.anchor = Anchor::FILL_LEFT, .size = {0.0f, 0.0f}}
                             : Placement{.anchor = Anchor::FILL_TOP, .size = {0.0f, 0.0f}});
    if (def.horizontal) {
        // Forced expansion is turned off only along the scrolling axis, where the fitter below
        // derives the content's length from its rows; the other axis keeps the definition's
        // default.
        Configure(content.Object().AddComponent<HorizontalLayoutGroup>(),
                  RowDef{.padding = def.padding, .spacing = def.spacing, .expandWidth = false});
        AddFit(content.Object(), Fit::PREFERRED_WIDTH);
    } else {
        Configure(content.Object().AddComponent<VerticalLayoutGroup>(),
                  ColumnDef{.padding = def.padding, .spacing = def.spacing, .expandHeight = false});
        AddFit(content.Object(), Fit::PREFERRED_HEIGHT);
    }
    scroll.SetContent(&content);
    AddCommon(object, def);
    BuildChildren(content.Object(), def.children);
    // The hook receives the list object, as for other kinds, so it reaches the rows through
    // "Content".
    if (def.setup)
        def.setup(object);
    if (!def.active)
        object.SetActive(false);
}

void BuildKind(SceneObject& object, const CanvasDef& def) {
    // Only makes sure a RectTransform exists; unlike the other kinds, no placement is applied to a
    // canvas.
    RectOf(object);
    object.AddComponent<Canvas>().SetSortingOrder(def.sortingOrder);
    CanvasScaler& scaler = object.AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution(def.referenceResolution);
    scaler.SetMatchWidthOrHeight(def.matchWidthOrHeight);
    // The event system becomes a child of the canvas, created before the definition's children.
    if (def.eventSystem)
        SceneObject::Create("EventSystem", &object).AddComponent<EventSystem>();
    AddCommon(object, def);
    Finish(object, def);
}

}  // namespace

SceneObject& Widgets::Create(const WidgetDef& def, SceneObject* parent) {
    // Opened before the object exists, because the scope in Build would start too late to cover
    // its creation. With no object to ask yet, the app comes from App::Require.
    const ObjectStore::BuildScope build(App::Require().Objects());
    SceneObject& object = std::visit(
        [parent](const auto& kind) -> SceneObject& {
            using Def = std::decay_t<decltype(kind)>;
            return SceneObject::Create(kind.name.empty() ? DefaultName<Def>() : kind.name, parent);
        },
        def.Get());
    Build(object, def);
    return object;
}

// Opens its own scope since callers may start here with an existing object; under Create it is
// nested in the outer one. A new kind in WidgetDef needs a BuildKind overload for this visit.
void Widgets::Build(SceneObject& object, const WidgetDef& def) {
    const ObjectStore::BuildScope build(object.GetApp().Objects());
    std::visit([&object](const auto& kind) { BuildKind(object, kind); }, def.Get());
}

// Throwing instead of returning null lets Get and RefTo use the result without a check.
SceneObject& Widgets::Find(SceneObject& root, std::string_view path) {
    if (path.empty())
        return root;
    Transform* found = root.GetTransform().Find(path);
    if (found == nullptr)
        throw std::runtime_error("no '" + std::string(path) + "' under '" + root.Path() + "'");
    return found->Object();
}

}  // namespace gallop::engine::ui
