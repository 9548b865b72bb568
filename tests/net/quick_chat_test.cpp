// The quick chat on screen: the wheel (through the UI driver, as a player taps it), the
// bubbles and the spam guard of a spawner.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/content_library.h"
#include "content/game_hud.h"
#include "content/game_manifests.h"
#include "engine/app/app.h"
#include "engine/assets/resources.h"
#include "engine/localisation/localization.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/test_driver.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "rooms/chat_bubble.h"
#include "rooms/chat_data.h"
#include "rooms/chat_spawner.h"
#include "rooms/popup_chat_wheel.h"

namespace gallop::rooms {
namespace {

using engine::SceneObject;
using engine::ui::Widgets;

// Points the engine at the assets directory that the build passes in as a macro, so the tests load
// the game's own chat data, templates and sprites.
engine::AppConfig Config() {
    engine::AppConfig config;
    config.assetsRoot = GALLOP_ASSETS_DIR;
    return config;
}

// Puts a spawner and a wheel on one canvas, in two layers of their own. No network joins them
// here: a pick on the wheel ends up in `picks`, and bubbles come from calls the tests make on the
// spawner.
class QuickChatTest : public ::testing::Test {
  protected:
    QuickChatTest() : driver(Config(), 1.0 / 30.0), ui(driver) {
        // Both registrations come before the canvas is built and before the chat data, the bubble
        // template and the wheel are asked for by name.
        content::GameManifests::Register(driver.GetApp());
        content::ContentLibrary::RegisterSprites(driver.GetApp());
        using namespace engine::ui;
        SceneObject& canvasObject = Widgets::Create(
            CanvasDef{.name = "Canvas",
                      .matchWidthOrHeight = 0.75f,
                      .eventSystem = true,
                      .children = {RectDef{.name = "Bubbles", .rect = Placement::Fill()},
                                   RectDef{.name = "Popups", .rect = Placement::Fill()}}});
        canvas = &canvasObject;
        SceneObject& bubbles = Widgets::Find(canvasObject, "Bubbles");
        spawner = &bubbles.AddComponent<ChatSpawner>();
        // The spawner is wired by hand: its data, the template it copies and the parent for its
        // bubbles, which is the rect of the object it sits on.
        spawner->ChatData = engine::Resources::Load<rooms::ChatData>(ChatData::NAME);
        spawner->bubbleTemplate = content::GameHud::CHAT_BUBBLE;
        spawner->ChatBubbleParent = engine::Ref<engine::ui::RectTransform>(
            bubbles.GetComponent<engine::ui::RectTransform>());
        driver.Step();
    }

    // Opens a wheel under Popups, fills it with the match or the lobby items and records its
    // picks. An earlier wheel must be gone first, because the tests find the wheel by one fixed
    // path. The reference is good for as long as that wheel exists.
    PopupChatWheel& OpenWheel(bool inMatch) {
        SceneObject* object = engine::Resources::Instantiate(content::GameHud::CHAT_WHEEL,
                                                             &Widgets::Find(*canvas, "Popups"));
        EXPECT_NE(object, nullptr);
        auto& wheel = *object->GetComponent<PopupChatWheel>();
        if (inMatch) {
            wheel.InitGameChats();
        } else {
            wheel.InitLobbyChats();
        }
        // Both kinds of pick go into one list with a prefix, so a test sees their order as well as
        // their index: a tap on the fourth emoji gives "emoji3".
        textPicks = wheel.OnTextItemClicked.Connect(
            [this](int i) { picks.push_back("text" + std::to_string(i)); });
        emojiPicks = wheel.OnEmojiItemClicked.Connect(
            [this](int i) { picks.push_back("emoji" + std::to_string(i)); });
        // The content must be shown, and ten more frames must pass, before a test may tap an item.
        ui.WaitShown(WHEEL + "/Content");
        driver.Step(10);
        return wheel;
    }

    // Counts the direct children of the bubble parent, so a bubble leaves the count when its
    // object is destroyed, not when it fades.
    int Bubbles() {
        return static_cast<int>(spawner->ChatBubbleParent->GetTransform().Children().size());
    }

    inline static const std::string WHEEL = "Canvas/Popups/PopupChatWheel";
    // `ui` is built from `driver`, so `driver` has to be declared first. Members are destroyed in
    // reverse, so the connections below end before `picks` and the driver go.
    engine::TestDriver driver;
    engine::UiDriver ui;
    SceneObject* canvas = nullptr;
    ChatSpawner* spawner = nullptr;
    std::vector<std::string> picks;
    engine::Connection textPicks;
    engine::Connection emojiPicks;
};

TEST_F(QuickChatTest, TheMatchWheelOffersPhrasesAndEmojisAndClosesAfterOnePick) {
    const ChatData& data = *spawner->ChatData;
    OpenWheel(true);
    EXPECT_EQ(ui.ReadText(WHEEL + "/Content/Texts/Column_0/Text_1/txtMessage"),
              engine::Localization::Get(data.chatTextTerms[1]));
    // Item numbers run on from one column to the next and equal the index into the terms: Text_9
    // in the second column shows term 9.
    EXPECT_EQ(ui.ReadText(WHEEL + "/Content/Texts/Column_1/Text_9/txtMessage"),
              engine::Localization::Get(data.chatTextTerms[9]));
    // An empty reason means that the item can be seen.
    EXPECT_EQ(ui.WhyHidden(WHEEL + "/Content/Emojis/Emoji_7"), "");
    ui.Click(WHEEL + "/Content/Emojis/Emoji_3");
    EXPECT_EQ(picks, std::vector<std::string>{"emoji3"});
    // The wheel must first hide, then after 30 more frames its object must be gone too, which
    // frees the path for the second opening.
    ui.WaitHidden(WHEEL, 120);
    driver.Step(30);
    EXPECT_FALSE(ui.Exists(WHEEL));

    OpenWheel(true);
    ui.Click(WHEEL + "/Content/Texts/Column_1/Text_6");
    // The list is not cleared between the two openings, so one pick from each must be in it.
    EXPECT_EQ(picks, (std::vector<std::string>{"emoji3", "text6"}));
    // Picks only arrive as the echo's bubbles: the wheel itself shows none.
    EXPECT_EQ(Bubbles(), 0);
}

TEST_F(QuickChatTest, TheRoomWheelOffersPhrasesOnlyAndClosingSendsNothing) {
    const ChatData& data = *spawner->ChatData;
    OpenWheel(false);
    EXPECT_EQ(ui.ReadText(WHEEL + "/Content/Texts/Column_0/Text_0/txtMessage"),
              engine::Localization::Get(data.lobbyChatTerms[0]));
    // Here some reason is expected: the lobby set leaves the emojis hidden.
    EXPECT_NE(ui.WhyHidden(WHEEL + "/Content/Emojis/Emoji_0"), "");
    ui.Click(WHEEL + "/Content/BtnClose");
    ui.WaitHidden(WHEEL, 120);
    EXPECT_TRUE(picks.empty());
}

// A bubble shows a phrase or an emoji, never both, for 2.25 s, then is gone.
TEST_F(QuickChatTest, BubblesShowTheirItemAndDestroyThemselves) {
    // The position is set before the bubbles are made, and the first bubble must take it over.
    spawner->SetAnchoredPosition({120.0f, -40.0f});
    ChatBubble* text = spawner->ShowText("Xin chào!");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<engine::ui::RectTransform>()->AnchoredPosition(),
              glm::vec2(120.0f, -40.0f));
    ChatBubble* emoji = spawner->ShowEmoji(spawner->ChatData->chatEmojiSprites[2]);
    ASSERT_NE(emoji, nullptr);
    // The three waits bracket the 2.25 s lifetime: the checks fall at 0.5 s, 2.1 s with both
    // bubbles still there, and 2.4 s with both gone.
    driver.FastForward(0.5f);
    EXPECT_TRUE(text->txtContent->Object().ActiveSelf());
    EXPECT_FALSE(text->imgEmoji->Object().ActiveSelf());
    EXPECT_EQ(text->txtContent->GetText(), "Xin chào!");
    EXPECT_FALSE(emoji->txtContent->Object().ActiveSelf());
    EXPECT_EQ(emoji->imgEmoji->OverrideSprite(), spawner->ChatData->chatEmojiSprites[2]);
    EXPECT_FLOAT_EQ(text->canvasGroup->Alpha(), 1.0f);
    EXPECT_EQ(Bubbles(), 2);
    driver.FastForward(1.6f);
    EXPECT_EQ(Bubbles(), 2);
    driver.FastForward(0.3f);
    EXPECT_EQ(Bubbles(), 0);
    // Indices outside the lists show nothing and count nothing.
    spawner->ShowGameText(99);
    spawner->ShowGameEmoji(-1);
    spawner->ShowLobbyText(10);
    // The two bubbles have left the screen but still count, since only 2.4 s have passed and one
    // is taken off every 20 s. The three calls above added nothing.
    EXPECT_EQ(spawner->ConsecutiveCount(), 2);
}

// Nine bubbles from anyone block the wheel; every 20 s one more is allowed; with the guard
// off the wheel always opens.
TEST_F(QuickChatTest, TheSpamGuardCountsEveryBubbleAndDecaysOneEveryTwentySeconds) {
    // Stops one short of the limit. The remainder by 4 keeps the index within 0 to 3, so that each
    // call names a phrase that exists and counts.
    for (int i = 0; i < ChatSpawner::SPAM_LIMIT - 1; ++i) {
        spawner->ShowGameText(i % 4);
    }
    EXPECT_FALSE(spawner->Spamming());
    // An emoji adds to the same count as the phrases and brings it to the limit.
    spawner->ShowGameEmoji(0);
    EXPECT_TRUE(spawner->Spamming());
    driver.FastForward(19.0f);
    EXPECT_TRUE(spawner->Spamming());
    // 19.0 + 1.2 = 20.2 s, just past the first decay, which takes the count to one below the
    // limit.
    driver.FastForward(1.2f);
    EXPECT_FALSE(spawner->Spamming());
    // A lobby phrase counts as well, so this one is enough to block again.
    spawner->ShowLobbyText(0);
    EXPECT_TRUE(spawner->Spamming());
    driver.FastForward(20.2f);
    EXPECT_FALSE(spawner->Spamming());
    EXPECT_EQ(spawner->ConsecutiveCount(), ChatSpawner::SPAM_LIMIT - 1);
    // Decay stops at zero.
    driver.FastForward(20.1f * ChatSpawner::SPAM_LIMIT);
    // The wait is 20.1 s times the limit, time for one decay more than the bubbles still counted,
    // so a count that went below zero would show here.
    EXPECT_EQ(spawner->ConsecutiveCount(), 0);

    // The guard is switched off in a copy, so the loaded chat data itself stays unchanged.
    auto relaxed = std::make_shared<ChatData>(*spawner->ChatData);
    relaxed->SpamRestricted = false;
    spawner->ChatData = relaxed;
    for (int i = 0; i < 3 * ChatSpawner::SPAM_LIMIT; ++i) {
        spawner->ShowGameText(0);
    }
    EXPECT_FALSE(spawner->Spamming());
}

}  // namespace
}  // namespace gallop::rooms
