/*
 * Builds the widget tree of a swipeable set of how-to-play pages and wires up its behaviour. Small
 * helpers describe a picture, an icon on a disc, a glowing head and a whole page as plain
 * WidgetDef values; Build collects five pages and their dots, nests them in a panel over a dimmed
 * background and passes the tree to Widgets::Build. The setup callback then finds the finished
 * widgets by path and gives the strip and the dots to the pager. Those paths tie the two halves
 * together, so a widget renamed in the tree must be renamed in the callback too.
 */
#include "content/tooltips_popup_template.h"

#include <string>
#include <vector>

#include "content/popup_clips.h"
#include "content/popup_style.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game_ui/popup_tooltips.h"
#include "game_ui/tooltips_pager.h"

namespace gallop::content {

using engine::SceneObject;
using engine::ui::Anchor;
using engine::ui::ColumnDef;
using engine::ui::Fit;
using engine::ui::Image;
using engine::ui::ImageDef;
using engine::ui::Placement;
using engine::ui::PointerFilter;
using engine::ui::RectDef;
using engine::ui::RowDef;
using engine::ui::TextAnchor;
using engine::ui::TextDef;
using engine::ui::WidgetDef;
using engine::ui::Widgets;

namespace {

// The width is shared by the page viewport, the dot row and the hint, so the three line up. It is
// the panel's 840 less 48 twice, so a change to the panel's width or side padding has to be
// carried over here.
constexpr float PAGE_WIDTH = 744.0f;
constexpr float PAGE_HEIGHT = 330.0f;
constexpr float PICTURE = 132.0f;

WidgetDef Picture(const std::string& name, const std::string& sprite, float size = PICTURE) {
    // The size is a square box and the sprite keeps its own proportions inside it, so art that is
    // not square is not stretched.
    return ImageDef{.name = name,
                    .rect = {.size = {size, size}},
                    .sprite = PopupStyle::Sprite(sprite),
                    .preserveAspect = true};
}

// A white glyph on a coloured disc.
WidgetDef IconDisc(const std::string& name, const std::string& icon, const engine::Color& color) {
    // The glyph is a child filling the disc with a margin of 22, which leaves it 104 - 2 * 22 = 60
    // units across.
    return ImageDef{
        .name = name,
        .rect = {.size = {104.0f, 104.0f}},
        .sprite = PopupStyle::Sprite("Sprites/Disc"),
        .color = color,
        .children = {ImageDef{
            .name = "Icon", .rect = Placement::Fill(22.0f), .sprite = PopupStyle::Sprite(icon)}}};
}

// The glow is 40 larger than a plain picture and the head sits 20 inside it, so the head comes out
// at PICTURE, 132, the same size as on the pages without a glow.
WidgetDef Glowing(const std::string& name, const std::string& sprite) {
    return ImageDef{
        .name = name,
        .rect = {.size = {PICTURE + 40.0f, PICTURE + 40.0f}},
        .sprite = PopupStyle::Sprite("Sprites/Glow"),
        .color = {1.0f, 0.82f, 0.25f, 1.0f},
        .children = {ImageDef{
            .name = "Head", .rect = Placement::Fill(20.0f), .sprite = PopupStyle::Sprite(sprite)}}};
}

// A page is a picture row 200 high with the sentence under it. The text starts 216 from the top,
// the row plus a gap of 16, and stops 8 above the bottom, so of PAGE_HEIGHT's 330 units 106 are
// left for the words. Raising the row's height means raising the 216 as well. The row centres its
// children at their own sizes, which is why each picture helper sets an explicit size. The
// sentence is given as a term of the terms table, not as text.
WidgetDef Page(int number, const std::string& term, std::vector<WidgetDef> picture) {
    return RectDef{
        .name = "Page" + std::to_string(number),
        .rect = Placement::Fill(),
        .children = {
            RectDef{.name = "Picture",
                    .rect = {.anchor = Anchor::FILL_TOP, .size = {0.0f, 200.0f}},
                    .layout = RowDef{.spacing = 24.0f,
                                     .childAlignment = TextAnchor::MIDDLE_CENTER,
                                     .controlWidth = false,
                                     .controlHeight = false,
                                     .expandWidth = false},
                    .children = std::move(picture)},
            TextDef{.name = "Text",
                    .rect = {.anchor = Anchor::FILL, .inset = {16.0f, 16.0f, 216.0f, 8.0f}},
                    .term = term,
                    .fontSize = 34.0f,
                    .color = PopupStyle::INK,
                    .alignment = TextAnchor::UPPER_CENTER},
        }};
}

}  // namespace

void TooltipsPopupTemplate::Build(SceneObject& root) {
    const engine::Color gold{0.96f, 0.72f, 0.14f, 1.0f};
    // This list is written by hand while the dots are counted from PAGES, so a page added or
    // removed here needs PAGES changed with it. The numbers given to Page run from 1 without gaps
    // and become the object names. Page 2 shows the two kinds of throw that Board accepts for
    // leaving the yard, a double (here two sixes) or a one and a six. Its pictures are 112 wide
    // instead of 132, so the row takes 4 * 112 + 110 + 4 * 24 = 654 of the 744 units.
    std::vector<WidgetDef> pages = {
        Page(1, "tooltip_throw",
             {Picture("Die1", "Sprites/DiceFace_3"), Picture("Die2", "Sprites/DiceFace_5"),
              IconDisc("Tap", "Sprites/Icon_Tap", PopupStyle::SKY)}),
        Page(2, "tooltip_leave_yard",
             {Picture("Die1", "Sprites/DiceFace_6", 112.0f),
              Picture("Die2", "Sprites/DiceFace_6", 112.0f),
              TextDef{.name = "Or",
                      .rect = {.size = {110.0f, 112.0f}},
                      .term = "label_or",
                      .fontSize = 32.0f,
                      .bold = true,
                      .color = PopupStyle::SOFT_INK,
                      .wrap = false},
              Picture("Die3", "Sprites/DiceFace_1", 112.0f),
              Picture("Die4", "Sprites/DiceFace_6", 112.0f)}),
        Page(3, "tooltip_move",
             {Glowing("Horse", "Sprites/HorseHead_Blue"),
              IconDisc("Tap", "Sprites/Icon_Tap", PopupStyle::SKY)}),
        Page(4, "tooltip_kick",
             {Picture("Kicker", "Sprites/HorseHead_Red"),
              IconDisc("Arrow", "Sprites/Icon_Arrow", PopupStyle::DANGER),
              Picture("Kicked", "Sprites/HorseHead_Green")}),
        Page(5, "tooltip_win",
             {Picture("Horse1", "Sprites/HorseHead_Yellow", 96.0f),
              Picture("Horse2", "Sprites/HorseHead_Yellow", 96.0f),
              Picture("Horse3", "Sprites/HorseHead_Yellow", 96.0f),
              Picture("Horse4", "Sprites/HorseHead_Yellow", 96.0f),
              IconDisc("Crown", "Sprites/Icon_Crown", gold)}),
    };
    std::vector<WidgetDef> dots;
    // Counted from 1 to match the page names: Dot3 belongs to Page3. The callback below builds the
    // same names again to find the dots.
    for (int i = 1; i <= PAGES; ++i) {
        dots.push_back(ImageDef{.name = "Dot" + std::to_string(i),
                                .rect = {.size = {28.0f, 28.0f}},
                                .sprite = PopupStyle::Sprite("Sprites/Disc")});
    }
    // The panel's children are listed from top to bottom: title, pages, dots, hint. Each page
    // fills the same strip, so the pages start out on top of one another and Build gives them no
    // offsets; the strip goes to the pager as one part. The viewport clips, which keeps whatever
    // part of the strip lies outside its 744 by 330 units from showing over the panel.
    Widgets::Build(
        root, RectDef{.rect = Placement::Fill(),
                      .children =
                          {
                              PopupStyle::Dim(),
                              PopupStyle::Panel({840.0f, 760.0f}, {48.0f, 48.0f, 84.0f, 40.0f},
                                                20.0f, PointerFilter::STOP,
                                                {
                                                    PopupStyle::PanelFill(),
                                                    PopupStyle::TitleBar("Title", "tooltip_title",
                                                                         560.0f,
                                                                         "Sprites/TitleRibbon"),
                                                    // Transparent, but it takes the swipes.
                                                    ImageDef{
                                                        .name = "Pages",
                                                        .rect = {.size = {PAGE_WIDTH, PAGE_HEIGHT}},
                                                        .color = {1.0f, 1.0f, 1.0f, 0.0f},
                                                        .clip = true,
                                                        .children = {RectDef{.name = "Strip",
                                                                             .rect = Placement::Fill(),
                                                                             .children = std::move(
                                                                                 pages)}}},
                                                    RectDef{.name = "Dots",
                                                            .rect = {.size = {PAGE_WIDTH, 32.0f}},
                                                            .layout =
                                                                RowDef{.spacing = 18.0f,
                                                                       .childAlignment = TextAnchor::MIDDLE_CENTER,
                                                                       .controlWidth = false,
                                                                       .controlHeight = false,
                                                                       .expandWidth = false},
                                                            .children = dots},
                                                    TextDef{.name = "Hint",
                                                            .rect = {.size = {PAGE_WIDTH, 48.0f}},
                                                            .term = "tooltip_hint",
                                                            .fontSize = 28.0f,
                                                            .bold = true,
                                                            .color = PopupStyle::SOFT_INK},
                                                }),
                          },
                      .setup = [](SceneObject& object) {
                          PopupClips::AddPopupAnimation(object, "Content", "Dim");
                          PopupStyle::AddShowSound(object);
                          object.AddComponent<game_ui::PopupTooltips>();
                          // The pager sits on the viewport rather than on the root, the same
                          // object whose transparent image receives the swipes.
                          SceneObject& viewport = Widgets::Find(object, "Content/Pages");
                          auto& pager = viewport.AddComponent<game_ui::TooltipsPager>();
                          // Filled in page order, so the image at index i - 1 is the dot of page
                          // i. The pointers are plain references to components of this popup and
                          // own nothing.
                          std::vector<Image*> dotImages;
                          for (int i = 1; i <= PAGES; ++i) {
                              dotImages.push_back(&Widgets::Get<Image>(
                                  object, "Content/Dots/Dot" + std::to_string(i)));
                          }
                          pager.SetParts(&Widgets::Get<engine::ui::RectTransform>(
                                             object, "Content/Pages/Strip"),
                                         dotImages);
                      }});
}

}  // namespace gallop::content
