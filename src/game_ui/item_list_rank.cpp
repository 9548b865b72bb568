/*
 * Fills one row of the ranking and makes its name fit the box. SetData stores the full name and
 * marks the fit as stale, since the row may not have been laid out yet. LateUpdate refits once the
 * box has a positive width, and again whenever that width changes, starting from the stored name
 * and size rather than from what is on screen.
 */
#include "game_ui/item_list_rank.h"

#include <algorithm>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"
#include "framework/ui_sprites.h"

namespace gallop::game_ui {

void ItemListRank::SetParts(const Parts& parts) {
    imgTeamColor = engine::Ref<engine::ui::Image>(parts.ImgTeamColor);
    imgHorseHead = engine::Ref<engine::ui::Image>(parts.ImgHorseHead);
    txtName = engine::Ref<engine::ui::Text>(parts.TxtName);
    imgHighlight = engine::Ref<engine::ui::Image>(parts.ImgHighlight);
}

void ItemListRank::Awake() {
    // Read once, before any fit shrinks the text, so it stays the size each fit starts from.
    if (const engine::ui::Text* text = txtName.Get())
        nameSize = text->FontSize();
}

void ItemListRank::SetData(core::TeamEnum team, const std::string& playerName, bool localPlayer) {
    name = playerName;
    // No positive width equals -1, so the next LateUpdate with a laid-out box refits even if the
    // width is unchanged.
    fittedWidth = -1.0f;
    if (engine::ui::Text* text = txtName.Get()) {
        text->SetFontSize(nameSize);
        text->SetText(name);
    }
    if (UISprites) {
        if (engine::ui::Image* head = imgHorseHead.Get())
            head->SetSprite(UISprites->TeamHorseHead(team));
        if (engine::ui::Image* swatch = imgTeamColor.Get())
            swatch->SetColor(UISprites->TeamColor(team));
    }
    if (engine::ui::Image* highlight = imgHighlight.Get())
        highlight->Object().SetActive(localPlayer);
}

void ItemListRank::LateUpdate() {
    engine::ui::Text* text = txtName.Get();
    if (text == nullptr)
        return;
    const float width = text->GetComponent<engine::ui::RectTransform>()->Size().x;
    if (width > 0.0f && width != fittedWidth)
        FitName(width);
}

void ItemListRank::FitName(float width) {
    engine::ui::Text& text = *txtName.Get();
    fittedWidth = width;
    float size = nameSize;
    text.SetFontSize(size);
    text.SetText(name);
    // Steps down by 2 and stops at the minimum: a size of 27 goes 25, 23, 22.
    while (text.PreferredWidth() > width && size > MIN_NAME_SIZE) {
        size = std::max(size - 2.0f, MIN_NAME_SIZE);
        text.SetFontSize(size);
    }
    if (text.PreferredWidth() <= width)
        return;
    // Decoded to whole code points, so removing the last one can't leave half a UTF-8 sequence.
    std::u32string letters = engine::ui::Utf8::Decode(name);
    while (!letters.empty()) {
        letters.pop_back();
        text.SetText(engine::ui::Utf8::Encode(letters) + "\u2026");
        if (text.PreferredWidth() <= width)
            return;
    }
}

}  // namespace gallop::game_ui
