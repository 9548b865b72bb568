/*
 * Builds the online room's panel as one nested widget definition and then wires it from the
 * inside. Build hands the definition to Widgets::Create; the panel's own setup step adds the fade,
 * the audio source and the RoomOnline component, then looks up the finished children by name and
 * stores references to them in the room. Button taps flow back through listeners that hold a
 * checked reference to the room. The names in the definition and the paths used in the lookups
 * must therefore stay in step, and the children must exist before the panel's setup runs.
 */
#include "rooms/room_online_panel.h"

#include <string>

#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/base/ref.h"
#include "engine/render/texture_library.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "framework/ui/anim_fade_canvas_group.h"
#include "framework/ui/loading/safe_area_frame.h"
#include "framework/ui/ui_panel.h"
#include "match/app_data.h"
#include "menu/menu_state.h"
#include "rooms/button_ready.h"
#include "rooms/chat_data.h"
#include "rooms/chat_spawner.h"
#include "rooms/room_offline_panel.h"
#include "rooms/room_online.h"
#include "rooms/room_sound_data.h"
#include "rooms/room_templates.h"
#include "rooms/slots_manager.h"

namespace gallop::rooms {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::ui::Anchor;
using engine::ui::ButtonDef;
using engine::ui::GroupDef;
using engine::ui::ImageDef;
using engine::ui::Placement;
using engine::ui::RectDef;
using engine::ui::TextDef;
using engine::ui::Widgets;

constexpr engine::Color INK{0.23f, 0.16f, 0.12f, 1.0f};
constexpr engine::Color SKY{0.22f, 0.62f, 0.93f, 1.0f};
constexpr float MARGIN = 24.0f;
constexpr float TOP_BAR = 112.0f;
// Side of a square touch target, also used to keep the title clear of the corners. The title's
// insets come to 96 + 48 = 144 on one side and 192 + 48 = 240 on the other, where the 192-wide
// Ping fits with a margin on both sides.
constexpr float TOUCH = 96.0f;
constexpr float FADE_SECONDS = 0.16f;
constexpr engine::Color CREAM{0.985f, 0.958f, 0.895f, 1.0f};
constexpr engine::Color SOFT_INK{0.42f, 0.32f, 0.24f, 1.0f};
// Height and gap are used twice, to place the strip here and to give the room the space it takes
// up, so a change to either moves the strip and the seats together.
constexpr float CODE_HEIGHT = 120.0f;
constexpr float CODE_GAP = 16.0f;

// A private room's code on a cream strip under the title: what it is on the left, the code
// itself large on the right, in two groups as a friend reads it out.
ImageDef CodeStrip(const engine::TextureLibrary& library) {
    // The top edge sits 24 + 112 + 16 = 152 below the panel's top, one gap under the title bar.
    // Across the 800 width the caption runs from 32 to 800 - 420 = 380 and the value from 380 to
    // 768, so the two boxes meet without overlapping; widening one means narrowing the other. The
    // strip starts inactive and has to be switched on for a private room. The value takes no
    // wrapping or rich text, so a code stays on one line and shows as written.
    return ImageDef{
        .name = "Code",
        .rect = {.anchor = Anchor::TOP,
                 .position = {0.0f, -(MARGIN + TOP_BAR + CODE_GAP)},
                 .size = {800.0f, CODE_HEIGHT}},
        .sprite = library.Sprite("Sprites/Panel"),
        .color = CREAM,
        .type = engine::ui::Image::Type::SLICED,
        .active = false,
        .children = {
            TextDef{.name = "Caption",
                    .rect = {.anchor = Anchor::FILL, .inset = {32.0f, 420.0f, 12.0f, 12.0f}},
                    .term = "room_code_caption",
                    .fontSize = 28.0f,
                    .color = SOFT_INK,
                    .alignment = engine::ui::TextAnchor::MIDDLE_LEFT},
            TextDef{.name = "Value",
                    .rect = {.anchor = Anchor::FILL, .inset = {380.0f, 32.0f, 8.0f, 8.0f}},
                    .fontSize = 64.0f,
                    .bold = true,
                    .color = INK,
                    .alignment = engine::ui::TextAnchor::MIDDLE_RIGHT,
                    .wrap = false,
                    .richText = false}}};
}

// Connects the button at `path` below `root` to a call on `target`. The path is resolved at once,
// so the button must already be built.
template <class Target, class Call>
void OnClick(SceneObject& root, const std::string& path, Target& target, Call call) {
    // The listener keeps its own copy of this reference and asks it for the target on every click.
    // If the target is gone, Get gives null and the click does nothing; a captured plain reference
    // would dangle instead.
    const Ref<Target> ref(target);
    Widgets::Get<engine::ui::Button>(root, path).onClick.AddListener([ref, call] {
        if (Target* live = ref.Get()) {
            call(*live);
        }
    });
}

}  // namespace

// The panel is created under `parent`, and the returned room is a component on that panel, so the
// caller borrows it and must not keep the reference past the panel's life.
RoomOnline& RoomOnlinePanel::Build(SceneObject& parent) {
    // Fetched before the definition is written because the sprites are looked up while its parts
    // are being constructed. An app with the texture library in its shared state must therefore be
    // current.
    const auto& library = engine::App::Require().SharedState().Get<engine::TextureLibrary>(
        engine::TextureLibrary::NAME);
    // Filled in by the panel's setup through a reference capture. That is sound because the setup
    // runs inside Create, while this local is still alive.
    RoomOnline* built = nullptr;
    Widgets::
        Create(RectDef{.name = NAME,
                       .rect = Placement::Fill(),
                       .group = GroupDef{},
                       .children =
                           {
                               RoomOfflinePanel::CornerButton("BtnBack", true, "Sprites/Icon_Back"),
                               TextDef{.name = "Title",
                                       .rect = {.anchor = Anchor::FILL_TOP,
                                                .position = {0.0f, -MARGIN},
                                                .size = {0.0f, TOP_BAR},
                                                .inset = {TOUCH + 2 * MARGIN,
                                                          2 * TOUCH + 2 * MARGIN, 0, 0}},
                                       .term = "room_online_title",
                                       .fontSize = 56.0f,
                                       .bold = true,
                                       .color = INK,
                                       .wrap = false},
                               TextDef{.name = "Ping",
                                       .rect = {.anchor = Anchor::TOP_RIGHT, .position = {-MARGIN, -MARGIN}, .size = {2 * TOUCH, TOUCH}},
                                       .fontSize = 40.0f,
                                       .bold = true,
                                       .color = INK},
                               CodeStrip(library),
                               RoomOfflinePanel::Seats(),
                               RoomOfflinePanel::ReadyButton(),
                               ButtonDef{.name = "BtnChat",
                                         .rect = {.anchor = Anchor::BOTTOM_RIGHT,
                                                  .position = {-MARGIN, MARGIN + 16.0f},
                                                  .size = {TOUCH, TOUCH}},
                                         .sprite = library.Sprite("Sprites/Panel"),
                                         .color = SKY,
                                         .children = {ImageDef{.name = "Icon",
                                                               .rect = Placement::Fill(22.0f),
                                                               .sprite = library.Sprite(
                                                                   "Sprites/Icon_Chat"),
                                                               .preserveAspect = true}}},
                               RectDef{.name = "ChatBubbles",
                                       .rect = Placement::Fill(),
                                       .setup =
                                           [](SceneObject& object) {
                                               // The spawner sits on the same object that holds the
                                               // bubbles, so the parent it is given below is its
                                               // own rectangle, which fills the panel.
                                               auto& spawner = object.AddComponent<ChatSpawner>();
                                               spawner.ChatData = engine::Resources::Load<ChatData>(
                                                   ChatData::NAME);
                                               spawner.ChatBubbleParent =
                                                   Ref<engine::ui::RectTransform>(
                                                       *object.GetComponent<
                                                           engine::ui::RectTransform>());
                                           }},
                           },
                       .setup =
                           [&built](SceneObject& object) {
                               object.AddComponent<framework::ui::loading::SafeAreaFrame>();
                               // The fader drives the CanvasGroup that the definition's empty
                               // GroupDef asks for; without that entry there would be no group to
                               // fetch here. Both directions take 0.16 seconds.
                               auto& fader =
                                   object.AddComponent<framework::ui::AnimFadeCanvasGroup>();
                               fader.SetCanvasGroup(object.GetComponent<engine::ui::CanvasGroup>());
                               fader.fadeInDuration = FADE_SECONDS;
                               fader.fadeOutDuration = FADE_SECONDS;
                               // The panel needs the fader first, since it is handed a pointer to
                               // it. Both live on this object.
                               auto& panel = object.AddComponent<framework::ui::UIPanel>();
                               panel.SetFader(&fader);
                               panel.initialVisible = false;
                               auto& source = object.AddComponent<engine::AudioSource>();

                               engine::App& app = engine::App::Require();
                               // The room's fields still have their defaults while AddComponent
                               // runs and are filled in below, so code that runs within that call
                               // can't rely on them.
                               auto& room = object.AddComponent<RoomOnline>();
                               // A borrowed pointer into the app's shared state, as is MenuState
                               // below, so both must outlive the room.
                               room.AppData = &app.SharedState().Get<match::AppData>(
                                   RoomOfflinePanel::APP_DATA);
                               room.MenuState = &menu::MenuState::Shared();
                               room.RoomSoundData = engine::Resources::Load<rooms::RoomSoundData>(
                                   rooms::RoomSoundData::NAME);
                               // Seats and ready button come from the offline room's definitions.
                               // Their results are dereferenced directly, so those definitions
                               // must go on naming the objects "Slots" and "BtnReady" and giving
                               // them these components.
                               room.SlotsManager = Ref<SlotsManager>(
                                   *Widgets::Find(object, "Slots").GetComponent<SlotsManager>());
                               room.BtnReady = Ref<ButtonReady>(
                                   *Widgets::Find(object, "BtnReady").GetComponent<ButtonReady>());
                               room.AudioSource = Ref<engine::AudioSource>(source);
                               // Templates are passed by name, not as objects.
                               room.notificationTemplate = RoomTemplates::NOTIFICATION;
                               room.gameStartTemplate = RoomTemplates::GAME_START;
                               room.TxtNetworkPing = Ref<engine::ui::Text>(
                                   Widgets::Get<engine::ui::Text>(object, "Ping"));
                               room.ChatSpawner =
                                   Ref<ChatSpawner>(*Widgets::Find(object, "ChatBubbles")
                                                         .GetComponent<ChatSpawner>());
                               // The strip is still inactive at this point, so this lookup depends
                               // on finding inactive children too.
                               room.CodeStrip = Ref<SceneObject>(Widgets::Find(object, "Code"));
                               room.TxtRoomCode =
                                   Widgets::RefTo<engine::ui::Text>(object, "Code/Value");
                               room.SlotsArea =
                                   Widgets::RefTo<engine::ui::RectTransform>(object, "Slots");
                               // 120 + 16 = 136: the strip's height plus one gap, so the seats
                               // keep the same distance from the strip as they had from the title
                               // bar.
                               room.codeStripSpace = CODE_HEIGHT + CODE_GAP;

                               // A copy goes into the ready listener, for the same reason as in
                               // OnClick, which can't be used here because this event carries the
                               // new ready state as an argument.
                               const Ref<RoomOnline> ref(room);
                               room.BtnReady->OnReadyStateChanged.AddListener([ref](bool isReady) {
                                   if (RoomOnline* target = ref.Get()) {
                                       target->OnBtnReadyClicked(isReady);
                                   }
                               });
                               OnClick(object, "BtnBack", room,
                                       [](RoomOnline& target) { target.OnBtnBackClicked(); });
                               OnClick(object, "BtnChat", room,
                                       [](RoomOnline& target) { target.OnBtnChatClicked(); });
                               // The component belongs to the panel's object, so its address stays
                               // good after this callback returns.
                               built = &room;
                           }},
               &parent);
    // Relies on the setup having run; otherwise the pointer would still be null.
    return *built;
}

}  // namespace gallop::rooms
