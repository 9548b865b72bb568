/*
 * Draws the menus' glyphs and the four colour pictures of the rules in code and adds them to a
 * texture library by name. Each painter function makes its own transparent texture, draws on it
 * through a SpritePainter and hands it back; Register files the glyphs and then calls
 * RulesPictures for the rest. Coordinates are pixels from the lower left corner, with y growing
 * upwards. Later shapes cover earlier ones, so the order of the calls inside a painter is part of
 * the picture.
 */
#include "content/menu_icons.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include <glm/geometric.hpp>

#include "content/sprite_painter.h"
#include "content/team_palette.h"
#include "core/team_enum.h"
#include "engine/render/texture.h"
#include "engine/render/texture_library.h"

namespace gallop::content {
namespace {

// The glyphs below use absolute coordinates laid out for a 64 px square, so changing this value
// alone moves the canvas edge and does not scale the drawings.
constexpr int SIZE = 64;

std::shared_ptr<engine::Texture> Blank() {
    return std::make_shared<engine::Texture>(SIZE, SIZE, SpritePainter::CLEAR);
}

std::shared_ptr<engine::Texture> Pencil() {
    auto texture = Blank();
    SpritePainter paint(*texture);
    // A body at 45 degrees, a cut-off end cap and the point at the lower left.
    paint.Polygon({{18, 26}, {42, 50}, {50, 42}, {26, 18}}, SpritePainter::WHITE);
    // The cap starts 3 px further along both axes than the body ends, which leaves a gap of about
    // 4 px between them.
    paint.Polygon({{45, 53}, {49, 57}, {57, 49}, {53, 45}}, SpritePainter::WHITE);
    // The point's base lies on the body's end line, x + y = 44, and sticks out 2 px along each
    // axis on both sides, so the tip is wider than the body.
    paint.Polygon({{16, 28}, {28, 16}, {8, 8}}, SpritePainter::WHITE);
    return texture;
}

std::shared_ptr<engine::Texture> Cross() {
    auto texture = Blank();
    SpritePainter paint(*texture);
    paint.Line({14, 14}, {50, 50}, 9, SpritePainter::WHITE);
    paint.Line({14, 50}, {50, 14}, 9, SpritePainter::WHITE);
    return texture;
}

std::shared_ptr<engine::Texture> Tick() {
    auto texture = Blank();
    SpritePainter paint(*texture);
    paint.Line({12, 34}, {26, 18}, 10, SpritePainter::WHITE);
    // Both strokes share the point (26, 18), so the elbow has no gap.
    paint.Line({26, 18}, {52, 48}, 10, SpritePainter::WHITE);
    return texture;
}

// A play triangle pointing right.
std::shared_ptr<engine::Texture> Play() {
    auto texture = Blank();
    // The corners average to x = 94 / 3, about 31.3, and y = 32, so the triangle's weight sits in
    // the middle although its box runs from x 20 to 54.
    SpritePainter(*texture).Polygon({{20, 10}, {20, 54}, {54, 32}}, SpritePainter::WHITE);
    return texture;
}

// A globe: a ring, the equator, a meridian and two parallels.
std::shared_ptr<engine::Texture> Globe() {
    auto texture = Blank();
    SpritePainter paint(*texture);
    paint.Ring({32, 32}, 22, 28, SpritePainter::WHITE);
    paint.Line({6, 32}, {58, 32}, 5, SpritePainter::WHITE);
    paint.Line({32, 6}, {32, 58}, 5, SpritePainter::WHITE);
    // The parallels end about 24.4 px from the centre (20 across, 14 up or down), inside the
    // ring's band of 22 to 28, so they touch the rim without crossing it.
    paint.Line({12, 46}, {52, 46}, 4, SpritePainter::WHITE);
    paint.Line({12, 18}, {52, 18}, 4, SpritePainter::WHITE);
    return texture;
}

std::shared_ptr<engine::Texture> Star() {
    auto texture = Blank();
    std::vector<glm::vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Even points are tips at radius 28, odd ones notches at radius 12, each 36 degrees on
        // from the last. Starting at 90 degrees puts a tip at the top: i = 0 gives (32, 59), and i
        // = 5 gives the bottom notch at (32, 19).
        const float radius = i % 2 == 0 ? 28.0f : 12.0f;
        const float angle = std::numbers::pi_v<float> / 2.0f +
                            static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
        points.push_back({32.0f + radius * std::cos(angle), 31.0f + radius * std::sin(angle)});
    }
    SpritePainter(*texture).Polygon(points, SpritePainter::WHITE);
    return texture;
}

// Four rounded squares: more apps.
std::shared_ptr<engine::Texture> Grid() {
    auto texture = Blank();
    SpritePainter paint(*texture);
    for (const glm::vec2 corner :
         {glm::vec2{8, 8}, glm::vec2{36, 8}, glm::vec2{8, 36}, glm::vec2{36, 36}}) {
        // Margins, squares and gap fill the canvas exactly: 8 + 20 + 8 + 20 + 8 = 64.
        paint.RoundedRect(corner, corner + glm::vec2{20, 20}, 5, SpritePainter::WHITE);
    }
    return texture;
}

// An open book: the rules.
std::shared_ptr<engine::Texture> Book() {
    auto texture = Blank();
    SpritePainter paint(*texture);
    // The two pages mirror each other about x = 32. Their inner edges at 30 and 34 leave a 4 px
    // spine, and the outer edges stand 6 px higher.
    paint.Polygon({{6, 16}, {6, 52}, {30, 46}, {30, 10}}, SpritePainter::WHITE);
    paint.Polygon({{58, 16}, {58, 52}, {34, 46}, {34, 10}}, SpritePainter::WHITE);
    return texture;
}

// A head and shoulders: the profile.
std::shared_ptr<engine::Texture> Person() {
    auto texture = Blank();
    SpritePainter paint(*texture);
    // The head reaches down to y 29 and the shoulders rise to 30, so the two overlap and read as
    // one figure.
    paint.Circle({32, 42}, 13, SpritePainter::WHITE);
    paint.RoundedRect({10, 4}, {54, 30}, 12, SpritePainter::WHITE);
    return texture;
}

// An arc of round-ended strokes, angles in degrees counter-clockwise from +x.
void ArcDegrees(SpritePainter& paint, glm::vec2 centre, float radius, float fromDegrees,
                float toDegrees, float width, const engine::Color& color) {
    // The arc is drawn as 16 straight strokes; a sweep from 20 to 160 degrees gives 8.75 degrees
    // each. Every stroke starts where the one before it ended, and the round ends hide the bends.
    constexpr int STEPS = 16;
    const auto point = [&](int step) {
        const float degrees =
            fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(step) / STEPS;
        const float angle = degrees * std::numbers::pi_v<float> / 180.0f;
        return centre + radius * glm::vec2{std::cos(angle), std::sin(angle)};
    };
    for (int step = 0; step < STEPS; ++step) {
        paint.Line(point(step), point(step + 1), width, color);
    }
}

// Two arrows chasing round a circle: continue the saved game.
std::shared_ptr<engine::Texture> Resume() {
    auto texture = Blank();
    SpritePainter paint(*texture);
    ArcDegrees(paint, {32, 32}, 20, 20, 160, 7, SpritePainter::WHITE);
    ArcDegrees(paint, {32, 32}, 20, 200, 340, 7, SpritePainter::WHITE);
    // Each head sits in one of the 40 degree gaps between the arcs, the left one pointing down and
    // the right one up, so both run counter-clockwise. The second is the first turned half a
    // circle about (32, 32), so move them together.
    paint.Polygon({{2, 34}, {22, 34}, {12, 22}}, SpritePainter::WHITE);
    paint.Polygon({{62, 30}, {42, 30}, {52, 42}}, SpritePainter::WHITE);
    return texture;
}

// A plus: a new game.
std::shared_ptr<engine::Texture> Plus() {
    auto texture = Blank();
    SpritePainter paint(*texture);
    paint.Line({32, 12}, {32, 52}, 11, SpritePainter::WHITE);
    paint.Line({12, 32}, {52, 32}, 11, SpritePainter::WHITE);
    return texture;
}

// Twelve strokes round a circle, fading along it: the spinner.
std::shared_ptr<engine::Texture> Spinner() {
    auto texture = Blank();
    SpritePainter paint(*texture);
    constexpr int STROKES = 12;
    for (int i = 0; i < STROKES; ++i) {
        // Subtracting the step runs the strokes clockwise from the top: i = 0 points up and i = 3
        // points right. Alpha falls from 1 to about 0.36 at i = 11.
        const float angle = std::numbers::pi_v<float> / 2.0f -
                            static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / STROKES;
        const glm::vec2 direction{std::cos(angle), std::sin(angle)};
        const float alpha = 1.0f - 0.7f * static_cast<float>(i) / STROKES;
        paint.Line(glm::vec2{32, 32} + direction * 16.0f, glm::vec2{32, 32} + direction * 27.0f, 6,
                   {1, 1, 1, alpha});
    }
    return texture;
}

// A signal fan struck through: no connection.
std::shared_ptr<engine::Texture> NetworkError() {
    auto texture = Blank();
    SpritePainter paint(*texture);
    paint.Circle({32, 12}, 6, SpritePainter::WHITE);
    ArcDegrees(paint, {32, 12}, 19, 35, 145, 6, SpritePainter::WHITE);
    ArcDegrees(paint, {32, 12}, 33, 40, 140, 6, SpritePainter::WHITE);
    // Drawn last so that the red stroke lies over the fan.
    paint.Line({10, 58}, {54, 6}, 7, {1.0f, 0.45f, 0.4f, 1.0f});
    return texture;
}

// A screen on its stand sending out waves: this computer, serving others.
std::shared_ptr<engine::Texture> Host() {
    auto texture = Blank();
    SpritePainter paint(*texture);
    paint.Line({8, 48}, {56, 48}, 5, SpritePainter::WHITE);
    paint.Line({8, 16}, {56, 16}, 5, SpritePainter::WHITE);
    paint.Line({8, 16}, {8, 48}, 5, SpritePainter::WHITE);
    paint.Line({56, 16}, {56, 48}, 5, SpritePainter::WHITE);
    paint.Line({32, 16}, {32, 8}, 5, SpritePainter::WHITE);
    paint.Line({20, 6}, {44, 6}, 5, SpritePainter::WHITE);
    paint.Circle({32, 23}, 3, SpritePainter::WHITE);
    // Both waves share the dot's centre. The larger one tops out at y 41, below the screen's upper
    // edge, whose stroke starts at 45.5.
    ArcDegrees(paint, {32, 23}, 9, 45, 135, 4, SpritePainter::WHITE);
    ArcDegrees(paint, {32, 23}, 16, 50, 130, 4, SpritePainter::WHITE);
    return texture;
}

// A gear: a ring with eight teeth.
std::shared_ptr<engine::Texture> Gear() {
    auto texture = Blank();
    SpritePainter paint(*texture);
    constexpr glm::vec2 CENTRE{32, 32};
    for (int tooth = 0; tooth < 8; ++tooth) {
        const float angle = static_cast<float>(tooth) * std::numbers::pi_v<float> / 4.0f;
        const glm::vec2 along{std::cos(angle), std::sin(angle)};
        // A tooth starts at radius 16, inside the ring's outer radius of 20, so it joins the ring
        // without a seam. Its inner end stays clear of the hole of radius 8.
        paint.Line(CENTRE + 16.0f * along, CENTRE + 27.0f * along, 9, SpritePainter::WHITE);
    }
    paint.Ring(CENTRE, 8, 20, SpritePainter::WHITE);
    return texture;
}

}  // namespace

// The names are plain strings that the menu scene repeats when it looks sprites up, so the
// compiler won't notice a rename made on one side only.
void MenuIcons::Register(engine::TextureLibrary& library) {
    library.Add("Sprites/Icon_Edit", Pencil());
    library.Add("Sprites/Icon_Close", Cross());
    library.Add("Sprites/Icon_Check", Tick());
    library.Add("Sprites/Icon_Play", Play());
    library.Add("Sprites/Icon_Online", Globe());
    library.Add("Sprites/Icon_Star", Star());
    library.Add("Sprites/Icon_MoreGames", Grid());
    library.Add("Sprites/Icon_Rules", Book());
    library.Add("Sprites/Icon_Profile", Person());
    library.Add("Sprites/Icon_Continue", Resume());
    library.Add("Sprites/Icon_NewGame", Plus());
    library.Add("Sprites/Icon_Loading", Spinner());
    library.Add("Sprites/Icon_NetworkError", NetworkError());
    library.Add("Sprites/Icon_Host", Host());
    library.Add("Sprites/Icon_Settings", Gear());
    RulesPictures(library);
}

}  // namespace gallop::content

namespace gallop::content {
namespace {

// As with the glyphs, the pictures' coordinates are fixed, here for a 160 px square.
constexpr int PICTURE = 160;

engine::Color Of(const glm::vec4& c) {
    return {c.r, c.g, c.b, c.a};
}

// A piece seen from above: a dark rim, the team's colour and a light spot.
void Piece(SpritePainter& paint, glm::vec2 centre, core::TeamEnum team, float radius = 17.0f) {
    // The rim is 3 px whatever the radius, while the light spot scales with it but keeps a fixed
    // offset to the upper left. With that offset of about 5.7 px, the spot stays inside the piece
    // only for radii above roughly 8.
    paint.Circle(centre, radius, Of(TeamPalette::Dark(team)));
    paint.Circle(centre, radius - 3.0f, Of(TeamPalette::Main(team)));
    paint.Circle(centre + glm::vec2{-4.0f, 4.0f}, radius * 0.3f, Of(TeamPalette::Light(team)));
}

// `min` is the lower left corner and `size` includes the 3 px wooden edge, so a square of 36 has a
// face of 30.
void Square(SpritePainter& paint, glm::vec2 min, float size,
            const glm::vec4& fill = TeamPalette::CREAM) {
    paint.RoundedRect(min, min + glm::vec2{size, size}, 6.0f, Of(TeamPalette::WOOD));
    paint.RoundedRect(min + glm::vec2{3, 3}, min + glm::vec2{size - 3, size - 3}, 4.0f, Of(fill));
}

void Die(SpritePainter& paint, glm::vec2 min, float size, int value) {
    paint.RoundedRect(min, min + glm::vec2{size, size}, 9.0f, Of(TeamPalette::INK));
    paint.RoundedRect(min + glm::vec2{3, 3}, min + glm::vec2{size - 3, size - 3}, 7.0f,
                      Of(TeamPalette::WHITE));
    const float a = size * 0.27f;
    const float b = size * 0.5f;
    const float c = size * 0.73f;
    std::vector<glm::vec2> pips;
    // Six gets two columns of three pips; any other value gets a single pip in the middle. The
    // pictures here use only 6 and 1. Pip places and radius scale with the size: at 52 the columns
    // stand at about 14 and 38.
    if (value == 6) {
        pips = {{a, a}, {a, b}, {a, c}, {c, a}, {c, b}, {c, c}};
    } else {
        pips = {{b, b}};
    }
    for (const glm::vec2 pip : pips) {
        paint.Circle(min + pip, size * 0.08f, Of(TeamPalette::INK));
    }
}

// An arrow from `from` to `to` with a triangular head.
void Arrow(SpritePainter& paint, glm::vec2 from, glm::vec2 to, const engine::Color& color) {
    // The ends must differ, since a zero vector can't be normalised, and should lie more than 14
    // px apart, the head's length. From (40, 56) to (86, 56), the shaft stops at (72, 56) and the
    // head's back corners are (72, 66) and (72, 46).
    const glm::vec2 along = glm::normalize(to - from);
    const glm::vec2 across{-along.y, along.x};
    const glm::vec2 base = to - along * 14.0f;
    paint.Line(from, base, 6.0f, color);
    paint.Polygon({to, base + across * 10.0f, base - across * 10.0f}, color);
}

std::shared_ptr<engine::Texture> Picture() {
    return std::make_shared<engine::Texture>(PICTURE, PICTURE, SpritePainter::CLEAR);
}

std::shared_ptr<engine::Texture> LeaveYard() {
    auto texture = Picture();
    SpritePainter paint(*texture);
    Die(paint, {10, 92}, 52, 6);
    Die(paint, {70, 100}, 52, 6);
    // The red yard with its four cells, one piece stepping out onto the start square.
    paint.RoundedRect({8, 8}, {80, 80}, 12, Of(TeamPalette::Main(core::TeamEnum::RED)));
    paint.RoundedRect({14, 14}, {74, 74}, 9, Of(TeamPalette::CREAM));
    Piece(paint, {30, 58}, core::TeamEnum::RED, 12);
    Piece(paint, {58, 58}, core::TeamEnum::RED, 12);
    Piece(paint, {30, 30}, core::TeamEnum::RED, 12);
    Square(paint, {108, 24}, 44, TeamPalette::Light(core::TeamEnum::RED));
    // The centre of the start square: 108 + 22 and 24 + 22. The yard's lower right cell at (58,
    // 30) is left empty for this piece, and the arrow leads from there.
    Piece(paint, {130, 46}, core::TeamEnum::RED, 15);
    Arrow(paint, {66, 32}, {104, 44}, Of(TeamPalette::WOOD));
    return texture;
}

std::shared_ptr<engine::Texture> Move() {
    auto texture = Picture();
    SpritePainter paint(*texture);
    for (int i = 0; i < 4; ++i) {
        // A step of 38 leaves 2 px between the squares and puts their centres at x 24, 62, 100 and
        // 138.
        Square(paint, {6.0f + 38.0f * static_cast<float>(i), 30}, 36);
    }
    Piece(paint, {24, 48}, core::TeamEnum::BLUE, 14);
    // Three hops to the last square, where the piece's shadow waits.
    for (int i = 0; i < 3; ++i) {
        // Hops use the squares' step of 38, each beginning and ending 4 px inside two neighbouring
        // centres: the first goes from x 28 over 43 to 58, the next starts at 66.
        const float x = 24.0f + 38.0f * static_cast<float>(i);
        const glm::vec2 from{x + 4.0f, 72.0f};
        const glm::vec2 top{x + 19.0f, 100.0f};
        const glm::vec2 to{x + 34.0f, 72.0f};
        paint.Line(from, top, 5.0f, Of(TeamPalette::WOOD));
        paint.Line(top, to, 5.0f, Of(TeamPalette::WOOD));
    }
    paint.Ring({138, 48}, 11, 15, Of(TeamPalette::Main(core::TeamEnum::BLUE)));
    Die(paint, {46, 112}, 40, 1);
    Die(paint, {92, 112}, 40, 1);
    return texture;
}

std::shared_ptr<engine::Texture> Kick() {
    auto texture = Picture();
    SpritePainter paint(*texture);
    Square(paint, {14, 20}, 52);
    Square(paint, {90, 20}, 52);
    Piece(paint, {116, 46}, core::TeamEnum::GREEN, 18);
    // The kicked piece flies up and away towards its yard.
    Piece(paint, {46, 124}, core::TeamEnum::YELLOW, 15);
    Arrow(paint, {96, 84}, {66, 118}, Of(TeamPalette::Main(core::TeamEnum::RED)));
    Arrow(paint, {40, 56}, {86, 56}, Of(TeamPalette::WOOD));
    // Marks the square the green piece came from. It is painted after the arrow, so it covers the
    // shaft where they cross.
    paint.Ring({40, 46}, 12, 16, Of(TeamPalette::Main(core::TeamEnum::GREEN)));
    return texture;
}

std::shared_ptr<engine::Texture> Finish() {
    auto texture = Picture();
    SpritePainter paint(*texture);
    // The six ladder cells bottom to top, the top four taken.
    for (int i = 0; i < 6; ++i) {
        // Cells of 24 px every 25 px: they start at y 6 and the sixth ends at 155, just inside the
        // picture.
        const float y = 6.0f + 25.0f * static_cast<float>(i);
        Square(paint, {58, y}, 24, TeamPalette::Light(core::TeamEnum::YELLOW));
        if (i >= 2) {
            Piece(paint, {70, y + 12.0f}, core::TeamEnum::YELLOW, 10);
        }
    }
    // A star either side: the win.
    for (const glm::vec2 centre : {glm::vec2{26, 118}, glm::vec2{134, 118}}) {
        std::vector<glm::vec2> points;
        for (int i = 0; i < 10; ++i) {
            // The same ten-point construction as Star, with radii 18 and 8 about each centre.
            const float radius = i % 2 == 0 ? 18.0f : 8.0f;
            const float angle = std::numbers::pi_v<float> / 2.0f +
                                static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
            points.push_back(centre + radius * glm::vec2{std::cos(angle), std::sin(angle)});
        }
        paint.Polygon(points, {1.0f, 0.8f, 0.2f, 1.0f});
    }
    return texture;
}

}  // namespace

void MenuIcons::RulesPictures(engine::TextureLibrary& library) {
    library.Add("Sprites/Rules_LeaveYard", LeaveYard());
    library.Add("Sprites/Rules_Move", Move());
    library.Add("Sprites/Rules_Kick", Kick());
    library.Add("Sprites/Rules_Finish", Finish());
}

}  // namespace gallop::content
