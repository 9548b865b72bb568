/*
 * Describes the offline room's screen as a tree of widget definitions, then creates it and wires
 * its components together. A definition may carry a setup step, which gets the created object,
 * adds components to it and hands them references to named parts below. The steps depend on
 * running from the inside out: the one on the seats' container looks up components added by each
 * slot's step, and the one in Build looks up the SlotsManager and ButtonReady added below it. The
 * paths used for these lookups have to match the names in the definitions. Clicks travel through
 * listeners that hold a Ref and do nothing once their target is gone.
 */
#include "rooms/room_offline_panel.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/base/ref.h"
#include "engine/render/texture_library.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "framework/ui/anim_fade_canvas_group.h"
#include "framework/ui/loading/card_grid.h"
#include "framework/ui/loading/safe_area_frame.h"
#include "framework/ui/ui_panel.h"
#include "match/app_data.h"
#include "menu/menu_popup_templates.h"
#include "menu/menu_state.h"
#include "rooms/button_ready.h"
#include "rooms/room_offline.h"
#include "rooms/room_sound_data.h"
#include "rooms/room_templates.h"
#include "rooms/slot_player.h"
#include "rooms/slot_player_active.h"
#include "rooms/slot_player_inactive.h"
#include "rooms/slots_manager.h"

namespace gallop::rooms {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::ui::Anchor;
using engine::ui::ButtonDef;
using engine::ui::GroupDef;
using engine::ui::Image;
using engine::ui::ImageDef;
using engine::ui::Placement;
using engine::ui::RectDef;
using engine::ui::TextDef;
using engine::ui::WidgetDef;
using engine::ui::Widgets;
using SpriteRef = std::shared_ptr<const engine::ui::Sprite>;

// The look's colours: near-black brown ink, the sky's blue for neutral actions, a dark pill
// that carries white and light-blue names alike.
constexpr engine::Color INK{0.23f, 0.16f, 0.12f, 1.0f};
constexpr engine::Color SKY{0.22f, 0.62f, 0.93f, 1.0f};
constexpr engine::Color NAME_PILL{0.13f, 0.17f, 0.29f, 0.92f};
constexpr engine::Color FOCUS{1.0f, 0.78f, 0.2f, 1.0f};
constexpr engine::Color DANGER{0.86f, 0.26f, 0.22f, 1.0f};
// The tint for an empty seat's horse: white leaves the picture's own colours alone, and the alpha
// of 0.35 lets the card show through.
constexpr engine::Color FADED{1.0f, 1.0f, 1.0f, 0.35f};
constexpr engine::Color MUTED{0.40f, 0.34f, 0.30f, 1.0f};
constexpr engine::Color TEXT_DISABLED{1.0f, 1.0f, 1.0f, 0.7f};

// The gap at the panel's edges and between its rows. The title, the seats and the ready button are
// all placed by sums over it, so a change here moves them together.
constexpr float MARGIN = 24.0f;
// The title's box ends 24 + 112 = 136 below the panel's top, and Seats begins at 112 + 2 * 24 =
// 160, so one margin stays free between them.
constexpr float TOP_BAR = 112.0f;
// The ready button covers 24 to 152 above the panel's bottom, and Seats ends at 128 + 2 * 24 =
// 176, which again leaves one margin free.
constexpr float READY_HEIGHT = 128.0f;
constexpr float FADE_SECONDS = 0.16f;
// A seat's contents, centred in its card: the horse above the name pill.
constexpr float BODY_HEIGHT = 340.0f;
// Measured from the card's middle, the body runs from -170 to 170. The horse takes -30 to 170 and
// the pill -170 to -74, so 44 stay free between them. HEAD and PILL together must not exceed
// BODY_HEIGHT, or the two would overlap.
constexpr float HEAD = 200.0f;
constexpr float PILL = 96.0f;
// The side of the square icon buttons. Build also uses it to keep the title clear of both corner
// buttons.
constexpr float TOUCH = 96.0f;

// Indexed by seat and pasted into sprite names, so seat 0 loads "Sprites/HorseHead_Red" and
// "Sprites/RoomSeat_Red". The array needs an entry for every seat below SlotsManager::SLOT_COUNT,
// and a renamed entry needs sprites of that name.
const char* const TEAM_NAMES[] = {"Red", "Blue", "Yellow", "Green"};

SpriteRef Sprite(const std::string& name) {
    return engine::TextureLibrary::AppSprite(name);
}

// The position counts from the anchored corner, so its signs must point into the parent: a
// TOP_RIGHT button takes two negative numbers. The icon is inset by 22 on each side, which leaves
// it 96 - 2 * 22 = 52 across.
ButtonDef IconButton(std::string name, Anchor anchor, glm::vec2 position, engine::Color color,
                     const std::string& icon) {
    return ButtonDef{.name = std::move(name),
                     .rect = {.anchor = anchor, .position = position, .size = {TOUCH, TOUCH}},
                     .sprite = Sprite("Sprites/Panel"),
                     .color = color,
                     .children = {ImageDef{.name = "Icon",
                                           .rect = Placement::Fill(22.0f),
                                           .sprite = Sprite(icon),
                                           .preserveAspect = true}}};
}

// A seat's contents are centred in its card: the team's horse above the name (or the add
// button), at the same place on both faces.
WidgetDef Head(int seat, engine::Color color) {
    // The horse's centre lies (340 - 200) / 2 = 70 above the card's middle, which puts its top
    // edge at 170, the top of the body.
    return ImageDef{.name = "Head",
                    .rect = {.position = {0.0f, (BODY_HEIGHT - HEAD) / 2}, .size = {HEAD, HEAD}},
                    .sprite = Sprite(std::string("Sprites/HorseHead_") + TEAM_NAMES[seat]),
                    .color = color,
                    .preserveAspect = true};
}

// The lowest strip of the body, shared by the name pill, the add button and the free label so that
// they line up when a seat changes its face. Its centre is at -(340 - 96) / 2 = -122. The width in
// the size is zero because the row stretches with the card, less a margin on either side.
Placement BottomRow() {
    return {.anchor = Anchor::FILL_WIDTH,
            .position = {0.0f, -(BODY_HEIGHT - PILL) / 2},
            .size = {0.0f, PILL},
            .inset = {MARGIN, MARGIN, 0.0f, 0.0f}};
}

// A taken seat: the horse with the ready mark on its shoulder, the name pill below.
WidgetDef ActiveFace(int seat) {
    // Focus, Ready and Badge start switched off, and the SlotPlayerActive added in Slot receives
    // references to them. The focus frame's negative inset makes it reach 6 beyond the card. The
    // ready mark is centred at (84, 70 - 72 = -2), so with its size of 88 it hangs 28 over the
    // horse's right edge and still ends at -46, above the pill's top at -74. Player names are
    // shown with rich text off, so markup typed into a name is not interpreted.
    return RectDef{
        .name = "Active",
        .rect = Placement::Fill(),
        .children = {
            ImageDef{.name = "Focus",
                     .rect = Placement::Fill(-6.0f),
                     .sprite = Sprite("Sprites/Frame"),
                     .color = FOCUS,
                     .type = Image::Type::SLICED,
                     .active = false},
            Head(seat, {1, 1, 1, 1}),
            ImageDef{.name = "Ready",
                     .rect = {.position = {84.0f, (BODY_HEIGHT - HEAD) / 2 - 72.0f},
                              .size = {88.0f, 88.0f}},
                     .sprite = Sprite("Sprites/RoomReady"),
                     .preserveAspect = true,
                     .active = false},
            ImageDef{.name = "Name",
                     .rect = BottomRow(),
                     .sprite = Sprite("Sprites/Panel"),
                     .color = NAME_PILL,
                     .type = Image::Type::SLICED,
                     .children = {TextDef{.name = "Text",
                                          .rect = Placement::Fill(16.0f),
                                          .fontSize = 36.0f,
                                          .bold = true,
                                          .wrap = false,
                                          .richText = false}}},
            ImageDef{.name = "Badge",
                     .rect = {.anchor = Anchor::TOP_LEFT,
                              .position = {20.0f, -20.0f},
                              .size = {176.0f, 60.0f}},
                     .sprite = Sprite("Sprites/RoomBadgeGuest"),
                     .type = Image::Type::SLICED,
                     .active = false,
                     .children = {TextDef{.name = "Label",
                                          .rect = Placement::Fill(8.0f),
                                          .term = std::string(SlotPlayerActive::TERM_GUEST),
                                          .fontSize = 24.0f,
                                          .bold = true}}},
            IconButton("BtnRemove", Anchor::TOP_RIGHT, {-16.0f, -16.0f}, DANGER,
                       "Sprites/Icon_Close"),
        }};
}

// An empty seat: the horse faded; offline a button to fill it, online a free label.
WidgetDef InactiveFace(int seat) {
    // Offline and Online are two groups over the same area, kept apart so that each can be
    // switched as a whole; the offline one is on at first. In the add button the icon ends at 24 +
    // 48 = 72 and the label's area begins at 80, so the text can't run under the plus sign.
    return RectDef{
        .name = "Inactive",
        .rect = Placement::Fill(),
        .children = {
            Head(seat, FADED),
            RectDef{.name = "Offline",
                    .rect = Placement::Fill(),
                    .children = {ButtonDef{
                        .name = "BtnAdd",
                        .rect = BottomRow(),
                        .sprite = Sprite("Sprites/Button"),
                        .color = SKY,
                        .children = {ImageDef{.name = "Icon",
                                              .rect = {.anchor = Anchor::LEFT,
                                                       .position = {24.0f, 0.0f},
                                                       .size = {48.0f, 48.0f}},
                                              .sprite = Sprite("Sprites/Icon_Plus")},
                                     TextDef{.name = "Label",
                                             .rect = {.anchor = Anchor::FILL,
                                                      .inset = {80.0f, 16.0f, 0.0f, 0.0f}},
                                             .term = "room_slot_add",
                                             .fontSize = 34.0f,
                                             .bold = true,
                                             .wrap = false}}}}},
            RectDef{.name = "Online",
                    .rect = Placement::Fill(),
                    .active = false,
                    .children = {TextDef{.name = "Label",
                                         .rect = BottomRow(),
                                         .term = "room_slot_free",
                                         .fontSize = 30.0f,
                                         .color = MUTED}}},
        }};
}

// Builds one seat with both faces as children, then lets the setup step attach a component to each
// face and a SlotPlayer to the card that ties the two together. The step captures nothing: it
// finds its parts below the object it is given, so the same code serves every seat.
WidgetDef Slot(int seat) {
    return ImageDef{
        .name = "Slot" + std::to_string(seat),
        .sprite = Sprite(std::string("Sprites/RoomSeat_") + TEAM_NAMES[seat]),
        .type = Image::Type::SLICED,
        .children = {InactiveFace(seat), ActiveFace(seat)},
        .setup = [](SceneObject& object) {
            auto& taken = Widgets::Find(object, "Active").AddComponent<SlotPlayerActive>();
            // The host's badge comes first and the guest's second; the order matters because the
            // component receives them as a plain list.
            taken.ClientTypeBg = {Sprite("Sprites/RoomBadgeHost"),
                                  Sprite("Sprites/RoomBadgeGuest")};
            taken.spriteBotReady = Sprite("Sprites/RoomReadyBot");
            taken.spriteHumanReady = Sprite("Sprites/RoomReadyHuman");
            taken.imgClientTypeBg = Widgets::RefTo<Image>(object, "Active/Badge");
            taken.TxtClientType = Widgets::RefTo<engine::ui::Text>(object, "Active/Badge/Label");
            taken.txtPlayerName = Widgets::RefTo<engine::ui::Text>(object, "Active/Name/Text");
            taken.FrameFocus = Ref<SceneObject>(Widgets::Find(object, "Active/Focus"));
            taken.BtnDeactivate = Widgets::RefTo<engine::ui::Button>(object, "Active/BtnRemove");
            taken.ImgReady = Widgets::RefTo<Image>(object, "Active/Ready");
            // The listener keeps a Ref rather than the reference above, so a click that arrives
            // after the face has been destroyed finds null and is dropped.
            const Ref<SlotPlayerActive> takenRef(taken);
            taken.BtnDeactivate->onClick.AddListener([takenRef] {
                if (SlotPlayerActive* face = takenRef.Get()) {
                    face->OnBtnRemoveClicked();
                }
            });

            auto& empty = Widgets::Find(object, "Inactive").AddComponent<SlotPlayerInactive>();
            // Only the template's name is stored here; the chooser itself is not created while the
            // panel is being built.
            empty.popupPlayerTypeTemplate = menu::MenuPopupTemplates::PLAYER_TYPE;
            // The component gets the two groups as whole objects, not the button or label inside
            // them, so new parts can be added to a group without touching this wiring.
            empty.OfflineGroup = Ref<SceneObject>(Widgets::Find(object, "Inactive/Offline"));
            empty.OnlineGroup = Ref<SceneObject>(Widgets::Find(object, "Inactive/Online"));
            const Ref<SlotPlayerInactive> emptyRef(empty);
            Widgets::Get<engine::ui::Button>(object, "Inactive/Offline/BtnAdd")
                .onClick.AddListener([emptyRef] {
                    if (SlotPlayerInactive* face = emptyRef.Get()) {
                        face->OnBtnAddClicked();
                    }
                });

            // Added last because it takes the references to both faces, which exist only after the
            // two components above have been added.
            auto& slot = object.AddComponent<SlotPlayer>();
            slot.slotPlayerActive = takenRef;
            slot.slotPlayerInactive = emptyRef;
        }};
}

}  // namespace

// Makes one card per seat and a container that arranges and manages them. The insets are 12 on the
// left and right, 160 at the top and 176 at the bottom, which keeps the cards clear of the title
// and the ready button.
WidgetDef RoomOfflinePanel::Seats() {
    std::vector<WidgetDef> slots;
    for (int seat = 0; seat < SlotsManager::SLOT_COUNT; ++seat) {
        slots.push_back(Slot(seat));
    }
    return RectDef{
        .name = "Slots",
        .rect = {.anchor = Anchor::FILL,
                 .inset = {MARGIN / 2, MARGIN / 2, TOP_BAR + 2 * MARGIN,
                           READY_HEIGHT + 2 * MARGIN}},
        .children = std::move(slots),
        .setup = [](SceneObject& object) {
            object.AddComponent<framework::ui::loading::CardGrid>();
            auto& manager = object.AddComponent<SlotsManager>();
            // Fills the manager by name, so index i is the card "Slot<i>" whatever the order of
            // the children. The component is dereferenced without a test: each card's own setup
            // step must already have added its SlotPlayer.
            for (int i = 0; i < SlotsManager::SLOT_COUNT; ++i) {
                manager.SlotPlayers[static_cast<std::size_t>(i)] = Ref<SlotPlayer>(
                    *Widgets::Find(object, "Slot" + std::to_string(i)).GetComponent<SlotPlayer>());
            }
        }};
}

// A click goes to the ButtonReady component, not to a room. The room listens to that component's
// OnReadyStateChanged instead, as Build does, and so the definition can be used by another room's
// panel unchanged.
WidgetDef RoomOfflinePanel::ReadyButton() {
    return ButtonDef{.name = "BtnReady",
                     .rect = {.anchor = Anchor::BOTTOM,
                              .position = {0.0f, MARGIN},
                              .size = {560.0f, READY_HEIGHT}},
                     .sprite = Sprite("Sprites/RoomBtnReady"),
                     .term = std::string(ButtonReady::TERM_START),
                     .fontSize = 44.0f,
                     .setup = [](SceneObject& object) {
                         auto& button = object.AddComponent<ButtonReady>();
                         button.spriteReady = Sprite("Sprites/RoomBtnReady");
                         button.spriteNotReady = Sprite("Sprites/RoomBtnUnready");
                         button.spriteDisabled = Sprite("Sprites/RoomBtnDisabled");
                         // Only the disabled state is given a text colour here.
                         button.colorTextDisabled = TEXT_DISABLED;
                         button.ImgBtnReady = Ref<Image>(*object.GetComponent<Image>());
                         button.button =
                             Ref<engine::ui::Button>(*object.GetComponent<engine::ui::Button>());
                         // "Label" is the text the button creates for its term, so the lookup
                         // depends on the definition above having one.
                         button.TxtButton = Widgets::RefTo<engine::ui::Text>(object, "Label");
                         const Ref<ButtonReady> ref(button);
                         button.button->onClick.AddListener([ref] {
                             if (ButtonReady* target = ref.Get()) {
                                 target->OnBtnReadyClicked();
                             }
                         });
                     }};
}

// Mirrors the horizontal offset with the side: 24 from the left edge or -24 from the right one,
// and 24 down in both cases.
WidgetDef RoomOfflinePanel::CornerButton(std::string name, bool left, const std::string& icon) {
    return IconButton(std::move(name), left ? Anchor::TOP_LEFT : Anchor::TOP_RIGHT,
                      {left ? MARGIN : -MARGIN, -MARGIN}, SKY, icon);
}

// Creates the whole tree under the parent and returns the room component. The setup step on the
// root stores its address in a local variable, so the step has to run before Widgets::Create
// returns. The title is inset by 96 + 2 * 24 = 144 on both sides: a corner button ends at 120,
// which leaves one margin before the text.
RoomOffline& RoomOfflinePanel::Build(SceneObject& parent) {
    RoomOffline* built = nullptr;
    Widgets::Create(
        RectDef{.name = NAME,
                .rect = Placement::Fill(),
                .group = GroupDef{},
                .children =
                    {
                        IconButton("BtnBack", Anchor::TOP_LEFT, {MARGIN, -MARGIN}, SKY,
                                   "Sprites/Icon_Back"),
                        TextDef{.name = "Title",
                                .rect = {.anchor = Anchor::FILL_TOP,
                                         .position = {0.0f, -MARGIN},
                                         .size = {0.0f, TOP_BAR},
                                         .inset = {TOUCH + 2 * MARGIN, TOUCH + 2 * MARGIN, 0, 0}},
                                .term = "room_offline_title",
                                .fontSize = 56.0f,
                                .bold = true,
                                .color = INK,
                                .wrap = false},
                        IconButton("BtnHome", Anchor::TOP_RIGHT, {-MARGIN, -MARGIN}, SKY,
                                   "Sprites/Icon_Home"),
                        RoomOfflinePanel::Seats(),
                        RoomOfflinePanel::ReadyButton(),
                    },
                .setup =
                    [&built](SceneObject& object) {
                        object.AddComponent<framework::ui::loading::SafeAreaFrame>();
                        auto& fader = object.AddComponent<framework::ui::AnimFadeCanvasGroup>();
                        // The CanvasGroup comes from the empty GroupDef in the definition above;
                        // without that entry the fader would have no group to fade.
                        fader.SetCanvasGroup(object.GetComponent<engine::ui::CanvasGroup>());
                        fader.fadeInDuration = FADE_SECONDS;
                        fader.fadeOutDuration = FADE_SECONDS;
                        auto& panel = object.AddComponent<framework::ui::UIPanel>();
                        panel.SetFader(&fader);
                        // Keeps the panel hidden after it is built, until something shows it.
                        panel.initialVisible = false;
                        auto& source = object.AddComponent<engine::AudioSource>();

                        engine::App& app = engine::App::Require();
                        auto& room = object.AddComponent<RoomOffline>();
                        // The room keeps plain pointers to the session data and the menu state. It
                        // does not own them, so both must outlive it.
                        room.AppData = &app.SharedState().Get<match::AppData>(APP_DATA);
                        room.MenuState = &menu::MenuState::Shared();
                        room.RoomSoundData = engine::Resources::Load<rooms::RoomSoundData>(
                            rooms::RoomSoundData::NAME);
                        // Both lookups are dereferenced at once, so the setup steps in Seats and
                        // ReadyButton must have run before this one.
                        room.SlotsManager = Ref<SlotsManager>(
                            *Widgets::Find(object, "Slots").GetComponent<SlotsManager>());
                        room.BtnReady = Ref<ButtonReady>(
                            *Widgets::Find(object, "BtnReady").GetComponent<ButtonReady>());
                        room.AudioSource = Ref<engine::AudioSource>(source);
                        room.notificationTemplate = RoomTemplates::NOTIFICATION;

                        const Ref<RoomOffline> ref(room);
                        // The second half of the ready button's path: ButtonReady reports its
                        // state here and the room decides what to do with it.
                        room.BtnReady->OnReadyStateChanged.AddListener([ref](bool isReady) {
                            if (RoomOffline* target = ref.Get()) {
                                target->OnBtnReadyClicked(isReady);
                            }
                        });
                        Widgets::Get<engine::ui::Button>(object, "BtnBack")
                            .onClick.AddListener([ref] {
                                if (RoomOffline* target = ref.Get()) {
                                    target->OnBtnBackClicked();
                                }
                            });
                        Widgets::Get<engine::ui::Button>(object, "BtnHome")
                            .onClick.AddListener([ref] {
                                if (RoomOffline* target = ref.Get()) {
                                    target->OnBtnHomeClicked();
                                }
                            });
                        built = &room;
                    }},
        &parent);
    // Never null as long as the setup step ran within Create; it is the only place that sets the
    // pointer.
    return *built;
}

}  // namespace gallop::rooms
