/*
 * Supplies the common look of the popups: functions that return widget definitions for the dim,
 * panel, title bar and buttons, plus sprite lookup and the show sound. The definitions are plain
 * values that a template nests and passes to Widgets::Build. Sprites are looked up while a
 * definition is being made, so an App must already exist at that point. The widget names set here,
 * such as "Content" and "Dim", are also the paths by which templates and animations find the
 * parts.
 */
#include "content/popup_style.h"

#include "content/content_library.h"
#include "content/popup_art.h"
#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_source.h"
#include "engine/render/texture_library.h"
#include "engine/scene/scene_object.h"

namespace gallop::content {

using engine::ui::Anchor;
using engine::ui::ImageDef;
using engine::ui::Placement;
using engine::ui::TextDef;

// Registration comes before the lookup, so whichever popup is built first can ask for any of these
// sprites without a separate loading step. Later calls find the popup art present and do not paint
// it again.
std::shared_ptr<const engine::ui::Sprite> PopupStyle::Sprite(const std::string& name) {
    engine::App& app = engine::App::Require();
    // The shared sprites too: the rows read the UI sprites asset, which names them.
    ContentLibrary::RegisterSprites(app);
    auto& library = app.SharedState().Get<engine::TextureLibrary>(engine::TextureLibrary::NAME);
    PopupArt::Ensure(library);
    return library.Sprite(name);
}

void PopupStyle::AddShowSound(engine::SceneObject& root) {
    auto& source = root.AddComponent<engine::AudioSource>();
    // Without this the click would sound as soon as the popup object wakes, rather than when the
    // source is told to play.
    source.SetPlayOnAwake(false);
    source.SetClip(engine::App::Require()
                       .SharedState()
                       .Get<engine::AudioClipLibrary>(engine::AudioClipLibrary::NAME)
                       .Find("Sounds/Click"));
}

engine::ui::WidgetDef PopupStyle::Dim() {
    // Covers the whole screen and stops the pointer, so taps beside the panel do not reach what
    // lies behind the popup.
    return ImageDef{.name = "Dim",
                    .rect = Placement::Fill(),
                    .color = DIM,
                    .pointerFilter = engine::ui::PointerFilter::STOP};
}

ImageDef PopupStyle::Panel(glm::vec2 size, engine::ui::LayoutGroup::Padding padding, float spacing,
                           std::optional<engine::ui::PointerFilter> pointerFilter,
                           std::vector<engine::ui::WidgetDef> children) {
    // The column positions the children but leaves their sizes alone, as both control flags are
    // off, so each child must bring its own size. The width given in size holds, while the
    // PREFERRED_HEIGHT fit replaces the height with what the padding, children and spacing add up
    // to. Children that set ignoreLayout take no part in that sum.
    return ImageDef{
        .name = "Content",
        .rect = {.size = size},
        .sprite = Sprite("Sprites/Panel"),
        .color = WOOD,
        .type = engine::ui::Image::Type::SLICED,
        .pointerFilter = pointerFilter,
        .layout = engine::ui::ColumnDef{.padding = padding,
                                        .spacing = spacing,
                                        .childAlignment = engine::ui::TextAnchor::UPPER_CENTER,
                                        .controlWidth = false,
                                        .controlHeight = false},
        .fit = engine::ui::Fit::PREFERRED_HEIGHT,
        .children = std::move(children)};
}

engine::ui::WidgetDef PopupStyle::PanelFill() {
    // Drawn from the same sprite as the panel but inset by 8, so the WOOD colour remains visible
    // as a border around the cream. It must ignore the layout, or the column would stack it as a
    // row of its own.
    return ImageDef{.name = "Fill",
                    .rect = Placement::Fill(8.0f),
                    .sprite = Sprite("Sprites/Panel"),
                    .color = CREAM,
                    .type = engine::ui::Image::Type::SLICED,
                    .sizing = {.ignoreLayout = true}};
}

engine::ui::WidgetDef PopupStyle::TitleBar(const std::string& name, const std::string& term,
                                           float width, const std::string& sprite) {
    // Moved up from the panel's top edge by half its height so that it rises above the panel.
    // Ignoring the layout keeps that position, and the panel's top padding has to leave room for
    // the part that hangs inside. Wrapping is off to hold the title on one line, so a long
    // translation needs a wider bar.
    return ImageDef{.name = name,
                    .rect = {.anchor = Anchor::TOP,
                             .position = {0.0f, TITLE_HEIGHT * 0.5f},
                             .size = {width, TITLE_HEIGHT}},
                    .sprite = Sprite(sprite),
                    .type = engine::ui::Image::Type::SLICED,
                    .sizing = {.ignoreLayout = true},
                    .children = {TextDef{.name = "Text",
                                         .rect = Placement::Fill(12.0f),
                                         .term = term,
                                         .fontSize = TITLE_SIZE,
                                         .bold = true,
                                         .wrap = false}}};
}

engine::ui::ButtonDef PopupStyle::IconButton(const std::string& name, const std::string& term,
                                             const std::string& icon, const engine::Color& color,
                                             std::function<void()> onClick) {
    // The fixed 600 by 112 size is what a column of these relies on, since the column does not
    // resize its children. The colour multiplies the grey and white pill, which keeps its shading
    // in any tint. The icon is passed as a full sprite name, such as "Sprites/Icon_Play".
    return engine::ui::ButtonDef{
        .name = name,
        .rect = {.size = {600.0f, 112.0f}},
        .sprite = Sprite("Sprites/GlossyButton"),
        .color = color,
        .term = term,
        .fontSize = BUTTON_SIZE,
        .onClick = std::move(onClick),
        .children = {ImageDef{
            .name = "Icon",
            .rect = {.anchor = Anchor::LEFT, .position = {36.0f, 2.0f}, .size = {52.0f, 52.0f}},
            .sprite = Sprite(icon)}}};
}

}  // namespace gallop::content
