/*
 * Paints the game's flat sprites pixel by pixel and adds them to a texture library under
 * "Sprites/..." names. Register drives it all: it runs the helpers for each team, die value,
 * avatar and icon, then paints the panel, frame and button itself. Each helper starts from a fresh
 * canvas and layers shapes from back to front, so the order of the paint calls decides what stays
 * visible. Coordinates are pixels with y growing upwards, which is why shoulders have small y
 * values and hair large ones. Sprites meant to stretch are added with their nine-slice borders,
 * which must agree with the painted corner radii.
 */
#include "content/procedural_sprites.h"

#include <array>
#include <cctype>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "content/procedural_textures.h"
#include "content/sprite_painter.h"
#include "content/team_palette.h"
#include "engine/render/texture_library.h"

namespace gallop::content {
namespace {

using core::TeamEnum;
using engine::Color;
using engine::Texture;

// Makes every pixel whose centre passes the test transparent (cut-outs in a shape).
template <class Inside>
void Cut(Texture& texture, Inside inside) {
    for (int y = 0; y < texture.Height(); ++y) {
        for (int x = 0; x < texture.Width(); ++x) {
            // The test gets the pixel's centre, so pixel (0, 0) is judged at (0.5, 0.5). A hit
            // overwrites whatever was painted there before, so anything that must survive inside
            // the cut area has to be painted after the call.
            if (inside(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f))) {
                texture.SetPixel(x, y, SpritePainter::CLEAR);
            }
        }
    }
}

// The dark disc is 6 px larger in radius than the main one and shows as a rim around it. The head
// is fitted to stay within the inner disc, whose radius is 56.
std::shared_ptr<Texture> HorseHead(TeamEnum team) {
    auto texture = SpritePainter::Canvas(128, 128);
    SpritePainter paint(*texture);
    paint.Circle({64, 64}, 62, TeamPalette::ToColor(TeamPalette::Dark(team)));
    paint.Circle({64, 64}, 56, TeamPalette::ToColor(TeamPalette::Main(team)));
    // The piece's head outline (model units), scaled into the disc.
    const std::vector<glm::vec2> head = {
        {-0.10f, 0.35f},   {0.05f, 0.35f},  {0.06f, 0.43f},  {0.14f, 0.42f},   {0.205f, 0.44f},
        {0.215f, 0.49f},   {0.16f, 0.57f},  {0.07f, 0.635f}, {0.045f, 0.71f},  {0.015f, 0.66f},
        {-0.025f, 0.725f}, {-0.05f, 0.64f}, {-0.10f, 0.56f}, {-0.125f, 0.46f},
    };
    std::vector<glm::vec2> points;
    for (const glm::vec2 p : head) {
        // The outline spans x -0.125 to 0.215 and y 0.35 to 0.725, so subtracting about its middle
        // (0.045, 0.54) centres it on (64, 64). At 210 px per unit the ear tip (-0.025, 0.725)
        // lands near (49.3, 102.9). The farthest point is about 50 px from the centre, so a larger
        // scale soon runs into the rim.
        points.push_back({64.0f + (p.x - 0.045f) * 210.0f, 64.0f + (p.y - 0.54f) * 210.0f});
    }
    paint.Polygon(points, SpritePainter::WHITE);
    // The eye goes through the same shift and scale as the outline, landing near (70.3, 71.4).
    // Change these constants together with those in the loop, or the eye drifts off the head.
    paint.Circle({64.0f + (0.075f - 0.045f) * 210.0f, 64.0f + (0.575f - 0.54f) * 210.0f}, 4.0f,
                 SpritePainter::INK);
    return texture;
}

// The face is two rounded squares: the ivory one starts 5 px higher than the darker one, which
// leaves a shaded lip along the bottom. Pip positions come from ProceduralTextures, so the sprites
// and the 3D die share one layout.
std::shared_ptr<Texture> DiceFace(int value) {
    auto texture = SpritePainter::Canvas(128, 128);
    SpritePainter paint(*texture);
    paint.RoundedRect({4, 4}, {124, 124}, 22, {0.82f, 0.8f, 0.76f, 1});
    paint.RoundedRect({6, 9}, {122, 124}, 20, {0.99f, 0.97f, 0.92f, 1});
    const Color pip = value == 1 ? Color{0.85f, 0.14f, 0.16f, 1} : SpritePainter::INK;
    for (int k = 0; k < ProceduralTextures::PipCount(value); ++k) {
        float u = 0;
        float v = 0;
        ProceduralTextures::PipCentre(value, k, u, v);
        // Maps the unit face onto 112 px of the ivory area: u values 0.25, 0.5 and 0.75 become x
        // 36, 64 and 92, and the same v values become y 38, 66 and 94. The offset in y is 2 px
        // larger because the ivory square sits above the lip.
        paint.Circle({8.0f + u * 112.0f, 10.0f + v * 112.0f}, value == 1 ? 17.0f : 11.0f, pip);
    }
    return texture;
}

// Every choice follows from the index alone, so an index gives the same face each time. Even and
// odd indices differ in hair shape, and the upper four add an accessory.
std::shared_ptr<Texture> Avatar(int index) {
    // Warm backgrounds, varied skin tones and hair, and small differences in the face.
    static constexpr std::array<Color, 8> BACKGROUNDS = {{
        {0.99f, 0.62f, 0.55f, 1},
        {0.55f, 0.78f, 0.98f, 1},
        {0.99f, 0.84f, 0.40f, 1},
        {0.56f, 0.86f, 0.60f, 1},
        {0.78f, 0.66f, 0.98f, 1},
        {0.99f, 0.70f, 0.85f, 1},
        {0.50f, 0.88f, 0.86f, 1},
        {0.98f, 0.76f, 0.52f, 1},
    }};
    static constexpr std::array<Color, 4> SKINS = {{
        {1.0f, 0.86f, 0.72f, 1},
        {0.92f, 0.72f, 0.55f, 1},
        {0.74f, 0.52f, 0.36f, 1},
        {0.52f, 0.35f, 0.24f, 1},
    }};
    static constexpr std::array<Color, 4> HAIR = {{
        {0.30f, 0.20f, 0.14f, 1},
        {0.95f, 0.75f, 0.30f, 1},
        {0.12f, 0.10f, 0.12f, 1},
        {0.80f, 0.35f, 0.18f, 1},
    }};
    // Wraps any index into 0..7, negative ones included: -1 % 8 is -1 in C++, and adding 8 before
    // the second remainder gives 7. The table lookups below rely on this range.
    const int i = ((index % 8) + 8) % 8;
    auto texture = SpritePainter::Canvas(128, 128);
    SpritePainter paint(*texture);
    paint.Circle({64, 64}, 63, SpritePainter::WHITE);
    paint.Circle({64, 64}, 58, BACKGROUNDS[static_cast<std::size_t>(i)]);
    const Color skin = SKINS[static_cast<std::size_t>(i % 4)];
    // Steps through the hair table in the order 1, 0, 3, 2 and then repeats, so the hair entry
    // differs from the skin entry i % 4 each time. Avatars 0 and 4 share both skin and hair, and
    // differ by background and accessory. The shirt below is chosen for contrast: dark blue under
    // the two light hair colours, near white under the dark ones.
    const Color hair = HAIR[static_cast<std::size_t>((i * 3 + 1) % 4)];
    // Shoulders, then the head and the hair.
    paint.RoundedRect({26, 4}, {102, 38}, 18,
                      hair.r > 0.5f ? Color{0.25f, 0.3f, 0.5f, 1} : Color{0.96f, 0.96f, 0.98f, 1});
    paint.Circle({64, 64}, 30, skin);
    // Even avatars get a cap of hair: a hair disc, then a skin disc 18 px lower that covers its
    // lower part and leaves a crescent on top. Swapping the two calls would bury the forehead in
    // hair.
    if (i % 2 == 0) {
        paint.Circle({64, 80}, 27, hair);
        paint.Circle({64, 62}, 27, skin);
    } else {
        // Odd avatars get a fringe instead. The last two points, at y 86, pull the lower edge up
        // between the sides so the hair stays clear of the eyes at y 64.
        paint.Polygon({{36, 72}, {46, 98}, {64, 102}, {84, 98}, {92, 72}, {76, 86}, {52, 86}},
                      hair);
    }
    // Eyes, cheeks and a smile.
    paint.Circle({53, 64}, 4.0f, SpritePainter::INK);
    paint.Circle({75, 64}, 4.0f, SpritePainter::INK);
    paint.Circle({46, 54}, 5.0f, {1.0f, 0.55f, 0.55f, 0.45f});
    paint.Circle({82, 54}, 5.0f, {1.0f, 0.55f, 0.55f, 0.45f});
    for (int k = 0; k < 9; ++k) {
        // The mouth is a chain of short lines on a circle of radius 12 around (64, 56). The angles
        // lie between pi and 2 pi, where the sine is negative, so the arc hangs below the centre
        // and reads as a smile.
        const float a = glm::pi<float>() * (1.15f + 0.7f * static_cast<float>(k) / 8.0f);
        const float b = glm::pi<float>() * (1.15f + 0.7f * static_cast<float>(k + 1) / 8.0f);
        paint.Line({64 + 12 * std::cos(a), 56 + 12 * std::sin(a)},
                   {64 + 12 * std::cos(b), 56 + 12 * std::sin(b)}, 3.5f, SpritePainter::INK);
    }
    // Indices 4 and 6 get glasses, 5 and 7 a bow. Without this, avatars 0 and 4 would differ only
    // in the background, as would the other pairs four apart.
    if (i >= 4) {
        // Glasses or a bow, so the second four differ at a glance.
        if (i % 2 == 0) {
            paint.Ring({53, 64}, 7, 9, SpritePainter::INK);
            paint.Ring({75, 64}, 7, 9, SpritePainter::INK);
            paint.Line({62, 64}, {66, 64}, 2.5f, SpritePainter::INK);
        } else {
            paint.Polygon({{82, 92}, {98, 100}, {98, 84}}, {0.9f, 0.2f, 0.35f, 1});
            paint.Polygon({{82, 92}, {68, 100}, {68, 84}}, {0.9f, 0.2f, 0.35f, 1});
        }
    }
    return texture;
}

// The bots' avatar: a friendly round robot.
std::shared_ptr<Texture> BotAvatar() {
    auto texture = SpritePainter::Canvas(128, 128);
    SpritePainter paint(*texture);
    paint.Circle({64, 64}, 63, SpritePainter::WHITE);
    paint.Circle({64, 64}, 58, {0.62f, 0.72f, 0.82f, 1});
    paint.Line({64, 92}, {64, 106}, 4, {0.35f, 0.4f, 0.48f, 1});
    paint.Circle({64, 108}, 6, {0.98f, 0.45f, 0.35f, 1});
    // This darker box sits 4 px outside the light one painted next, which makes the head's
    // outline. It also covers the foot of the antenna, so the antenna must come first. The visor
    // and its two eyes follow on top of the light box.
    paint.RoundedRect({32, 28}, {96, 92}, 16, {0.35f, 0.4f, 0.48f, 1});
    paint.RoundedRect({36, 32}, {92, 88}, 13, {0.92f, 0.94f, 0.97f, 1});
    paint.RoundedRect({42, 50}, {86, 78}, 10, {0.2f, 0.24f, 0.32f, 1});
    paint.Circle({54, 64}, 6, {0.45f, 0.95f, 0.85f, 1});
    paint.Circle({74, 64}, 6, {0.45f, 0.95f, 0.85f, 1});
    paint.RoundedRect({52, 38}, {76, 44}, 3, {0.35f, 0.4f, 0.48f, 1});
    paint.RoundedRect({24, 50}, {32, 70}, 3, {0.35f, 0.4f, 0.48f, 1});
    paint.RoundedRect({96, 50}, {104, 70}, 3, {0.35f, 0.4f, 0.48f, 1});
    return texture;
}

// A guest: the head and shoulders of a person in white on a soft grey disc.
std::shared_ptr<Texture> GuestAvatar() {
    auto texture = SpritePainter::Canvas(128, 128);
    SpritePainter paint(*texture);
    paint.Circle({64, 64}, 63, SpritePainter::WHITE);
    paint.Circle({64, 64}, 58, {0.66f, 0.68f, 0.74f, 1});
    // Head and shoulders share one colour, so where they overlap they merge into a single
    // silhouette.
    paint.Circle({64, 74}, 22, {0.97f, 0.97f, 0.99f, 1});
    paint.RoundedRect({30, 10}, {98, 46}, 22, {0.97f, 0.97f, 0.99f, 1});
    // The shoulders reach past the disc: the rim goes over them.
    paint.Ring({64, 64}, 58, 63, SpritePainter::WHITE);
    return texture;
}

// The frame behind a player's name on a card: a team-coloured pill with a dark rim
// (nine-slice, 22 px borders).
std::shared_ptr<Texture> NameFrame(TeamEnum team) {
    auto texture = SpritePainter::Canvas(96, 56);
    SpritePainter paint(*texture);
    paint.RoundedRect({1, 1}, {95, 55}, 22, TeamPalette::ToColor(TeamPalette::Dark(team)));
    // Inset by 4 px with a radius 4 px smaller, which keeps the dark rim equally wide along the
    // sides and around the corners.
    paint.RoundedRect({5, 5}, {91, 51}, 18, TeamPalette::ToColor(TeamPalette::Main(team)));
    return texture;
}

// Picks the drawing by name. A name without a branch gives back the bare canvas with no error, so
// a new icon needs both a branch here and an entry in Register's list.
std::shared_ptr<Texture> PaintedIcon(const std::string& name) {
    auto texture = SpritePainter::Canvas(64, 64);
    SpritePainter paint(*texture);
    if (name == "Sound" || name == "SoundOff") {
        if (name == "Sound") {
            // Two sound waves: rings cut down to the arcs in front of the speaker.
            paint.Ring({30, 32}, 12, 16, SpritePainter::WHITE);
            paint.Ring({30, 32}, 21, 25, SpritePainter::WHITE);
            // Keeps a wedge that opens to the right from (30, 32): at x = 46 only pixels within
            // 14.4 px of y = 32 remain. It also clears everything left of x = 38.
            Cut(*texture, [](glm::vec2 p) {
                return p.x < 38.0f || std::abs(p.y - 32.0f) > 0.9f * (p.x - 30.0f);
            });
        }
        // The speaker lies between x 6 and 28, inside the area the cut above clears, so it has to
        // be painted after the waves are trimmed.
        paint.Polygon({{6, 24}, {16, 24}, {28, 12}, {28, 52}, {16, 40}, {6, 40}},
                      SpritePainter::WHITE);
        if (name == "SoundOff") {
            paint.Line({40, 22}, {56, 42}, 5, SpritePainter::WHITE);
            paint.Line({40, 42}, {56, 22}, 5, SpritePainter::WHITE);
        }
    } else if (name == "Camera") {
        paint.RoundedRect({6, 14}, {58, 48}, 7, SpritePainter::WHITE);
        paint.RoundedRect({22, 46}, {42, 54}, 3, SpritePainter::WHITE);
        // The hole has radius 11 and the lens added next has radius 7, leaving a 4 px transparent
        // ring. Painted before the cut, the lens would be erased with the rest.
        Cut(*texture, [](glm::vec2 p) { return glm::length(p - glm::vec2(32, 31)) < 11.0f; });
        paint.Circle({32, 31}, 7, SpritePainter::WHITE);
    } else if (name == "Chat") {
        paint.RoundedRect({6, 18}, {58, 56}, 12, SpritePainter::WHITE);
        paint.Polygon({{16, 22}, {28, 22}, {12, 8}}, SpritePainter::WHITE);
    } else if (name == "Pause") {
        paint.RoundedRect({16, 10}, {28, 54}, 4, SpritePainter::WHITE);
        paint.RoundedRect({36, 10}, {48, 54}, 4, SpritePainter::WHITE);
    } else if (name == "Back") {
        paint.Polygon({{8, 32}, {30, 54}, {30, 40}, {56, 40}, {56, 24}, {30, 24}, {30, 10}},
                      SpritePainter::WHITE);
    } else if (name == "Home") {
        paint.Polygon({{32, 58},
                       {4, 32},
                       {12, 32},
                       {12, 6},
                       {26, 6},
                       {26, 22},
                       {38, 22},
                       {38, 6},
                       {52, 6},
                       {52, 32},
                       {60, 32}},
                      SpritePainter::WHITE);
    }
    return texture;
}

}  // namespace

// Builds the team suffix used in sprite names. RoomArt uses it too, so changing the spelling
// renames sprites in both sets.
std::string ProceduralSprites::TeamName(TeamEnum team) {
    std::string name(core::ToString(team));
    // Starts at the second letter to leave the first as it is, so "RED" would become "Red". An
    // empty name passes through untouched.
    for (std::size_t i = 1; i < name.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, and a plain char may be
        // signed, hence the cast to unsigned char first.
        name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    }
    return name;
}

void ProceduralSprites::Register(engine::TextureLibrary& library) {
    for (const TeamEnum team : {TeamEnum::RED, TeamEnum::BLUE, TeamEnum::YELLOW, TeamEnum::GREEN}) {
        auto swatch = SpritePainter::Canvas(64, 64);
        SpritePainter(*swatch).RoundedRect({2, 2}, {62, 62}, 12,
                                           TeamPalette::ToColor(TeamPalette::Main(team)));
        library.Add("Sprites/TeamColor_" + TeamName(team), swatch);
        library.Add("Sprites/HorseHead_" + TeamName(team), HorseHead(team));
    }
    for (int value = 1; value <= 6; ++value) {
        library.Add("Sprites/DiceFace_" + std::to_string(value), DiceFace(value));
    }
    for (int i = 0; i < AVATAR_COUNT; ++i) {
        library.Add("Sprites/Avatar_" + std::to_string(i), Avatar(i));
    }
    library.Add("Sprites/Avatar_Bot", BotAvatar());
    library.Add("Sprites/Avatar_Guest", GuestAvatar());
    for (const TeamEnum team : {TeamEnum::RED, TeamEnum::BLUE, TeamEnum::YELLOW, TeamEnum::GREEN}) {
        library.Add("Sprites/HudNameFrame_" + TeamName(team), NameFrame(team), glm::vec4(22.0f));
    }
    auto panel = SpritePainter::Canvas(64, 64);
    SpritePainter(*panel).RoundedRect({1, 1}, {63, 63}, 22, SpritePainter::WHITE);
    // The corner curve ends at 1 + 22 = 23 px, just inside the 24 px border, so stretching the
    // middle leaves the corners round.
    library.Add("Sprites/Panel", panel, glm::vec4(24.0f));
    auto frame = SpritePainter::Canvas(64, 64);
    SpritePainter(*frame).RoundedRect({1, 1}, {63, 63}, 18, SpritePainter::WHITE);
    // Clamping to 18..46 and cutting within 10 px of the result removes a rounded square from 8 to
    // 56 with corner radius 10. A pixel at (32.5, 8.5) is 9.5 px from its clamped point and goes,
    // while (32.5, 7.5) is 10.5 px away and stays. This leaves a wall 7 px thick.
    Cut(*frame, [](glm::vec2 p) {
        const glm::vec2 inner = glm::clamp(p, glm::vec2(18.0f), glm::vec2(46.0f));
        return glm::length(p - inner) < 10.0f;
    });
    library.Add("Sprites/Frame", frame, glm::vec4(24.0f));
    auto button = SpritePainter::Canvas(128, 64);
    SpritePainter(*button).RoundedRect({2, 2}, {126, 60}, 28, {0.72f, 0.72f, 0.76f, 1});
    // Starts 6 px above the grey pill's bottom edge, so a grey strip remains below as the lip.
    SpritePainter(*button).RoundedRect({2, 8}, {126, 62}, 27, SpritePainter::WHITE);
    library.Add("Sprites/Button", button, glm::vec4(30.0f, 30.0f, 30.0f, 30.0f));
    for (const char* icon : {"Sound", "SoundOff", "Camera", "Chat", "Pause", "Back", "Home"}) {
        library.Add(std::string("Sprites/Icon_") + icon, PaintedIcon(icon));
    }
}

}  // namespace gallop::content
