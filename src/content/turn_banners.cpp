/*
 * Paints ribbon-shaped banners with words on them and files them in the texture library under
 * names that carry the language. Register fetches the font and the translated terms and calls
 * Paint once for each combination of language and ribbon. The words become part of the pixels, so
 * a changed term or language is not picked up by a banner already painted. The texture and font
 * libraries must be in the app's shared state before Register runs.
 */
#include "content/turn_banners.h"

#include <algorithm>
#include <cmath>

#include "content/procedural_sprites.h"
#include "content/sprite_painter.h"
#include "content/team_palette.h"
#include "content/text_painter.h"
#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/base/log.h"
#include "engine/localisation/localizer.h"
#include "engine/render/texture_library.h"
#include "engine/ui/font_library.h"

namespace gallop::content {
namespace {

constexpr const char* LOG_TAG = "TurnBanners";
constexpr engine::Color VIOLET{0.56f, 0.36f, 0.93f, 1};
constexpr engine::Color VIOLET_DARK{0.33f, 0.17f, 0.62f, 1};

// Linear in each channel, alpha included: t = 0 gives a, t = 1 gives b.
engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

std::string TurnBanners::TeamBannerName(core::TeamEnum team, std::string_view language) {
    return "Sprites/TurnBanner_" + ProceduralSprites::TeamName(team) + "_" + std::string(language);
}

std::string TurnBanners::YourTurnBannerName(std::string_view language) {
    return "Sprites/YourTurnBanner_" + std::string(language);
}

std::string TurnBanners::TeamTerm(core::TeamEnum team) {
    std::string name = ProceduralSprites::TeamName(team);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF. A team name "Red" would end as "banner_turn_red".
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return "banner_turn_" + name;
}

std::shared_ptr<engine::Texture> TurnBanners::Paint(std::string_view text, engine::ui::Font* font,
                                                    const engine::Color& main,
                                                    const engine::Color& dark) {
    const float pad = HEIGHT * 0.55f;
    float textWidth = 0.0f;
    float textSize = TEXT_SIZE;
    if (font != nullptr) {
        // TextPainter needs a target even to measure. Width draws nothing, so one pixel is enough,
        // and the real texture can wait until its width is known.
        engine::Texture probe(1, 1);
        textWidth = TextPainter(probe, *font).Width(text, TEXT_SIZE);
        // The padding is 92.4 a side, which leaves 815.2 for the words. Text measuring 1000 is set
        // at 76 * 0.8152, about 62, and the banner becomes exactly MAX_WIDTH wide.
        if (textWidth + 2.0f * pad > MAX_WIDTH) {
            textSize *= (MAX_WIDTH - 2.0f * pad) / textWidth;
            textWidth = MAX_WIDTH - 2.0f * pad;
        }
    }
    const int width = static_cast<int>(std::ceil(std::max(MIN_WIDTH, textWidth + 2.0f * pad)));
    const int height = static_cast<int>(HEIGHT);
    auto texture = std::make_shared<engine::Texture>(width, height, engine::Color{1, 1, 1, 0});
    SpritePainter paint(*texture);
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    const float radius = h * 0.34f;
    // A soft shadow below, the dark rim, the body and a light band across its top half.
    paint.RoundedRect({6, 0}, {w - 6, h - 14}, radius, {0.1f, 0.08f, 0.12f, 0.28f});
    paint.RoundedRect({4, 8}, {w - 4, h - 4}, radius, dark);
    // Inset 8 further than the rim with a radius 8 smaller, so the corners of both shapes share
    // their centres and the rim keeps an even thickness.
    paint.RoundedRect({12, 16}, {w - 12, h - 12}, radius - 8, main);
    paint.RoundedRect({22, h * 0.52f}, {w - 22, h - 20}, radius - 16,
                      Mix(main, {1, 1, 1, 1}, 0.32f));
    // Repaints the foot of the light band in the body colour, so the light starts at 0.6 of the
    // height, 100.8, instead of 87.36.
    paint.RoundedRect({22, h * 0.52f - 2}, {w - 22, h * 0.6f}, 4, main);
    // Two small stars mark the ends of the ribbon.
    for (const float x : {pad * 0.5f, w - pad * 0.5f}) {
        const glm::vec2 c{x, h * 0.52f};
        std::vector<glm::vec2> star;
        for (int k = 0; k < 10; ++k) {
            // Ten points 36 degrees apart, starting straight up and alternating between the outer
            // and inner radius, give five tips. Each star reaches 68 units in from its end, short
            // of the 92.4 where the words may begin.
            const float angle = 3.14159265f * (0.5f + static_cast<float>(k) * 0.2f);
            const float r = k % 2 == 0 ? h * 0.13f : h * 0.055f;
            star.push_back(c + glm::vec2(std::cos(angle), std::sin(angle)) * r);
        }
        paint.Polygon(star, {1, 1, 1, 0.95f});
    }
    if (font != nullptr) {
        TextPainter(*texture, *font)
            .DrawCentred(text, {w * 0.5f, h * 0.52f}, textSize, {1, 1, 1, 1}, 5.0f,
                         Mix(dark, {0, 0, 0, 1}, 0.25f));
    }
    return texture;
}

void TurnBanners::Register(engine::App& app) {
    auto& library = app.SharedState().Get<engine::TextureLibrary>(engine::TextureLibrary::NAME);
    auto& fonts =
        app.SharedState().Get<engine::ui::FontLibrary>(engine::ui::FontLibrary::SHARED_STATE_NAME);
    engine::ui::Font* font = fonts.DefaultBold();
    // A missing font is logged but does not stop the loop: the wordless ribbons are still added,
    // so the sprite names exist.
    if (font == nullptr) {
        engine::Log::Error(LOG_TAG, "no bold font: the turn banners show no words");
    }
    engine::Localizer& terms = app.GetLocalizer();
    for (const char* language : LANGUAGES) {
        for (const core::TeamEnum team : {core::TeamEnum::RED, core::TeamEnum::BLUE,
                                          core::TeamEnum::YELLOW, core::TeamEnum::GREEN}) {
            library.Add(TeamBannerName(team, language),
                        Paint(terms.GetInLanguage(TeamTerm(team), language), font,
                              TeamPalette::ToColor(TeamPalette::Main(team)),
                              TeamPalette::ToColor(TeamPalette::Dark(team))));
        }
        library.Add(
            YourTurnBannerName(language),
            Paint(terms.GetInLanguage(YOUR_TURN_TERM, language), font, VIOLET, VIOLET_DARK));
    }
}

}  // namespace gallop::content
