/*
 * Checks that widget definitions, plain structs naming a placement, options and children, become
 * scene objects with the right components. Create makes a new object, under a parent or as a root
 * of its own, while Build applies a definition to an object that already exists. Tests reach the
 * results by slash-separated paths: Find returns an object, Get one of its components, and a
 * missing object or component throws. Sizes and positions are read after a layout pass, from
 * Layout() on the fixture's canvas or a whole driver step.
 */
#include "engine/ui/widgets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/localisation/localizer.h"
#include "engine/scene/object_store.h"
#include "engine/scene/template_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/event_system.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/input_field_caret.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "ui_fixture.h"

namespace gallop::engine::ui {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;
using testing::UiFixture;

// Where each placement puts a rectangle on the 1080 × 1920 canvas (bottom-left corner, size).
TEST(PlacementTest, AnchorsPinTheRectangleWithThePivotOnTheAnchor) {
    struct Case {
        const char* what;
        Placement placement;
        Rect expected;
    };
    // The pivot sits on the anchor point, moved by the position. For "top" that point is (540,
    // 1920 - 36) and the pivot is the top middle, so the corner is (540 - 100, 1884 - 80) = (440,
    // 1804). A fill anchor takes its stretched side from the parent less the insets: "fill top" is
    // 1080 - 10 - 10 = 1060 wide.
    const Case cases[] = {
        {"centre", {.position = {10, 20}, .size = {100, 50}}, {500, 955, 100, 50}},
        {"top",
         {.anchor = Anchor::TOP, .position = {0, -36}, .size = {200, 80}},
         {440, 1804, 200, 80}},
        {"bottom left", {.anchor = Anchor::BOTTOM_LEFT, .position = {8, 16}}, {8, 16, 100, 100}},
        {"top right",
         {.anchor = Anchor::TOP_RIGHT, .position = {-32, -32}, .size = {112, 112}},
         {936, 1776, 112, 112}},
        {"right", {.anchor = Anchor::RIGHT, .size = {50, 40}}, {1030, 940, 50, 40}},
        {"fill inset", Placement::Fill(20), {20, 20, 1040, 1880}},
        {"fill top",
         {.anchor = Anchor::FILL_TOP, .size = {0, 160}, .inset = {.left = 10, .right = 10}},
         {10, 1760, 1060, 160}},
        {"fill left",
         {.anchor = Anchor::FILL_LEFT, .size = {200, 0}, .inset = {.top = 100}},
         {0, 0, 200, 1820}},
        {"fill width moved",
         {.anchor = Anchor::FILL_WIDTH, .position = {0, 50}, .size = {0, 100}},
         {0, 960, 1080, 100}},
        {"own pivot", {.pivot = glm::vec2(0.0f, 0.0f)}, {540, 960, 100, 100}},
    };
    UiFixture ui;
    for (const Case& c : cases) {
        // The cases share the same expectation lines, so the trace is what tells which one failed.
        SCOPED_TRACE(c.what);
        SceneObject& object = Widgets::Create(RectDef{.rect = c.placement}, &ui.canvasObject);
        ui.Layout();
        // Corner 0 is the bottom left. World corners can be compared with canvas units here
        // because the screen has the canvas's reference size.
        const glm::vec3 corner = object.GetComponent<RectTransform>()->GetWorldCorners()[0];
        const glm::vec2 size = object.GetComponent<RectTransform>()->Size();
        EXPECT_NEAR(corner.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(corner.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(size.x, c.expected.width, 1e-3f);
        EXPECT_NEAR(size.y, c.expected.height, 1e-3f);
        // Each case is removed again, so elements do not pile up on the shared canvas.
        SceneObject::Destroy(&object);
    }
}

// Each kind makes the components and children its definition says, with its defaults.
TEST(WidgetsTest, EachKindBuildsItsPartsWithTheDefaultsOfItsKind) {
    UiFixture ui;
    // The table has a header row of languages and one row per term. It is loaded before the tree
    // is built, so "btn_ok" already has a translation when the button's label needs one.
    ASSERT_TRUE(ui.driver.GetApp().GetLocalizer().LoadText("term,en\nbtn_ok,OK\n"));
    ASSERT_TRUE(ui.driver.GetApp().GetLocalizer().SetLanguage("en"));
    // No parent is passed, so this canvas is a root of its own beside the fixture's. Its event
    // system is looked up under this root, which keeps the fixture's own from being found by
    // mistake.
    SceneObject& root = Widgets::Create(CanvasDef{
        .name = "Screen",
        .referenceResolution = {720, 1280},
        .matchWidthOrHeight = 1.0f,
        .sortingOrder = 3,
        .eventSystem = true,
        .children = {
            ButtonDef{.name = "Ok", .term = "btn_ok"},
            ButtonDef{.name = "Icon", .interactable = false},
            InputFieldDef{.name = "Name", .text = "Lan", .hint = "Your name", .characterLimit = 8},
            ScrollListDef{
                .name = "List", .spacing = 4.0f, .children = {ImageDef{}, TextDef{.text = "last"}}},
            RectDef{
                .name = "Hidden", .group = GroupDef{.alpha = 0.5f}, .clip = true, .active = false},
        }});
    // Layout() would rebuild just the fixture's canvas. A full frame is needed for this second
    // canvas to be laid out before the label's size is read.
    ui.driver.Step();
    EXPECT_EQ(root.GetComponent<Canvas>()->SortingOrder(), 3);
    EXPECT_EQ(root.GetComponent<CanvasScaler>()->ReferenceResolution(), glm::vec2(720, 1280));
    EXPECT_NE(Widgets::Find(root, "EventSystem").GetComponent<EventSystem>(), nullptr);

    // A button: a sliced face that stops pointers, and a bold label that fills it and ignores.
    const Button& ok = Widgets::Get<Button>(root, "Ok");
    EXPECT_EQ(ok.TargetGraphic(), root.GetTransform().Find("Ok")->Object().GetComponent<Image>());
    EXPECT_EQ(ok.TargetGraphic()->GetPointerFilter(), PointerFilter::STOP);
    EXPECT_EQ(Widgets::Get<Image>(root, "Ok").GetType(), Image::Type::SLICED);
    const Text& label = Widgets::Get<Text>(root, "Ok/Label");
    EXPECT_EQ(label.GetText(), "OK");
    EXPECT_TRUE(label.Bold());
    EXPECT_FLOAT_EQ(label.FontSize(), 34.0f);
    EXPECT_EQ(label.Alignment(), TextAnchor::MIDDLE_CENTER);
    EXPECT_EQ(label.GetPointerFilter(), PointerFilter::IGNORE);
    // The button gives no size and gets the default 100 × 100, and the label filling it ends up
    // the same.
    EXPECT_EQ(label.GetRectTransform().Size(), glm::vec2(100, 100));
    EXPECT_EQ(root.GetTransform().Find("Icon")->ChildCount(), 0u);  // no text, no label
    EXPECT_FALSE(Widgets::Get<Button>(root, "Icon").Interactable());

    // An input field: its text, hint and caret wired, the hint hidden while there is text.
    const InputField& field = Widgets::Get<InputField>(root, "Name");
    EXPECT_EQ(field.GetText(), "Lan");
    EXPECT_EQ(field.CharacterLimit(), 8u);
    EXPECT_EQ(field.TextComponent(), &Widgets::Get<Text>(root, "Name/Text"));
    EXPECT_EQ(field.HintGraphic(), &Widgets::Get<Text>(root, "Name/Hint"));
    EXPECT_FALSE(field.HintGraphic()->Enabled());
    // The caret is a child of the text, not of the field, and holds a link back to the field.
    EXPECT_EQ(Widgets::Get<InputFieldCaret>(root, "Name/Text/Caret").Field(), &field);

    // A scroll list: a clipped viewport whose content column holds the rows at its top.
    SceneObject& list = Widgets::Find(root, "List");
    EXPECT_NE(list.GetComponent<RectMask>(), nullptr);
    EXPECT_EQ(list.GetComponent<ScrollRect>()->Content(),
              &Widgets::Get<RectTransform>(list, "Content"));
    EXPECT_FLOAT_EQ(Widgets::Get<VerticalLayoutGroup>(list, "Content").Spacing(), 4.0f);
    // Fitting to the preferred height lets the content column grow with its rows, past the
    // viewport if need be, which gives the list something to scroll.
    EXPECT_EQ(Widgets::Get<ContentSizeFitter>(list, "Content").VerticalFit(),
              ContentSizeFitter::FitMode::PREFERRED_SIZE);
    EXPECT_EQ(Widgets::Get<Text>(list, "Content/Text").GetText(), "last");  // default names
    EXPECT_NE(list.GetTransform().Find("Content/Image"), nullptr);

    // Lookup by path also reaches inactive objects.
    SceneObject& hidden = Widgets::Find(root, "Hidden");
    EXPECT_FALSE(hidden.ActiveSelf());
    EXPECT_FLOAT_EQ(hidden.GetComponent<CanvasGroup>()->Alpha(), 0.5f);
    EXPECT_NE(hidden.GetComponent<RectMask>(), nullptr);
}

// A row that fits its fixed-size children, as a strip of icons does, and a column whose rows
// take the heights their sizings ask for.
TEST(WidgetsTest, LayoutsFitTheirChildrenAndSizingsFeedThem) {
    UiFixture ui;
    // The definition is a plain value, so the same icon can be listed three times and gives three
    // separate children.
    const ImageDef icon{.rect = {.size = {92, 92}}};
    SceneObject& strip = Widgets::Create(ImageDef{.name = "Strip",
                                                  .layout = RowDef{.padding = {22, 22, 16, 16},
                                                                   .spacing = 14.0f,
                                                                   .controlWidth = false,
                                                                   .controlHeight = false},
                                                  .fit = Fit::PREFERRED_SIZE,
                                                  .children = {icon, icon, icon}},
                                         &ui.canvasObject);
    SceneObject& column = Widgets::Create(
        RectDef{.name = "Column",
                .layout = ColumnDef{.spacing = 10.0f, .expandHeight = false},
                .fit = Fit::PREFERRED_HEIGHT,
                .children = {RectDef{.name = "A", .sizing = {.preferredHeight = 60}},
                             RectDef{.name = "B", .sizing = {.preferredHeight = 40}}}},
        &ui.canvasObject);
    ui.Layout();
    // With width and height control off, the icons keep their own 92 × 92. The strip is then 22 +
    // 276 + 28 + 22 = 348 wide, with two gaps for three icons, and 16 + 92 + 16 = 124 high.
    EXPECT_EQ(strip.GetComponent<RectTransform>()->Size(),
              glm::vec2(22 + 3 * 92 + 2 * 14 + 22, 16 + 92 + 16));
    // The fit covers the height alone: 60 + 10 + 40 = 110, while the width stays at the default
    // 100.
    EXPECT_EQ(column.GetComponent<RectTransform>()->Size(), glm::vec2(100, 60 + 10 + 40));
    EXPECT_EQ(Widgets::Get<RectTransform>(column, "A").Size(), glm::vec2(100, 60));
    EXPECT_EQ(Widgets::Get<RectTransform>(column, "B").Size(), glm::vec2(100, 40));
}

// Components that read their fields when they wake: the setup hook fills them first, and sees
// the widget's children already built.
class ReadsItsFieldOnAwake : public Component {
  public:
    int configured = 0;
    // Tells the failures apart: -1 means Awake never ran, 0 that it ran before the hook set the
    // field.
    int seenOnAwake = -1;
    bool childrenOnAwake = false;

  protected:
    void Awake() override {
        seenOnAwake = configured;
        childrenOnAwake = GetTransform().ChildCount() > 0;
    }
};

TEST(WidgetsTest, TheSetupHookRunsBeforeAnyComponentWakes) {
    UiFixture ui;
    ReadsItsFieldOnAwake* reader = nullptr;
    Widgets::Create(RectDef{.name = "Panel",
                            .children = {TextDef{.name = "Title"}},
                            .setup =
                                [&reader](SceneObject& object) {
                                    // The object must not be awake yet at this point. If adding
                                    // the component woke it at once, it would record 0 before the
                                    // next line stores 7.
                                    reader = &object.AddComponent<ReadsItsFieldOnAwake>();
                                    reader->configured = 7;
                                }},
                    &ui.canvasObject);
    // The hook has to run inside Create, since nothing steps the driver between that call and this
    // check.
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->seenOnAwake, 7);
    EXPECT_TRUE(reader->childrenOnAwake);
}

// A template's builder is given its root: the definition builds on it, and the root keeps its
// name. Paths that are not there say so.
TEST(WidgetsTest, BuildsOnATemplateRootAndNamesWhatIsMissing) {
    UiFixture ui;
    // The builder receives a root that Instantiate has already made and named, so it uses Build;
    // Create would add another object.
    ui.driver.GetApp().Templates().Register("UI/Popups/Notice", [](SceneObject& root) {
        Widgets::Build(root, ImageDef{.name = "Ignored",
                                      .rect = Placement::Fill(),
                                      .pointerFilter = PointerFilter::STOP,
                                      .children = {TextDef{.name = "Message", .text = "Hi"}}});
    });
    SceneObject* notice = Resources::Instantiate("UI/Popups/Notice", &ui.canvasObject);
    ASSERT_NE(notice, nullptr);
    // The name is the last part of the template's path, and the definition's "Ignored" does not
    // replace it.
    EXPECT_EQ(notice->Name(), "Notice");
    EXPECT_EQ(notice->GetComponent<Image>()->GetPointerFilter(), PointerFilter::STOP);
    EXPECT_EQ(Widgets::Get<Text>(*notice, "Message").GetText(), "Hi");
    EXPECT_EQ(&Widgets::Find(*notice, ""), notice);
    // The message gives the path from the scene root, so a missing child can be located from the
    // text alone.
    EXPECT_THAT([&] { Widgets::Find(*notice, "Title"); },
                ThrowsMessage<std::runtime_error>("no 'Title' under 'Canvas/Notice'"));
    // Here the object exists but carries a Text and no Button, which is a different error from a
    // missing path. Matching a part of the message leaves the wording after "has no" open.
    EXPECT_THAT([&] { Widgets::Get<Button>(*notice, "Message"); },
                ThrowsMessage<std::runtime_error>(HasSubstr("'Canvas/Notice/Message' has no")));
}

}  // namespace
}  // namespace gallop::engine::ui
