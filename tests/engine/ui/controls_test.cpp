/*
 * Feeds taps, drags, keys and wheel turns into sliders, input fields and scroll lists, then reads
 * back their state, their callbacks and what the canvas draws. Widgets are built on the canvas of
 * UiFixture and given a frame before they are used, since their places come from layout. Points
 * are screen coordinates with y upwards; a widget without a position sits at the centre (540,
 * 960), which is why presses are written as offsets from it. The localized label at the end needs
 * no input and reacts to its localizer directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/input/input_state.h"
#include "engine/localisation/localizer.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/font_library.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/input_field_caret.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_generator.h"
#include "engine/ui/utf8.h"
#include "engine/ui/vertical_layout_group.h"
#include "engine/ui/widgets.h"
#include "ui_fixture.h"

namespace gallop::engine::ui {
namespace {

using testing::UiFixture;

TEST(SliderTest, PressAndDragSetTheValueAndDriveFillAndHandle) {
    UiFixture ui;
    RectTransform& track = ui.Element("Slider", nullptr, true);
    track.SetSizeDelta({400.0f, 40.0f});
    Slider& slider = track.Object().AddComponent<Slider>();
    RectTransform& fill = ui.Element("Fill", &track.Object(), true);
    // The fill has no size of its own; the slider stretches it, so at value 1 it measures the
    // track's 400.
    fill.SetSizeDelta({0.0f, 0.0f});
    slider.SetFillRect(&fill);
    std::vector<float> changes;
    slider.onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    ui.driver.Step();

    // The track is 400 wide around 540, so it starts at 340. A press at 440 is 100 along, and 100
    // / 400 = 0.25.
    ui.driver.TapScreen({540.0f - 100.0f, 960.0f});  // a quarter along
    EXPECT_NEAR(slider.Value(), 0.25f, 1e-4f);
    // The drag ends at 840, beyond the track's end at 740, and the value stops at 1.
    ui.driver.Drag({540.0f - 100.0f, 960.0f}, {540.0f + 300.0f, 960.0f}, 4);  // past the end
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    // The fill takes its new width when the next frame lays it out.
    ui.driver.Step();
    EXPECT_NEAR(fill.GetRect().width, 400.0f, 1e-3f);
    slider.SetValueWithoutNotify(0.5f);
    // Counted after the silent change, so the check below is about the repeated SetValue.
    const std::size_t before = changes.size();
    slider.SetValue(0.5f);  // unchanged: no event
    EXPECT_EQ(changes.size(), before);
    EXPECT_FLOAT_EQ(changes.front(), 0.25f);
    // A range without width could not map a position to a value, so it is refused.
    EXPECT_THROW(slider.SetRange(1.0f, 1.0f), std::invalid_argument);
    slider.SetRange(0.0f, 10.0f);
    // A normalized value is held to 0 to 1 before it is scaled, so 2 gives the top of the range,
    // 10.
    slider.SetNormalizedValue(2.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 10.0f);
}

TEST(SliderTest, EveryDirectionMapsThePointerAndTheFillAlike) {
    struct Case {
        Slider::Direction direction;
        glm::vec2 press;  // offset from the slider's centre
        float expected;
    };
    // The track is 400 each way, so a press 100 right of the centre is 300 / 400 = 0.75 from the
    // left edge and 0.25 from the right. A press 100 below the centre is 0.25 from the bottom and
    // 0.75 from the top.
    const Case cases[] = {
        {Slider::Direction::LEFT_TO_RIGHT, {100.0f, 0.0f}, 0.75f},
        {Slider::Direction::RIGHT_TO_LEFT, {100.0f, 0.0f}, 0.25f},
        {Slider::Direction::BOTTOM_TO_TOP, {0.0f, -100.0f}, 0.25f},
        {Slider::Direction::TOP_TO_BOTTOM, {0.0f, -100.0f}, 0.75f},
    };
    for (const Case& c : cases) {
        // A new fixture for each direction, so no value or pointer state carries over.
        UiFixture ui;
        RectTransform& track = ui.Element("Slider", nullptr, true);
        track.SetSizeDelta({400.0f, 400.0f});
        Slider& slider = track.Object().AddComponent<Slider>();
        slider.SetDirection(c.direction);
        RectTransform& handle = ui.Element("Handle", &track.Object(), true);
        handle.SetSizeDelta({20.0f, 20.0f});
        slider.SetHandleRect(&handle);
        ui.driver.Step();
        ui.driver.TapScreen(glm::vec2(540.0f, 960.0f) + c.press);
        EXPECT_NEAR(slider.Value(), c.expected, 1e-4f) << static_cast<int>(c.direction);
        // The handle follows the new value in the next frame.
        ui.driver.Step();
        // The handle sits under the press.
        EXPECT_NEAR(glm::distance(ui.Center(handle), glm::vec2(540.0f, 960.0f) + c.press), 0.0f,
                    0.01f)
            << static_cast<int>(c.direction);
    }
}

// A focused, empty name field whose three callbacks append to one log, so tests can check the
// order in which they fire.
class InputFieldTest : public ::testing::Test {
  protected:
    InputFieldTest() {
        // Without padding the text area is as large as the box, 600 by 80. Tests pass those same
        // numbers to MakeSettings to compute where letters fall, so the two must change together.
        SceneObject& box = Widgets::Create(
            InputFieldDef{
                .name = "NameField",
                .rect = {.size = {600.0f, 80.0f}},
                .padding = 0.0f,
                .onValueChanged = [this](const std::string& t) { log.push_back("changed:" + t); },
                .onSubmit = [this](const std::string& t) { log.push_back("submit:" + t); },
                .onEndEdit = [this](const std::string& t) { log.push_back("end:" + t); }},
            &ui.canvasObject);
        field = box.GetComponent<InputField>();
        text = &Widgets::Get<Text>(box, "Text");
        ui.driver.Step();
        // Gives the field the focus, which the typing tests depend on.
        ui.Tap(*box.GetComponent<RectTransform>());
    }

    // Presses a key, with shift held if asked. The parameter type is written engine::Key because
    // this method hides the plain name; Key::LEFT_SHIFT still works, as a name before :: is looked
    // up among types and namespaces, not functions.
    void Key(engine::Key key, bool shift = false) {
        InputState& input = ui.driver.GetApp().GetInput();
        if (shift)
            input.PushKey(Key::LEFT_SHIFT, true);
        ui.driver.PressKey(key);
        if (shift) {
            // Released and stepped, so that the next key is not taken as a shifted one.
            input.PushKey(Key::LEFT_SHIFT, false);
            ui.driver.Step();
        }
    }

    UiFixture ui;
    InputField* field = nullptr;
    Text* text = nullptr;
    std::vector<std::string> log;
};

TEST_F(InputFieldTest, EditsVietnameseNamesByCodePoint) {
    ASSERT_TRUE(field->IsFocused());
    ui.driver.TypeText("Nguy\xe1\xbb\x85n");  // Nguyễn
    EXPECT_EQ(field->GetText(), "Nguy\xe1\xbb\x85n");
    // Six letters although the text takes eight bytes: the caret counts code points.
    EXPECT_EQ(field->CaretPosition(), 6u);
    // Moves the caret from 6 to 5, right behind the ễ.
    Key(Key::LEFT);
    Key(Key::BACKSPACE);  // removes the whole "ễ", not one byte of it
    EXPECT_EQ(field->GetText(), "Nguyn");
    ui.driver.TypeText("\xe1\xbb\x85");
    EXPECT_EQ(field->GetText(), "Nguy\xe1\xbb\x85n");
    Key(Key::HOME);
    // Deletes forwards: from the start of the text it takes the N.
    Key(Key::DELETE_KEY);
    EXPECT_EQ(field->GetText(), "guy\xe1\xbb\x85n");
    EXPECT_EQ(text->GetText(), field->GetText());
    // The caret stands after the text's real advance.
    Key(Key::END);
    // Both sides are measured from the left edge of the text area, and back() is the position
    // behind the last letter.
    EXPECT_NEAR(
        field->CaretX() - text->GetRectTransform().GetRect().x,
        TextGenerator::CaretPositions(U"guy\u1EC5n", text->MakeSettings(600.0f, 80.0f)).back(),
        1e-3f);
    EXPECT_GT(field->CaretX(), field->SelectionStartX() - 1.0f);
}

TEST_F(InputFieldTest, APressPutsTheCaretAtTheNearestLetterBoundary) {
    ui.driver.TypeText("\xc4\x90\xe1\xbb\x97 Minh");  // "Đỗ Minh"
    const RectTransform& textRect = text->GetRectTransform();
    // Entry i is the x position in front of letter i, with one more entry behind the last letter.
    const std::vector<float> carets = TextGenerator::CaretPositions(
        Utf8::Decode(field->GetText()), text->MakeSettings(600.0f, 80.0f));
    // The text area is 600 wide, so its left edge is 300 left of its centre.
    const glm::vec2 left = ui.Center(textRect) - glm::vec2(300.0f, 0.0f);
    // Just right of the middle between the second and third letter boundaries.
    ui.driver.TapScreen(left + glm::vec2((carets[1] + carets[2]) * 0.5f + 0.5f, 0.0f));
    EXPECT_EQ(field->CaretPosition(), 2u);
    // The new letter shows where the caret really is: behind the first two letters.
    ui.driver.TypeText("!");
    EXPECT_EQ(field->GetText(), "\xc4\x90\xe1\xbb\x97! Minh");
}

TEST_F(InputFieldTest, TheCaretBlinksAndShowsAtOnceAfterAnEdit) {
    // The caret is an object of its own, so its id in the draw list tells whether it was drawn in
    // the last frame.
    const std::uint64_t caretId = ui.driver.Find("Canvas/NameField/Text/Caret")->Id();
    const auto caretDrawn = [&] {
        for (const auto& quad : ui.canvas.GetDrawList().Quads()) {
            if (quad.objectId == caretId)
                return true;
        }
        return false;
    };
    ui.driver.TypeText("An");
    EXPECT_TRUE(caretDrawn());
    // Counted from the edit, the caret is gone at 0.6 seconds and back at 1.1. The later 0.45
    // seconds take it into the next hidden half.
    ui.driver.FastForward(0.6f);
    EXPECT_FALSE(caretDrawn());
    ui.driver.FastForward(0.5f);
    EXPECT_TRUE(caretDrawn());
    ui.driver.FastForward(0.45f);
    ui.driver.TypeText("h");  // an edit in the hidden half shows it again
    EXPECT_TRUE(caretDrawn());
    // The corner of the screen lies outside the field, so this press takes the focus away.
    ui.driver.TapScreen({10.0f, 10.0f});
    EXPECT_FALSE(caretDrawn());  // no caret without focus
}

TEST_F(InputFieldTest, SelectionIsReplacedAndTheLimitCountsLetters) {
    field->SetCharacterLimit(5);
    ui.driver.TypeText("Tr\xe1\xba\xa7n Anh");  // "Trần Anh": cut to five letters
    EXPECT_EQ(field->GetText(), "Tr\xe1\xba\xa7n ");
    // Two shifted steps left from 5 select letters 3 to 5, the n and the space. Three letters
    // stay, so a limit of 5 leaves room for two of the three typed next.
    Key(Key::LEFT, true);
    Key(Key::LEFT, true);
    EXPECT_EQ(field->SelectionStart(), 3u);
    EXPECT_EQ(field->SelectionEnd(), 5u);
    ui.driver.TypeText("\xc4\x91\xc3\xa0o");  // "đào" replaces "n ", limit keeps "đà"
    EXPECT_EQ(field->GetText(), "Tr\xe1\xba\xa7\xc4\x91\xc3\xa0");
    ui.driver.GetApp().GetInput().PushKey(Key::LEFT_CONTROL, true);
    // Control and A select the whole text. Control is released and a frame stepped before
    // Backspace, so that key arrives on its own.
    ui.driver.PressKey(Key::A);
    ui.driver.GetApp().GetInput().PushKey(Key::LEFT_CONTROL, false);
    ui.driver.Step();
    Key(Key::BACKSPACE);
    EXPECT_EQ(field->GetText(), "");
    // SetText obeys the limit as typing does: "bad " is four letters and the replacement character
    // for the invalid byte is the fifth.
    field->SetText("bad \xff byte");
    EXPECT_EQ(field->GetText(), "bad \xef\xbf\xbd");  // replaced, then cut to five letters
}

TEST_F(InputFieldTest, ReturnSubmitsThenEndsAndPressingElsewhereEnds) {
    ui.driver.TypeText("Lan");
    // Return fires submit before end and also drops the focus. The typed name arrives as one
    // piece, so there is a single change in the log.
    Key(Key::RETURN);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(log, (std::vector<std::string>{"changed:Lan", "submit:Lan", "end:Lan"}));
    ui.Tap(*field->GetComponent<RectTransform>());
    ASSERT_TRUE(field->IsFocused());
    ui.driver.TapScreen({10.0f, 10.0f});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(log.back(), "end:Lan");
    // Not interactable: a press does not focus it.
    field->SetInteractable(false);
    ui.Tap(*field->GetComponent<RectTransform>());
    EXPECT_FALSE(field->IsFocused());
}

// A list of twenty rows, 100 high each, in a viewport of 400 by 500. Row0 is a button that counts
// its clicks; the other rows are plain images.
class ScrollListTest : public ::testing::Test {
  protected:
    ScrollListTest() {
        std::vector<WidgetDef> rows{ButtonDef{.name = "Row0",
                                              .onClick = [this] { ++clicks; },
                                              .sizing = {.preferredHeight = 100.0f}}};
        for (int i = 1; i < 20; ++i) {
            rows.push_back(
                ImageDef{.name = "Row" + std::to_string(i), .sizing = {.preferredHeight = 100.0f}});
        }
        SceneObject& list = Widgets::Create(
            ScrollListDef{.name = "List", .rect = {.size = {400.0f, 500.0f}}, .children = rows},
            &ui.canvasObject);
        viewport = list.GetComponent<RectTransform>();
        scroll = list.GetComponent<ScrollRect>();
        content = &Widgets::Get<RectTransform>(list, "Content");
        firstButton = &Widgets::Get<Button>(list, "Content/Row0");
        ui.driver.Step(2);
    }

    UiFixture ui;
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    Button* firstButton = nullptr;
    int clicks = 0;
};

TEST_F(ScrollListTest, DraggingScrollsInsteadOfClickingAndStopsAtTheEdges) {
    // Twenty rows of 100.
    EXPECT_FLOAT_EQ(content->GetRect().height, 2000.0f);
    // The normalized position is 1 at the top and 0 at the bottom.
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1.0f, 1e-4f);  // at the top
    // Five rows fit the viewport; the ones below it are culled from the draw list.
    std::size_t rowQuads = 0;
    for (const auto& quad : ui.canvas.GetDrawList().Quads()) {
        // The list's own background is drawn as well; it is not a row, and it is the one quad that
        // need not be clipped.
        if (quad.objectId != viewport->Object().Id())
            ++rowQuads;
        EXPECT_TRUE(quad.objectId == viewport->Object().Id() || quad.clipped);
    }
    // 500 of viewport over 100 a row.
    EXPECT_EQ(rowQuads, 5u);
    // The viewport's top edge is 250 above the centre, and the middle of Row0 is 50 below that
    // edge.
    const glm::vec2 onFirstRow{540.0f, 960.0f + 250.0f - 50.0f};
    // Dragging upwards moves the content up and shows rows further down.
    ui.driver.Drag(onFirstRow, onFirstRow + glm::vec2(0.0f, 300.0f), 10);
    EXPECT_EQ(clicks, 0);  // the drag started on a button but did not click it
    EXPECT_GT(content->AnchoredPosition().y, 250.0f);
    // Dragging down at the top does not pull the content off its edge.
    scroll->SetNormalizedPosition({0.0f, 1.0f});
    ui.driver.Drag(onFirstRow, onFirstRow - glm::vec2(0.0f, 300.0f), 5);
    ui.driver.Step(5);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 1e-3f);
    // Rows scrolled out of the viewport are clipped and cannot be hit.
    scroll->SetNormalizedPosition({0.0f, 0.0f});
    ui.driver.Step();
    // At the bottom the content has moved by its height less the viewport's: 2000 - 500 = 1500.
    EXPECT_NEAR(content->AnchoredPosition().y, 1500.0f, 1e-2f);
    // This point is 50 above the viewport's top edge. The scrolled rows reach that far up but are
    // clipped there, so nothing is hit.
    EXPECT_EQ(EventSystem::RaycastAll({540.0f, 960.0f + 300.0f}), nullptr);
    // Row0 now lies 1500 above its first place, far outside the viewport, so a tap at its centre
    // must not count.
    ui.Tap(*firstButton->GetComponent<RectTransform>());
    EXPECT_EQ(clicks, 0);
}

// Rows that bound their children: a row scrolled away is skipped with everything in it (not
// laid out, drawn or hit); scrolled back, its inside is laid out in the frame it shows.
TEST(ScrollListCullingTest, RowsOutOfViewSkipTheirInsideAndCatchUpWhenShown) {
    UiFixture ui;
    std::vector<WidgetDef> rows;
    for (int i = 0; i < 20; ++i) {
        // The mark is 40 by 40 in a row 100 high. It stops pointers, which makes it a hit target
        // whenever its row is in view.
        rows.push_back(ImageDef{.name = "Row" + std::to_string(i),
                                .sizing = {.preferredHeight = 100.0f},
                                .children = {ImageDef{.name = "Mark",
                                                      .rect = {.size = {40.0f, 40.0f}},
                                                      .pointerFilter = PointerFilter::STOP}}});
    }
    SceneObject& list = Widgets::Create(
        ScrollListDef{.name = "List", .rect = {.size = {400.0f, 500.0f}}, .children = rows},
        &ui.canvasObject);
    RectTransform& content = Widgets::Get<RectTransform>(list, "Content");
    // Tells the list that nothing below a row reaches outside it. That is what allows a row out of
    // view to be skipped with its contents; a child sticking out would vanish too early.
    for (RectTransform* row : content.RectChildren())
        row->SetBoundsChildren(true);
    RectTransform& shownMark = Widgets::Get<RectTransform>(list, "Content/Row0/Mark");
    // Row10 starts 1000 from the top, beyond the 500 in view.
    RectTransform& awayMark = Widgets::Get<RectTransform>(list, "Content/Row10/Mark");
    ui.driver.Step(2);
    const auto drawn = [&](const RectTransform& rect) {
        const auto& quads = ui.canvas.GetDrawList().Quads();
        return std::any_of(quads.begin(), quads.end(),
                           [&](const auto& quad) { return quad.objectId == rect.Object().Id(); });
    };
    // Looks the graphic up among the canvas's hit targets, so no pointer has to be moved to find
    // out whether it could be hit.
    const auto hit = [&](const RectTransform& rect) {
        const auto& targets = ui.canvas.HitTargets();
        return std::any_of(targets.begin(), targets.end(), [&](const auto& target) {
            return target.graphic.Get() == rect.GetComponent<Graphic>();
        });
    };
    EXPECT_TRUE(drawn(shownMark));
    EXPECT_FALSE(Widgets::Get<RectTransform>(list, "Content/Row0").SubtreeCulled());
    EXPECT_TRUE(hit(shownMark));
    EXPECT_TRUE(Widgets::Get<RectTransform>(list, "Content/Row10").SubtreeCulled());
    EXPECT_FALSE(drawn(awayMark));
    EXPECT_FALSE(hit(awayMark));

    // Resized while away: not laid out until it comes into view.
    awayMark.SetSizeDelta({60.0f, 60.0f});
    ui.driver.Step();
    // Still the old width, although a frame has passed since the resize.
    EXPECT_FLOAT_EQ(awayMark.GetRect().width, 40.0f);
    // The view now spans 950 to 1450. Row10 lies at 1000 to 1100, fully inside, and Row0 is out.
    content.SetAnchoredPosition({0.0f, 950.0f});  // rows 9 to 14 in view
    // One frame must be enough to lay out the new size, draw the mark and make it a target.
    ui.driver.Step();
    EXPECT_TRUE(drawn(awayMark));
    EXPECT_FLOAT_EQ(awayMark.GetRect().width, 60.0f);
    EXPECT_TRUE(hit(awayMark));
    EXPECT_FALSE(drawn(shownMark));
    EXPECT_FALSE(hit(shownMark));
}

TEST_F(ScrollListTest, TheWheelOverTheListScrollsItWithinItsEdges) {
    // The wheel acts on what lies under the mouse, so the mouse is first put over the list and a
    // frame is run.
    ui.driver.GetApp().GetInput().PushMouseMove({540.0f, 960.0f});
    ui.driver.Step();
    ui.driver.Wheel(-2.0f);  // towards the user: further down the list
    // Two notches move the content by twice the sensitivity.
    EXPECT_NEAR(content->AnchoredPosition().y, 2.0f * scroll->ScrollSensitivity(), 1e-3f);
    // Five notches back would go three beyond the start, so the content is held at 0.
    ui.driver.Wheel(5.0f);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 1e-3f);      // stopped at the top
    ui.driver.GetApp().GetInput().PushMouseMove({10.0f, 10.0f});  // off the list: nothing moves
    ui.driver.Step();
    ui.driver.Wheel(-3.0f);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 1e-3f);
}

TEST_F(ScrollListTest, AReleasedFlingGlidesOnAndSlowsDown) {
    const glm::vec2 start{540.0f, 960.0f};
    // Moves 200 upwards in five frames and lets go while still moving, which leaves the list with
    // a speed.
    ui.driver.Drag(start, start + glm::vec2(0.0f, 200.0f), 5);
    const float released = content->AnchoredPosition().y;
    const float speed = scroll->Velocity().y;
    EXPECT_GT(speed, 0.0f);
    // Ten frames without a pointer: the content goes on in the same direction while its speed
    // falls.
    ui.driver.Step(10);
    EXPECT_GT(content->AnchoredPosition().y, released);
    EXPECT_LT(scroll->Velocity().y, speed);
    // Ten seconds are enough for the glide to end. The speed must be exactly 0 by then, and the
    // content no further than its last position, 1500.
    ui.driver.FastForward(10.0f);
    EXPECT_EQ(scroll->Velocity().y, 0.0f);
    EXPECT_LE(content->AnchoredPosition().y, 1500.0f + 1e-2f);
}

TEST(LocalizedTextTest, FollowsLanguageAndParameterChanges) {
    UiFixture ui;
    Localizer& localizer = ui.driver.GetApp().GetLocalizer();
    // The first line names the columns, a term followed by one column per language. The marker
    // {[NAME]} is replaced, braces included, by the parameter of that name.
    ASSERT_TRUE(
        localizer.LoadText("term,en,vi\nwin_title,{[NAME]} wins!,{[NAME]} th\xe1\xba\xafng!\n"));
    ASSERT_TRUE(localizer.SetLanguage("en"));
    RectTransform& rect = ui.Element("Title");
    Text& text = rect.Object().AddComponent<Text>();
    LocalizedText& localized = rect.Object().AddComponent<LocalizedText>();
    localized.SetParameter("NAME", "Lan");
    localized.SetTerm("win_title");
    // No frame is stepped in this test: the text changes within the call that sets a term, a
    // parameter or the language.
    EXPECT_EQ(text.GetText(), "Lan wins!");
    ASSERT_TRUE(localizer.SetLanguage("vi"));
    EXPECT_EQ(text.GetText(), "Lan th\xe1\xba\xafng!");
    localized.SetParameter("NAME", "Minh");
    EXPECT_EQ(text.GetText(), "Minh th\xe1\xba\xafng!");
    // A disabled label stops listening and catches up when enabled again.
    localized.SetEnabled(false);
    // The disabled label keeps its Vietnamese text through this change.
    ASSERT_TRUE(localizer.SetLanguage("en"));
    EXPECT_EQ(text.GetText(), "Minh th\xe1\xba\xafng!");
    // Enabling rebuilds the text from the current language and the last parameter, so it reads
    // English with Minh, not Lan.
    localized.SetEnabled(true);
    EXPECT_EQ(text.GetText(), "Minh wins!");
}

}  // namespace
}  // namespace gallop::engine::ui
