/*
 * Describes the match result popup as one tree of widget definitions, then looks up the built
 * widgets by path and hands them to the PopupFinish component on the root. Row describes a single
 * ranking row and wires its own ItemListRank, which the root's setup later collects by place.
 * Widget names therefore double as lookup keys: a widget that is renamed or moved needs its path
 * changed in the setup code too. The tree holds no match data; player names, the time and the dice
 * verdict are left without text here.
 */
#include "content/finish_popup_template.h"

#include <string>
#include <vector>

#include "content/popup_clips.h"
#include "content/popup_style.h"
#include "content/team_palette.h"
#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "framework/ui_sprites.h"
#include "game_ui/confetti_fx.h"
#include "game_ui/item_list_rank.h"
#include "game_ui/popup_finish.h"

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
using engine::ui::TextAnchor;
using engine::ui::TextDef;
using engine::ui::WidgetDef;
using engine::ui::Widgets;

namespace {

// The panel is 840 wide with 48 of padding on the left and right, which leaves 840 - 96 = 744 for
// a row. The time line, the verdict and the rank column use the same width, so a change to the
// panel's size or padding has to be carried over here.
constexpr float ROW_WIDTH = 744.0f;
// Four rows and the three gaps of 16 between them take 4 * 112 + 3 * 16 = 496, just under the 500
// that the rank column is given. A taller row or another place needs that size looked at again.
constexpr float ROW_HEIGHT = 112.0f;

// Serves both uses below: clips set on a source at once, and clips only stored on the popup for
// later.
std::shared_ptr<const engine::AudioClip> Clip(const std::string& name) {
    return engine::AudioClipLibrary::AppClip(name);
}

// Gold, silver and bronze, then a plain wood disc.
engine::Color PlaceColor(int place) {
    // Places count from 1. Any other number, 0 included, takes the default, and with four rows
    // that is place 4.
    switch (place) {
        case 1:
            return {0.96f, 0.72f, 0.14f, 1.0f};
        case 2:
            return {0.68f, 0.71f, 0.76f, 1.0f};
        case 3:
            return {0.80f, 0.50f, 0.27f, 1.0f};
        default:
            return {0.62f, 0.50f, 0.40f, 1.0f};
    }
}

// Describes the row for one place, counted from 1. The place fixes the object's name, the number
// on the disc and the disc's colour; whatever depends on the player is set later through
// ItemListRank. Face is inset by 6 over TeamColor, so a rim 6 wide of the team's colour stays in
// sight. The name ends 156 before the right edge, at 744 - 156 = 588, while the tag, placed from
// the highlight's edge 8 outside the row, begins at 752 - 28 - 112 = 612, so a name that fits its
// box keeps clear of it.
WidgetDef Row(int place) {
    return RectDef{
        .name = "Rank" + std::to_string(place),
        .rect = {.size = {ROW_WIDTH, ROW_HEIGHT}},
        .children =
            {
                // The team's colour as the row's border, set with the ranking.
                ImageDef{.name = "TeamColor",
                         .rect = Placement::Fill(),
                         .sprite = PopupStyle::Sprite("Sprites/Panel"),
                         .type = Image::Type::SLICED},
                ImageDef{.name = "Face",
                         .rect = Placement::Fill(6.0f),
                         .sprite = PopupStyle::Sprite("Sprites/Panel"),
                         .color = {1.0f, 0.99f, 0.96f, 1.0f},
                         .type = Image::Type::SLICED},
                ImageDef{.name = "Place",
                         .rect = {.anchor = Anchor::LEFT,
                                  .position = {22.0f, 0.0f},
                                  .size = {68.0f, 68.0f}},
                         .sprite = PopupStyle::Sprite("Sprites/Disc"),
                         .color = PlaceColor(place),
                         .children = {TextDef{
                             .name = "Text",
                             .text = std::to_string(place),
                             .fontSize = PopupStyle::HEADING_SIZE,
                             .bold = true,
                             .color = place <= 3 ? engine::Color{1, 1, 1, 1} : PopupStyle::CREAM,
                             .wrap = false}}},
                ImageDef{.name = "HorseHead",
                         .rect = {.anchor = Anchor::LEFT,
                                  .position = {108.0f, 0.0f},
                                  .size = {84.0f, 84.0f}}},
                TextDef{.name = "Name",
                        .rect = {.anchor = Anchor::FILL, .inset = {212.0f, 156.0f, 8.0f, 8.0f}},
                        .fontSize = 36.0f,
                        .bold = true,
                        .color = PopupStyle::INK,
                        .alignment = TextAnchor::MIDDLE_LEFT,
                        .wrap = false},
                // Over the row: a hollow frame and its tag.
                ImageDef{.name = "Highlight",
                         .rect = Placement::Fill(-8.0f),
                         .sprite = PopupStyle::Sprite("Sprites/RowHighlight"),
                         .type = Image::Type::SLICED,
                         .active = false,
                         .children = {ImageDef{.name = "Tag",
                                               .rect = {.anchor = Anchor::RIGHT,
                                                        .position = {-28.0f, 0.0f},
                                                        .size = {112.0f, 52.0f}},
                                               .sprite = PopupStyle::Sprite("Sprites/Panel"),
                                               .color = {0.96f, 0.72f, 0.14f, 1.0f},
                                               .type = Image::Type::SLICED,
                                               .children = {TextDef{.name = "Text",
                                                                    .term = "label_you",
                                                                    .fontSize = 26.0f,
                                                                    .bold = true,
                                                                    .color = PopupStyle::INK,
                                                                    .wrap = false}}}}},
            },
        .setup = [](SceneObject& row) {
            // The item sits on the same object whose children it is given, so these pointers hold
            // for as long as the row keeps its children.
            auto& item = row.AddComponent<game_ui::ItemListRank>();
            // Only the parts that differ from match to match are handed over. The lookups use the
            // child names given above, and Highlight starts inactive, so its lookup depends on
            // inactive children being found as well.
            item.SetParts({.ImgTeamColor = &Widgets::Get<Image>(row, "TeamColor"),
                           .ImgHorseHead = &Widgets::Get<Image>(row, "HorseHead"),
                           .TxtName = &Widgets::Get<engine::ui::Text>(row, "Name"),
                           .ImgHighlight = &Widgets::Get<Image>(row, "Highlight")});
            // Set apart from the parts because it is an asset loaded by name and not a widget of
            // this row.
            item.UISprites =
                engine::Resources::Load<framework::UISprites>(framework::UISprites::NAME);
        }};
}

}  // namespace

// Fills the given root with the popup. The setup callbacks depend on each other: the root's setup
// asks each row for its ItemListRank, which only the row's own setup adds, so the rows have to be
// finished before the root's callback runs.
void FinishPopupTemplate::Build(SceneObject& root) {
    std::vector<WidgetDef> rows;
    // Runs over the same places, 1 to ROWS, as the lookup loop in the root's setup. The names
    // Rank1 to Rank4 made here are the ones searched for there, so both loops must keep the same
    // bounds.
    for (int place = 1; place <= ROWS; ++place)
        rows.push_back(Row(place));
    // The order of the children is also their depth: Blocker lies at the back, Confetti over it
    // and Stack in front, which keeps the confetti behind the panel. Blocker is fully transparent
    // but covers the whole area and stops the pointer. In the time line the label ends at 744 -
    // 384 = 360 and the value begins at 384, so the two meet around the middle with a gap of 24.
    Widgets::Build(
        root,
        RectDef{
            .rect = Placement::Fill(),
            .children =
                {
                    ImageDef{.name = "Blocker",
                             .rect = Placement::Fill(),
                             .color = {0.0f, 0.0f, 0.0f, 0.0f},
                             .pointerFilter = PointerFilter::STOP},
                    RectDef{.name = "Confetti",
                            .rect = Placement::Fill(),
                            .setup =
                                [](SceneObject& object) {
                                    auto& confetti = object.AddComponent<game_ui::ConfettiFx>();
                                    // Drops whatever colours the component starts with, so that
                                    // the list ends up as the four team colours followed by white.
                                    confetti.colors.clear();
                                    for (const core::TeamEnum team :
                                         {core::TeamEnum::RED, core::TeamEnum::BLUE,
                                          core::TeamEnum::YELLOW, core::TeamEnum::GREEN}) {
                                        // Read from the palette instead of being written out, so a
                                        // change to a team's main colour reaches the confetti too.
                                        confetti.colors.push_back(TeamPalette::ToColor(TeamPalette::Main(team)));
                                    }
                                    confetti.colors.push_back({1.0f, 1.0f, 1.0f, 1.0f});
                                }},
                    RectDef{
                        .name = "Stack",
                        .rect = {.size = {840.0f, 900.0f}},
                        .layout = ColumnDef{.spacing = 40.0f,
                                            .childAlignment = TextAnchor::UPPER_CENTER,
                                            .controlWidth = false,
                                            .controlHeight = false},
                        .fit = Fit::PREFERRED_HEIGHT,
                        .children =
                            {
                                PopupStyle::Panel(
                                    {840.0f, 800.0f}, {48.0f, 48.0f, 84.0f, 48.0f}, 20.0f,
                                    std::nullopt,
                                        {
                                            PopupStyle::PanelFill(),
                                            PopupStyle::TitleBar("Title", "", 640.0f,
                                                                 "Sprites/TitleRibbon"),
                                            RectDef{
                                                .name = "Time",
                                                .rect = {.size = {ROW_WIDTH, 56.0f}},
                                                .children =
                                                    {
                                                        TextDef{.name = "Label",
                                                                .rect = {.anchor = Anchor::FILL,
                                                                         .inset = {0.0f, 384.0f,
                                                                                   0.0f, 0.0f}},
                                                                .term = "label_match_time",
                                                                .fontSize = 32.0f,
                                                                .color = PopupStyle::SOFT_INK,
                                                                .alignment =
                                                                    TextAnchor::MIDDLE_RIGHT,
                                                                .wrap = false},
                                                        TextDef{.name = "Value",
                                                                .rect = {.anchor = Anchor::FILL,
                                                                         .inset = {384.0f, 0.0f,
                                                                                   0.0f, 0.0f}},
                                                                .fontSize = PopupStyle::HEADING_SIZE,
                                                                .bold = true,
                                                                .color = PopupStyle::INK,
                                                                .alignment =
                                                                    TextAnchor::MIDDLE_LEFT,
                                                                .wrap = false},
                                                    }},
                                            // An online match's dice verdict, shown when
                                            // the referee has revealed the seed.
                                            TextDef{.name = "DiceVerdict",
                                                    .rect = {.size = {ROW_WIDTH, 72.0f}},
                                                    .fontSize = 28.0f,
                                                    .bold = true,
                                                    .color = PopupStyle::GO},
                                            RectDef{.name = "Ranks",
                                                    .rect = {.size = {ROW_WIDTH, 500.0f}},
                                                    .layout = ColumnDef{
                                                        .spacing = 16.0f,
                                                        .childAlignment =
                                                            TextAnchor::UPPER_CENTER,
                                                        .controlWidth = false,
                                                        .controlHeight = false},
                                                    .fit = Fit::PREFERRED_HEIGHT,
                                                    .children = rows},
                                        }),
                                // A dark pill keeps the words readable over the board.
                                ImageDef{.name = "Continue",
                                         .rect = {.size = {560.0f, 80.0f}},
                                         .sprite = PopupStyle::Sprite("Sprites/Panel"),
                                         .color = {0.08f, 0.07f, 0.10f, 0.6f},
                                         .type = Image::Type::SLICED,
                                         .children = {TextDef{
                                             .name = "Text",
                                             .term = "label_tap_to_continue",
                                             .fontSize = PopupStyle::HEADING_SIZE,
                                             .bold = true,
                                             .wrap = false}},
                                         .setup =
                                             [](SceneObject& prompt) {
                                                 // The pulse goes on the whole pill, the same object
                                                 // that is later handed to the popup as
                                                 // ContinuePrompt, and not on its text alone.
                                                 PopupClips::AddPulse(prompt);
                                                 auto& sound =
                                                     prompt.AddComponent<engine::AudioSource>();
                                                 // The click belongs to the player's tap, so the
                                                 // source must not start by itself when the popup
                                                 // appears.
                                                 sound.SetPlayOnAwake(false);
                                                 sound.SetClip(Clip("Sounds/Click"));
                                             }},
                            }},
                },
            .setup =
                [](SceneObject& object) {
                    // The two sound sources are plain scene objects and not widgets, so they are
                    // created here and not in the tree. As children of the popup they belong to
                    // it, and with an object each the music and the applause can be controlled
                    // separately.
                    SceneObject& music = SceneObject::Create("Music", &object);
                    auto& musicSource = music.AddComponent<engine::AudioSource>();
                    // The music source gets no clip at this point. The winning and the losing
                    // jingle are both given to the popup below, because the result is not known
                    // while the template is built.
                    musicSource.SetPlayOnAwake(false);
                    SceneObject& applause = SceneObject::Create("Applause", &object);
                    auto& applauseSource = applause.AddComponent<engine::AudioSource>();
                    // The applause has a single clip, so it can be set now; only the moment of
                    // playing is left open.
                    applauseSource.SetPlayOnAwake(false);
                    applauseSource.SetClip(Clip("Sounds/Applause"));

                    // From here on the finished tree is tied to its component. Each path is
                    // relative to the popup's root and has to match the names in the tree exactly.
                    auto& finish = object.AddComponent<game_ui::PopupFinish>();
                    game_ui::PopupFinish::Parts parts;
                    // No widget in the tree above is named Content: that level comes from
                    // PopupStyle::Panel, which places the children it is given beneath it. In the
                    // same way the title's Text child is made by PopupStyle::TitleBar. Changes to
                    // those helpers can break these paths.
                    parts.ImgLabelTitle = &Widgets::Get<Image>(object, "Stack/Content/Title");
                    parts.TxtTitle =
                        &Widgets::Get<engine::ui::Text>(object, "Stack/Content/Title/Text");
                    parts.TxtTime =
                        &Widgets::Get<engine::ui::Text>(object, "Stack/Content/Time/Value");
                    parts.TxtDiceVerdict =
                        &Widgets::Get<engine::ui::Text>(object, "Stack/Content/DiceVerdict");
                    // Added in order of place, so the index is the place minus one: ItemRanks[0]
                    // is Rank1 and ItemRanks[3] is Rank4.
                    for (int place = 1; place <= ROWS; ++place) {
                        parts.ItemRanks.push_back(&Widgets::Get<game_ui::ItemListRank>(
                            object, "Stack/Content/Ranks/Rank" + std::to_string(place)));
                    }
                    parts.TxtContinue =
                        &Widgets::Get<engine::ui::Text>(object, "Stack/Continue/Text");
                    // The prompt and the confetti are passed as whole objects, hence Find; Get
                    // picks one component from the object it reaches.
                    parts.ContinuePrompt = &Widgets::Find(object, "Stack/Continue");
                    parts.FxConfetti = &Widgets::Find(object, "Confetti");
                    // Both names are references to components on the child objects made above, so
                    // the addresses stay good after this callback has returned.
                    parts.audioMusic = &musicSource;
                    parts.audioApplause = &applauseSource;
                    // The parts are a local of this callback, so they have to be complete before
                    // this call.
                    finish.SetParts(parts);
                    // Only the winning ribbon is handed over, since the title bar was already
                    // built with the ordinary one.
                    finish.spriteLabelTitleWin = PopupStyle::Sprite("Sprites/TitleRibbonWin");
                    finish.soundMusicWin = Clip("Sounds/WinMusic");
                    finish.soundMusicLose = Clip("Sounds/LoseMusic");
                    // The same colour the verdict text is built with above, so the two should be
                    // changed together.
                    finish.verifiedColor = PopupStyle::GO;
                    finish.failedColor = PopupStyle::DANGER;
                }});
}

}  // namespace gallop::content
