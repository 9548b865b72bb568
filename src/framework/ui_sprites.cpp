/*
 * Builds the UISprites table from an asset, resolving sprite names through a TextureLibrary and
 * colour texts through ColorUtils. The helpers check list lengths, names and colour syntax on the
 * way and throw an AssetError with the field's path, so Read returns a complete table or none. The
 * two lookups turn a team into a slot by subtracting one and answer a value outside the list with
 * a fallback instead of throwing.
 */
#include "framework/ui_sprites.h"

#include <cctype>

#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/assets/asset_error.h"
#include "engine/assets/asset_reader.h"
#include "engine/render/texture_library.h"
#include "framework/color_utils.h"

namespace gallop::framework {
namespace {

using engine::AssetError;
using engine::AssetReader;

// A count of 0 accepts a list of whatever length, even an empty one; Sprites refuses the empty
// case itself.
std::vector<std::string> Names(const AssetReader& reader, const std::string& field,
                               std::size_t count) {
    const auto names = reader.Get<std::vector<std::string>>(field);
    if (count != 0 && names.size() != count) {
        throw AssetError(reader.FieldPath(field) + ": expected " + std::to_string(count) +
                         " entries, found " + std::to_string(names.size()));
    }
    return names;
}

UISprites::SpriteRef Sprite(const engine::TextureLibrary& library, const std::string& name,
                            const std::string& where) {
    auto sprite = library.Sprite(name);
    if (!sprite) {
        throw AssetError(where + ": no sprite named '" + name + "'");
    }
    return sprite;
}

// Keeps the asset's order, so slot i of the result is entry i of the field. The index is added to
// the path passed to Sprite, which lets an error point at the single bad name.
std::vector<UISprites::SpriteRef> Sprites(const AssetReader& reader,
                                          const engine::TextureLibrary& library,
                                          const std::string& field, std::size_t count = 0) {
    std::vector<UISprites::SpriteRef> sprites;
    const auto names = Names(reader, field, count);
    for (std::size_t i = 0; i < names.size(); ++i) {
        sprites.push_back(
            Sprite(library, names[i], reader.FieldPath(field) + "[" + std::to_string(i) + "]"));
    }
    // Reached only with a count of 0, because Names has already refused an empty list when a fixed
    // count is given.
    if (sprites.empty()) {
        throw AssetError(reader.FieldPath(field) + ": empty");
    }
    return sprites;
}

std::vector<engine::Color> Colors(const AssetReader& reader, const std::string& field) {
    std::vector<engine::Color> colors;
    const auto texts = Names(reader, field, UISprites::TEAM_COUNT);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string& text = texts[i];
        // Seven characters are '#' and six digits, nine add two for alpha. "#FF8800" passes,
        // "#F80" fails on its length and "FF88001" on its first character.
        bool hex = text.size() == 7 || text.size() == 9;
        hex = hex && text[0] == '#';
        for (std::size_t k = 1; hex && k < text.size(); ++k) {
            // The cast is needed because isxdigit is undefined for negative values, which a plain
            // char can hold for non-ASCII text.
            hex = std::isxdigit(static_cast<unsigned char>(text[k])) != 0;
        }
        if (!hex) {
            throw AssetError(reader.FieldPath(field) + "[" + std::to_string(i) + "]: '" + text +
                             "' is not #RRGGBB or #RRGGBBAA");
        }
        colors.push_back(ColorUtils::ColorFromString(text));
    }
    return colors;
}

}  // namespace

engine::Color UISprites::TeamColor(core::TeamEnum team) const {
    // Team value 1 gives index 0 and 4 gives index 3, while 0 gives -1. The index stays signed
    // until the check has passed, since -1 as a size_t would be a huge number.
    const int index = static_cast<int>(team) - 1;
    if (index < 0 || index >= static_cast<int>(TeamColors.size())) {
        return {1, 1, 1, 1};
    }
    return TeamColors[static_cast<std::size_t>(index)];
}

UISprites::SpriteRef UISprites::TeamHorseHead(core::TeamEnum team) const {
    const int index = static_cast<int>(team) - 1;
    if (index < 0 || index >= static_cast<int>(HorseHeads.size())) {
        return nullptr;
    }
    return HorseHeads[static_cast<std::size_t>(index)];
}

UISprites UISprites::Read(const AssetReader& reader) {
    return Read(reader, engine::App::Require().SharedState().Get<engine::TextureLibrary>(
                            engine::TextureLibrary::NAME));
}

UISprites UISprites::Read(const AssetReader& reader, const engine::TextureLibrary& library) {
    UISprites sprites;
    sprites.TeamColors = Colors(reader, "TeamColors");
    sprites.HorseHeads = Sprites(reader, library, "HorseHeads", TEAM_COUNT);
    sprites.PlayerHudNameFrames = Sprites(reader, library, "PlayerHudNameFrames", TEAM_COUNT);
    sprites.DiceResults = Sprites(reader, library, "DiceResults", 6);
    sprites.Avatars = Sprites(reader, library, "Avatars");
    // Sprites refuses only an empty list, so the minimum is checked here: indices 0 and 1 are
    // reserved, which makes index 2 the first one a player can choose.
    if (sprites.Avatars.size() < 3) {
        throw AssetError(reader.FieldPath("Avatars") +
                         ": needs the bot's, the guest's and at least one choosable avatar");
    }
    sprites.BackGlowColors = Colors(reader, "BackGlowColors");
    sprites.BottomGlowColors = Colors(reader, "BottomGlowColors");
    sprites.TurnBannersVi = Sprites(reader, library, "TurnBannersVi", TEAM_COUNT);
    sprites.TurnBannersEn = Sprites(reader, library, "TurnBannersEn", TEAM_COUNT);
    sprites.YourTurnBannerVi = Sprite(library, reader.Get<std::string>("YourTurnBannerVi"),
                                      reader.FieldPath("YourTurnBannerVi"));
    sprites.YourTurnBannerEn = Sprite(library, reader.Get<std::string>("YourTurnBannerEn"),
                                      reader.FieldPath("YourTurnBannerEn"));
    return sprites;
}

}  // namespace gallop::framework
