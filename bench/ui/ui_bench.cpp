// Laying out and building the draw list of a full game screen, headless.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"

namespace {

using namespace gallop::engine;
using namespace gallop::engine::ui;

// Members are destroyed in reverse order, so the scope goes before the app it was built on. Both
// sit behind unique_ptr, so moving a Screen leaves the App at the same address. The raw pointers
// own nothing and are used only while the Screen lives.
struct Screen {
    std::unique_ptr<App> app;
    std::unique_ptr<AppScope> scope;
    Canvas* canvas = nullptr;
    std::vector<Text*> changing;
    int elements = 0;
};

// Each object but the canvas root is made here, which keeps the count right for the footer loop of
// BuildScreen. Further components are added through the returned transform's Object().
RectTransform& Add(Screen& screen, const std::string& name, SceneObject& parent) {
    ++screen.elements;
    return SceneObject::Create(name, &parent).AddComponent<RectTransform>();
}

// A lobby-like screen: a header, a masked scroll list of 48 rows (background, avatar, name,
// count and a button with a label each), and a footer of buttons: 300 rectangles.
Screen BuildScreen() {
    Screen screen;
    AppConfig config;
    config.dataDirectory = std::filesystem::temp_directory_path() / "gallop-ui-bench";
    screen.app = std::make_unique<App>(std::move(config));
    // The app and its scope are in place before the first SceneObject::Create, which is passed no
    // app.
    screen.scope = std::make_unique<AppScope>(*screen.app);
    SceneObject& root = SceneObject::Create("Canvas");
    screen.canvas = &root.AddComponent<Canvas>();
    root.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(0.5f);
    // The root is not made through Add, so it is counted by hand.
    ++screen.elements;
    const auto sprite = Sprite::Create("panel", 1u, {64, 64});

    RectTransform& header = Add(screen, "Header", root);
    header.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    header.SetPivot({0.5f, 1.0f});
    header.SetSizeDelta({0.0f, 160.0f});
    header.Object().AddComponent<Image>().SetSprite(sprite);
    Text& title = Add(screen, "Title", header.Object()).Object().AddComponent<Text>();
    title.GetRectTransform().Stretch();
    title.SetFontSize(56.0f);
    title.SetText("<b>Online rooms</b>");

    RectTransform& list = Add(screen, "List", root);
    list.Stretch();
    // The insets leave 20 units beside the header and footer: 180 at the top is the header's 160
    // plus 20, 200 at the bottom is the footer's 180 plus 20. They come after Stretch because they
    // adjust the stretched rectangle.
    list.SetOffsetMin({20.0f, 200.0f});
    list.SetOffsetMax({-20.0f, -180.0f});
    list.Object().AddComponent<Image>();
    list.Object().AddComponent<RectMask>();
    RectTransform& content = Add(screen, "Content", list.Object());
    content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    // The height starts at zero and is left to the ContentSizeFitter below: 48 rows of 120 and 47
    // gaps of 8 ask for 5760 + 376 = 6136 units, before any padding.
    content.SetSizeDelta({0.0f, 0.0f});
    VerticalLayoutGroup& column = content.Object().AddComponent<VerticalLayoutGroup>();
    column.SetSpacing(8.0f);
    column.SetChildForceExpand(true, false);
    content.Object().AddComponent<ContentSizeFitter>().SetVerticalFit(
        ContentSizeFitter::FitMode::PREFERRED_SIZE);

    for (int i = 0; i < 48; ++i) {
        RectTransform& row = Add(screen, "Row" + std::to_string(i), content.Object());
        row.Object().AddComponent<Image>().SetSprite(sprite);
        row.Object().AddComponent<LayoutElement>().SetPreferredHeight(120.0f);
        HorizontalLayoutGroup& line = row.Object().AddComponent<HorizontalLayoutGroup>();
        line.SetPadding({16.0f, 16.0f, 10.0f, 10.0f});
        line.SetSpacing(12.0f);
        line.SetChildForceExpand(false, true);
        RectTransform& avatar = Add(screen, "Avatar", row.Object());
        avatar.Object().AddComponent<Image>().SetSprite(sprite);
        avatar.Object().AddComponent<LayoutElement>().SetPreferredWidth(100.0f);
        Text& name = Add(screen, "Name", row.Object()).Object().AddComponent<Text>();
        name.SetFontSize(36.0f);
        // The escaped bytes are one UTF-8 letter outside ASCII. The last escape ends at the n
        // because that is no hex digit; a letter from a to f there would be read into it.
        name.SetText("Room of Nguy\xe1\xbb\x85n " + std::to_string(i));
        // Name is the only child of the row given a flexible width, to take what the avatar,
        // count, button and spacing leave over.
        name.Object().AddComponent<LayoutElement>().SetFlexibleWidth(1.0f);
        Text& count = Add(screen, "Count", row.Object()).Object().AddComponent<Text>();
        count.SetFontSize(36.0f);
        count.SetText(std::to_string(i % 4 + 1) + "/4");
        // True for i = 0, 6, 12 and so on to 42: the eight texts the second benchmark rewrites.
        if (i % 6 == 0)
            screen.changing.push_back(&count);
        RectTransform& join = Add(screen, "Join", row.Object());
        join.Object().AddComponent<Image>().SetSprite(sprite);
        join.Object().AddComponent<Button>();
        join.Object().AddComponent<LayoutElement>().SetPreferredWidth(180.0f);
        Text& label = Add(screen, "Label", join.Object()).Object().AddComponent<Text>();
        label.GetRectTransform().Stretch();
        label.SetAlignment(TextAnchor::MIDDLE_CENTER);
        label.SetFontSize(32.0f);
        label.SetText("Join");
    }

    RectTransform& footer = Add(screen, "Footer", root);
    footer.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    footer.SetPivot({0.5f, 0.0f});
    footer.SetSizeDelta({0.0f, 180.0f});
    footer.Object().AddComponent<CanvasGroup>();
    footer.Object().AddComponent<HorizontalLayoutGroup>().SetSpacing(20.0f);
    // The count is 294 here: root, header, title, list and content make 5, 48 rows of 6 objects
    // make 288, and the footer is one. Six buttons bring it to 300. Objects added above mean fewer
    // buttons, and none once 300 is reached.
    while (screen.elements < 300) {
        RectTransform& button = Add(screen, "Button", footer.Object());
        button.Object().AddComponent<Image>().SetSprite(sprite);
        button.Object().AddComponent<Button>();
    }
    screen.canvas->Rebuild();  // measures every text once
    return screen;
}

void BM_LayoutAndDrawList300(benchmark::State& state) {
    Screen screen = BuildScreen();
    for (auto _ : state) {
        // Nothing is changed between iterations, so this times a rebuild of a screen whose texts
        // were measured in BuildScreen.
        screen.canvas->Rebuild();
        benchmark::DoNotOptimize(screen.canvas->GetDrawList().Commands().data());
    }
    // Read after the loop, so outside the timing; the quads and glyphs are those of the last
    // rebuild.
    state.counters["elements"] = screen.elements;
    state.counters["quads"] = static_cast<double>(screen.canvas->GetDrawList().Quads().size());
    state.counters["glyphs"] = static_cast<double>(screen.canvas->GetDrawList().Glyphs().size());
}
// Each repetition calls the function again and so builds a fresh screen; only the statistics over
// the five are reported.
BENCHMARK(BM_LayoutAndDrawList300)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same with eight texts changing every frame (player counts, a clock).
void BM_LayoutAndDrawList300ChangingTexts(benchmark::State& state) {
    Screen screen = BuildScreen();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // All eight texts get the same string, cycling through 0/4 to 4/4, so an iteration never
        // repeats the string of the one before. Formatting and SetText are inside the timed loop
        // and count towards the result.
        for (Text* text : screen.changing)
            text->SetText(std::to_string(frame % 5) + "/4");
        screen.canvas->Rebuild();
        benchmark::DoNotOptimize(screen.canvas->GetDrawList().Commands().data());
    }
}
BENCHMARK(BM_LayoutAndDrawList300ChangingTexts)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

// Expands to main, so it has to stand outside the anonymous namespace.
BENCHMARK_MAIN();
