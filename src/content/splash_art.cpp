/*
 * Paints the start-up pictures in code and files them in the app's texture library, where screens
 * find them by name. Sprite is the way in: it takes the current app, runs Register, then looks the
 * name up. Register paints the three textures once per library. In the logo the order of the calls
 * is the order of the layers, as later shapes cover earlier ones.
 */
#include "content/splash_art.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "content/content_library.h"
#include "content/sprite_painter.h"
#include "content/team_palette.h"
#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/render/texture.h"
#include "engine/render/texture_library.h"

namespace gallop::content {
namespace {

using core::TeamEnum;
using engine::Color;
using engine::Texture;

std::shared_ptr<Texture> Logo() {
    constexpr int SIZE = 512;
    auto texture = std::make_shared<Texture>(SIZE, SIZE, Color{1, 1, 1, 0});
    SpritePainter paint(*texture);
    // The wood frame with a soft shadow under it.
    paint.RoundedRect({14, 4}, {498, 488}, 96, {0.0f, 0.0f, 0.0f, 0.22f});
    // Starts 12 pixels above the shadow's lower edge and is wider on both sides, so the shadow
    // shows only below the frame.
    paint.RoundedRect({8, 16}, {504, 508}, 96, TeamPalette::ToColor(TeamPalette::WOOD));
    paint.RoundedRect({24, 32}, {488, 492}, 82, TeamPalette::ToColor(TeamPalette::PATH));
    // The four yards, as they sit on the board: red top-left, blue top-right, yellow
    // bottom-right, green bottom-left; the cream cross between them is the track.
    const struct {
        TeamEnum team;
        glm::vec2 min;
        glm::vec2 max;
    } yards[] = {
        {TeamEnum::RED, {40, 274}, {238, 476}},
        {TeamEnum::BLUE, {274, 274}, {472, 476}},
        {TeamEnum::YELLOW, {274, 48}, {472, 238}},
        {TeamEnum::GREEN, {40, 48}, {238, 238}},
    };
    for (const auto& yard : yards) {
        paint.RoundedRect(yard.min, yard.max, 64,
                          TeamPalette::ToColor(TeamPalette::Dark(yard.team)));
        // The inset is 8 at the sides, 10 at the bottom and 6 at the top (y runs upwards), so the
        // dark rim is thickest below.
        paint.RoundedRect(yard.min + glm::vec2(8, 10), yard.max - glm::vec2(8, 6), 56,
                          TeamPalette::ToColor(TeamPalette::Main(yard.team)));
    }
    // The centre disc with the horse head.
    const glm::vec2 centre{256, 262};
    paint.Circle(centre, 138, TeamPalette::ToColor(TeamPalette::WOOD));
    paint.Circle(centre, 126, TeamPalette::ToColor(TeamPalette::CREAM));
    const std::vector<glm::vec2> head = {
        {-0.10f, 0.35f},   {0.05f, 0.35f},  {0.06f, 0.43f},  {0.14f, 0.42f},   {0.205f, 0.44f},
        {0.215f, 0.49f},   {0.16f, 0.57f},  {0.07f, 0.635f}, {0.045f, 0.71f},  {0.015f, 0.66f},
        {-0.025f, 0.725f}, {-0.05f, 0.64f}, {-0.10f, 0.56f}, {-0.125f, 0.46f},
    };
    constexpr float SCALE = 560.0f;
    std::vector<glm::vec2> points;
    for (const glm::vec2 p : head) {
        // Moves the outline's middle, about (0.045, 0.54), onto the disc's centre, then scales it.
        // The first point becomes (256 - 81.2, 262 - 106.4) = (174.8, 155.6). That is about 134
        // pixels from the centre, past the cream's 126 but inside the wood's 138, so the neck runs
        // into the rim of the same colour.
        points.push_back(centre + glm::vec2((p.x - 0.045f) * SCALE, (p.y - 0.54f) * SCALE));
    }
    paint.Polygon(points, TeamPalette::ToColor(TeamPalette::WOOD));
    // The eye goes through the same shift and scale as the outline, landing at (272.8, 281.6).
    // Change them together, and keep it after the head, which would cover it.
    paint.Circle(centre + glm::vec2((0.075f - 0.045f) * SCALE, (0.575f - 0.54f) * SCALE), 9.0f,
                 TeamPalette::ToColor(TeamPalette::CREAM));
    return texture;
}

// Top (light, almost white) to bottom (the game's sky blue).
std::shared_ptr<Texture> Sky() {
    constexpr int HEIGHT = 256;
    auto texture = std::make_shared<Texture>(4, HEIGHT);
    const glm::vec3 top{0.93f, 0.97f, 1.0f};
    const glm::vec3 bottom{0.55f, 0.76f, 0.95f};
    for (int y = 0; y < HEIGHT; ++y) {
        // Dividing by HEIGHT - 1 lets row 0 be exactly the bottom colour and row 255 exactly the
        // top one.
        const float t = static_cast<float>(y) / static_cast<float>(HEIGHT - 1);
        const glm::vec3 c = glm::mix(bottom, top, t);
        for (int x = 0; x < 4; ++x) {
            texture->SetPixel(x, y, {c.r, c.g, c.b, 1.0f});
        }
    }
    return texture;
}

// A glossy band, stretched along the bar: darker below, lighter above.
std::shared_ptr<Texture> BarFill() {
    constexpr int HEIGHT = 32;
    auto texture = std::make_shared<Texture>(4, HEIGHT);
    for (int y = 0; y < HEIGHT; ++y) {
        const Color c =
            y < HEIGHT / 2 ? Color{0.16f, 0.45f, 0.80f, 1} : Color{0.36f, 0.64f, 0.94f, 1};
        for (int x = 0; x < 4; ++x) {
            texture->SetPixel(x, y, c);
        }
    }
    return texture;
}

}  // namespace

void SplashArt::Register(engine::App& app) {
    ContentLibrary::RegisterSprites(app);
    auto& library = app.SharedState().Get<engine::TextureLibrary>(engine::TextureLibrary::NAME);
    // The logo stands for all three, which are added together below; a later call stops here
    // without painting again.
    if (library.Find(LOGO) != nullptr) {
        return;
    }
    library.Add(LOGO, Logo());
    library.Add(SKY, Sky());
    library.Add(BAR_FILL, BarFill());
}

std::shared_ptr<const engine::ui::Sprite> SplashArt::Sprite(const std::string& name) {
    engine::App& app = engine::App::Require();
    Register(app);
    return app.SharedState().Get<engine::TextureLibrary>(engine::TextureLibrary::NAME).Sprite(name);
}

}  // namespace gallop::content
