// The popups' words fit their boxes in both languages on a portrait phone and a landscape
// window: a translation longer than the layout allows would be cut off or run over its box.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/finish_popup_template.h"
#include "content/pause_popup_template.h"
#include "content/tooltips_popup_template.h"
#include "engine/app/display.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "game_screen_fixture.h"
#include "game_ui/popup_finish.h"
#include "game_ui/popup_game_pause.h"
#include "game_ui/tooltips_pager.h"
#include "match/player_data.h"

namespace gallop::game_ui {
namespace {

// One test parameter: the language and window size the fixture starts with. Both also go into the
// test's name.
struct Screen {
    const char* language;
    glm::ivec2 size;
};

class PopupLayoutTest : public ::testing::TestWithParam<Screen> {
  protected:
    // Every active text with words lies on the screen and its words fit its box.
    static void CheckTexts(engine::SceneObject& object, const glm::vec2& screen) {
        // Returning here skips the whole branch, so the words of a hidden part, such as another
        // row's tag, are not measured.
        if (!object.ActiveInHierarchy())
            return;
        if (auto* text = object.GetComponent<engine::ui::Text>();
            text != nullptr && !text->GetText().empty()) {
            // Adds the object's path and words to a failure, without which the bare numbers would
            // not tell which text is too long.
            SCOPED_TRACE(object.Path() + " '" + text->GetText() + "'");
            auto& rect = *object.GetComponent<engine::ui::RectTransform>();
            const auto corners = rect.GetWorldCorners();
            // Corners 0 and 2 are opposite ones, the lowest and the highest x and y, so two
            // corners are enough. The half unit absorbs rounding at the screen's edge.
            EXPECT_GE(corners[0].x, -0.5f);
            EXPECT_GE(corners[0].y, -0.5f);
            EXPECT_LE(corners[2].x, screen.x + 0.5f);
            EXPECT_LE(corners[2].y, screen.y + 0.5f);
            // Width is checked for text on unbroken lines. Wrapped text moves to a new line
            // instead, so its excess shows up as height below.
            if (!text->Wrap()) {
                EXPECT_LE(text->PreferredWidth(), rect.Size().x + 1.0f);
            }
            // The height is asked for at the box's real width: a longer translation wraps into
            // more lines and grows taller than the box.
            EXPECT_LE(text->PreferredHeight(rect.Size().x), rect.Size().y + 1.0f);
        }
        // Children are visited even below a text, so labels nested in other labels are checked
        // too.
        for (std::size_t i = 0; i < object.GetTransform().ChildCount(); ++i)
            CheckTexts(object.GetTransform().Child(i)->Object(), screen);
    }
};

TEST_P(PopupLayoutTest, EveryTextOfThePauseFinishAndTipsFitsItsBox) {
    testing::GameScreenFixture screen(GetParam().size, GetParam().language);
    const glm::vec2 size(GetParam().size);

    engine::SceneObject* pause = screen.Open(content::PausePopupTemplate::TEMPLATE);
    ASSERT_NE(pause, nullptr);
    pause->GetComponent<PopupGamePause>()->SetInfo("Round 128");
    // Gives the pop-in time to finish, so that the final layout is measured.
    screen.driver.FastForward(0.5f);
    CheckTexts(*pause, size);

    engine::SceneObject* finish = screen.Open(content::FinishPopupTemplate::TEMPLATE);
    ASSERT_NE(finish, nullptr);
    // Names as long as the profile allows (16 letters), wide ones.
    std::vector<match::PlayerData> ranking(4);
    const core::TeamEnum teams[] = {core::TeamEnum::RED, core::TeamEnum::BLUE,
                                    core::TeamEnum::YELLOW, core::TeamEnum::GREEN};
    for (std::size_t i = 0; i < ranking.size(); ++i) {
        ranking[i].team = teams[i];
        ranking[i].name = "WWWWWWWWWWWWWWWW";
        // First place goes to the local player, so the victory title and the highlight tag are
        // among the texts checked. The other rows have neither frame nor tag.
        ranking[i].type = i == 0 ? match::PlayerTypeEnum::LOCAL_PLAYER : match::PlayerTypeEnum::BOT;
    }
    auto& popup = *finish->GetComponent<PopupFinish>();
    popup.SetGameTime("59:59");
    popup.SetGameResult(ranking);
    screen.driver.Step(2);
    CheckTexts(*finish, size);
    // Set smaller, and cut short only where even the caption size is too wide.
    const auto& name =
        engine::ui::Widgets::Get<engine::ui::Text>(*finish, "Stack/Content/Ranks/Rank2/Name");
    EXPECT_LT(name.FontSize(), 36.0f);
    // Searching from the end back to position 0 makes rfind a prefix test: at least 12 of the 16
    // letters must survive, whatever follows them.
    EXPECT_EQ(name.GetText().rfind("WWWWWWWWWWWW", 0), 0u) << name.GetText();
    engine::SceneObject::DestroyImmediate(finish);

    engine::SceneObject* tips = screen.Open(content::TooltipsPopupTemplate::TEMPLATE);
    ASSERT_NE(tips, nullptr);
    auto& pager = engine::ui::Widgets::Get<TooltipsPager>(*tips, "Content/Pages");
    screen.driver.FastForward(0.5f);
    for (int page = 0; page < pager.PageCount(); ++page) {
        SCOPED_TRACE(page);
        // The pager counts pages from 0 while their objects are named from 1, so page 0 is
        // "Page1". Each page is brought into view before its check, because a page out of view
        // would fail the screen bounds.
        pager.ShowPage(page, false);
        screen.driver.Step(2);
        CheckTexts(
            engine::ui::Widgets::Find(*tips, "Content/Pages/Strip/Page" + std::to_string(page + 1)),
            size);
    }
    // The hint and the title lie outside the strip of pages, so they are checked once, after the
    // loop.
    CheckTexts(engine::ui::Widgets::Find(*tips, "Content/Hint"), size);
    CheckTexts(engine::ui::Widgets::Find(*tips, "Content/Title"), size);
}

INSTANTIATE_TEST_SUITE_P(Screens, PopupLayoutTest,
                         ::testing::Values(Screen{"vi", {720, 1280}}, Screen{"vi", {1280, 720}},
                                           Screen{"en", {720, 1280}}, Screen{"en", {1280, 720}}),
                         [](const auto& info) {
                             // Builds names such as "viPortrait" for 720 by 1280. GoogleTest needs
                             // them unique and made of letters, digits or underscores, so a second
                             // portrait size for the same language would need its size in the
                             // name.
                             return std::string(info.param.language) +
                                    (info.param.size.x < info.param.size.y ? "Portrait"
                                                                           : "Landscape");
                         });

}  // namespace
}  // namespace gallop::game_ui
