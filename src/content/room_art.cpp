/*
 * Paints the sprites of the room screens and adds them to a texture library by name. Register
 * calls one painter per sprite family, and each returns a new texture built from layered shapes,
 * later ones covering earlier ones. Human and Bot are the exception: they draw a figure into a
 * painter they are given, so the same shapes serve both the small glyphs and the ready marks. Team
 * names come from ProceduralSprites, which keeps the suffixes the same in both sets.
 */
#include "content/room_art.h"

#include <memory>
#include <string>

#include "content/procedural_sprites.h"
#include "content/sprite_painter.h"
#include "content/team_palette.h"
#include "core/team_enum.h"
#include "engine/render/texture.h"
#include "engine/render/texture_library.h"

namespace gallop::content {
namespace {

using engine::Color;
using engine::Texture;

// Each colour has a darker partner, used for the lip or rim beneath it.
constexpr Color GREEN{0.2f, 0.69f, 0.34f, 1.0f};
constexpr Color GREEN_DARK{0.11f, 0.47f, 0.22f, 1.0f};
constexpr Color ORANGE{0.95f, 0.52f, 0.16f, 1.0f};
constexpr Color ORANGE_DARK{0.72f, 0.33f, 0.07f, 1.0f};
constexpr Color GOLD{0.96f, 0.72f, 0.16f, 1.0f};
constexpr Color GOLD_DARK{0.72f, 0.50f, 0.07f, 1.0f};
constexpr Color SKY{0.22f, 0.62f, 0.93f, 1.0f};
constexpr Color SKY_DARK{0.12f, 0.42f, 0.70f, 1.0f};

std::shared_ptr<Texture> Blank(int width, int height) {
    return std::make_shared<Texture>(width, height, SpritePainter::CLEAR);
}

std::shared_ptr<Texture> Seat(core::TeamEnum team) {
    auto texture = Blank(96, 96);
    SpritePainter paint(*texture);
    paint.RoundedRect({1, 1}, {95, 95}, 30, TeamPalette::ToColor(TeamPalette::Dark(team)));
    // The steps inwards, 3 px and then 8 px, give a thin dark rim and a wider team band around the
    // cream. The outer and inner curves end at 31 and 32 px, within the 32 px border given in
    // Register.
    paint.RoundedRect({4, 4}, {92, 92}, 27, TeamPalette::ToColor(TeamPalette::Main(team)));
    paint.RoundedRect({12, 12}, {84, 84}, 20, TeamPalette::ToColor(TeamPalette::CREAM));
    return texture;
}

// Offsets are in the figure's own units, from 20 below the anchor to 19 above, multiplied by
// scale. At scale 1.4 and anchor y 34 it spans 6 to about 60.6, which just fits a 64 px glyph.
void Human(SpritePainter& paint, glm::vec2 at, float scale, const Color& color) {
    paint.Circle(at + scale * glm::vec2(0, 10), scale * 9, color);
    paint.RoundedRect(at + scale * glm::vec2(-15, -20), at + scale * glm::vec2(15, -1), scale * 8,
                      color);
}

// The antenna reaches 24.5 units above the anchor but the head only 14 below, so callers place the
// anchor under the middle of their canvas. The eye colour also paints the mouth.
void Bot(SpritePainter& paint, glm::vec2 at, float scale, const Color& color, const Color& eyes) {
    paint.Line(at + scale * glm::vec2(0, 14), at + scale * glm::vec2(0, 20), scale * 3, color);
    paint.Circle(at + scale * glm::vec2(0, 21), scale * 3.5f, color);
    paint.RoundedRect(at + scale * glm::vec2(-16, -14), at + scale * glm::vec2(16, 13), scale * 6,
                      color);
    paint.Circle(at + scale * glm::vec2(-7, 1), scale * 4, eyes);
    paint.Circle(at + scale * glm::vec2(7, 1), scale * 4, eyes);
    paint.RoundedRect(at + scale * glm::vec2(-8, -9), at + scale * glm::vec2(8, -6), scale * 1.5f,
                      eyes);
}

std::shared_ptr<Texture> Glyph(const std::string& name) {
    auto texture = Blank(64, 64);
    SpritePainter paint(*texture);
    if (name == "Plus") {
        paint.Line({32, 12}, {32, 52}, 10, SpritePainter::WHITE);
        paint.Line({12, 32}, {52, 32}, 10, SpritePainter::WHITE);
    } else if (name == "Human") {
        // Only "Plus" and "Human" are tested; any other name draws the robot.
        Human(paint, {32, 34}, 1.4f, SpritePainter::WHITE);
    } else {
        Bot(paint, {32, 30}, 1.3f, SpritePainter::WHITE, SpritePainter::CLEAR);
    }
    return texture;
}

std::shared_ptr<Texture> ReadyMark(const std::string& kind) {
    auto texture = Blank(96, 96);
    SpritePainter paint(*texture);
    paint.Circle({48, 48}, 47, SpritePainter::WHITE);
    paint.Circle({48, 48}, 42, GREEN_DARK);
    // Smaller and 2 px higher than the dark disc, so the dark edge is 5 px thick at the bottom and
    // 1 px at the top, like a raised button.
    paint.Circle({48, 50}, 39, GREEN);
    if (kind == "Human") {
        Human(paint, {48, 48}, 1.6f, SpritePainter::WHITE);
    } else if (kind == "Bot") {
        // Eyes and mouth take the disc's own green, so they look like openings in the white head.
        Bot(paint, {48, 46}, 1.5f, SpritePainter::WHITE, GREEN);
    } else {
        // Both strokes share the point (42, 34), which joins them into a tick. This is the
        // fallback for any other kind; "Tick" itself is not tested.
        paint.Line({28, 50}, {42, 34}, 10, SpritePainter::WHITE);
        paint.Line({42, 34}, {68, 62}, 10, SpritePainter::WHITE);
    }
    return texture;
}

std::shared_ptr<Texture> Pill(const Color& main, const Color& lip, float alpha) {
    auto texture = Blank(128, 64);
    SpritePainter paint(*texture);
    paint.RoundedRect({2, 2}, {126, 60}, 28, lip);
    paint.RoundedRect({2, 8}, {126, 62}, 27, main);
    paint.RoundedRect({10, 36}, {118, 58}, 11, {1, 1, 1, 0.22f});
    // Fades the finished picture rather than the colours passed in, since translucent layers would
    // show through one another. With 0.4 an opaque pixel ends at 0.4 and an empty one stays at 0.
    if (alpha < 1.0f) {
        for (int y = 0; y < texture->Height(); ++y) {
            for (int x = 0; x < texture->Width(); ++x) {
                Color c = texture->GetPixel(x, y);
                c.a *= alpha;
                texture->SetPixel(x, y, c);
            }
        }
    }
    return texture;
}

std::shared_ptr<Texture> Badge(const Color& main, const Color& lip) {
    auto texture = Blank(64, 64);
    SpritePainter paint(*texture);
    // The rim is 3 px wide all round, because the inner shape's radius shrinks by the same 3 px as
    // its inset.
    paint.RoundedRect({1, 1}, {63, 63}, 24, lip);
    paint.RoundedRect({4, 4}, {60, 60}, 21, main);
    return texture;
}

}  // namespace

void RoomArt::Register(engine::TextureLibrary& library) {
    for (const core::TeamEnum team : {core::TeamEnum::RED, core::TeamEnum::BLUE,
                                      core::TeamEnum::YELLOW, core::TeamEnum::GREEN}) {
        library.Add("Sprites/RoomSeat_" + ProceduralSprites::TeamName(team), Seat(team),
                    glm::vec4(32.0f));
    }
    for (const char* glyph : {"Plus", "Human", "Bot"}) {
        // These names share the "Sprites/Icon_" prefix with the icons of ProceduralSprites, so a
        // new glyph needs a name not used there.
        library.Add(std::string("Sprites/Icon_") + glyph, Glyph(glyph));
    }
    library.Add("Sprites/RoomReady", ReadyMark("Tick"));
    library.Add("Sprites/RoomReadyHuman", ReadyMark("Human"));
    library.Add("Sprites/RoomReadyBot", ReadyMark("Bot"));
    library.Add("Sprites/RoomBadgeHost", Badge(GOLD, GOLD_DARK), glm::vec4(24.0f));
    library.Add("Sprites/RoomBadgeGuest", Badge(SKY, SKY_DARK), glm::vec4(24.0f));
    // The pill's side curves end at 2 + 28 = 30 px, matching the border, so widening the button
    // stretches only its straight part.
    library.Add("Sprites/RoomBtnReady", Pill(GREEN, GREEN_DARK, 1.0f), glm::vec4(30.0f));
    library.Add("Sprites/RoomBtnUnready", Pill(ORANGE, ORANGE_DARK, 1.0f), glm::vec4(30.0f));
    library.Add("Sprites/RoomBtnDisabled", Pill(GREEN, GREEN_DARK, 0.4f), glm::vec4(30.0f));
}

}  // namespace gallop::content
