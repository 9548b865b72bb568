#include "game_ui/item_list_rank.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui_sprites.h"

namespace gallop::game_ui {

void ItemListRank::SetParts(const Parts& parts) {
    imgTeamColor = engine::Ref<engine::ui::Image>(parts.ImgTeamColor);
    imgHorseHead = engine::Ref<engine::ui::Image>(parts.ImgHorseHead);
    txtName = engine::Ref<engine::ui::Text>(parts.TxtName);
    imgHighlight = engine::Ref<engine::ui::Image>(parts.ImgHighlight);
}

void ItemListRank::SetData(core::TeamEnum team, const std::string& name, bool localPlayer) {
    if (engine::ui::Text* text = txtName.Get())
        text->SetText(name);
    if (UISprites) {
        if (engine::ui::Image* head = imgHorseHead.Get())
            head->SetSprite(UISprites->TeamHorseHead(team));
        if (engine::ui::Image* swatch = imgTeamColor.Get())
            swatch->SetColor(UISprites->TeamColor(team));
    }
    if (engine::ui::Image* highlight = imgHighlight.Get())
        highlight->Object().SetActive(localPlayer);
}

}  // namespace gallop::game_ui
