/*
 * Paints the game screen's sprites in code and stores them in a TextureLibrary under fixed names.
 * Register is the entry point: it draws the stretchable bodies itself and gets the arrow, the kick
 * marker and the emojis from the helpers above it. Each helper makes a canvas, paints it from back
 * to front, as later shapes cover earlier ones, and returns the texture. Coordinates are pixels
 * with y growing upwards, so a smaller y is lower in the picture.
 */
#include "content/hud_sprites.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <memory>
#include <vector>

#include "content/sprite_painter.h"
#include "engine/render/texture.h"
#include "engine/render/texture_library.h"

namespace gallop::content {
namespace {

using engine::Color;
using engine::Texture;

constexpr Color FACE{1.0f, 0.82f, 0.26f, 1};
constexpr Color FACE_RIM{0.86f, 0.55f, 0.12f, 1};
// Also the tongue of the laughing face, not just the eyes of the one in love.
constexpr Color HEART{0.92f, 0.2f, 0.32f, 1};

// An arc of a circle as short thick segments, angles in turns of pi.
void Arc(SpritePainter& paint, glm::vec2 centre, float radius, float from, float to, float width,
         const Color& color) {
    // Ten chords stand in for the curve: a smile from 1.15 to 1.85 gets 12.6 degrees per chord.
    // Neighbours share an end point, so the stroke has no gaps.
    constexpr int STEPS = 10;
    for (int k = 0; k < STEPS; ++k) {
        const float a = glm::pi<float>() * (from + (to - from) * static_cast<float>(k) / STEPS);
        const float b = glm::pi<float>() * (from + (to - from) * static_cast<float>(k + 1) / STEPS);
        paint.Line(centre + radius * glm::vec2(std::cos(a), std::sin(a)),
                   centre + radius * glm::vec2(std::cos(b), std::sin(b)), width, color);
    }
}

// Two circles make the lobes and a triangle the point. At size 10 the circles sit 5 to each side
// with radius 5.5, so they overlap in the middle, and the triangle runs from 1.2 above the centre
// to 11 below it.
void Heart(SpritePainter& paint, glm::vec2 centre, float size, const Color& color) {
    paint.Circle(centre + glm::vec2(-size * 0.5f, size * 0.3f), size * 0.55f, color);
    paint.Circle(centre + glm::vec2(size * 0.5f, size * 0.3f), size * 0.55f, color);
    paint.Polygon(
        {centre + glm::vec2(-size * 1.02f, size * 0.12f),
         centre + glm::vec2(size * 1.02f, size * 0.12f), centre + glm::vec2(0.0f, -size * 1.1f)},
        color);
}

std::shared_ptr<Texture> Emoji(int index) {
    auto texture = SpritePainter::Canvas(128, 128);
    SpritePainter paint(*texture);
    // Must stay in step with case 3 below, which draws the features for this red face.
    const bool angry = index == 3;
    paint.Circle({64, 64}, 60, angry ? Color{0.78f, 0.2f, 0.14f, 1} : FACE_RIM);
    // Smaller by 5 and raised by 2, so the rim is 7 px thick at the bottom and 3 px at the top,
    // like shading from below.
    paint.Circle({64, 66}, 55, angry ? Color{0.98f, 0.45f, 0.3f, 1} : FACE);
    const glm::vec2 leftEye{46, 76};
    const glm::vec2 rightEye{82, 76};
    switch (index) {
        case 0:  // happy
            paint.Circle(leftEye, 7, SpritePainter::INK);
            paint.Circle(rightEye, 7, SpritePainter::INK);
            // Angles between 1 and 2 lie below the centre and give a smile, here with its lowest
            // point at y 60 - 24 = 36. Angles between 0 and 1 lie above it: closed eyes, or the
            // frowns of the sad and angry faces.
            Arc(paint, {64, 60}, 24, 1.15f, 1.85f, 6, SpritePainter::INK);
            break;
        case 1:  // laughing: closed eyes, open mouth
            Arc(paint, leftEye, 9, 0.15f, 0.85f, 5, SpritePainter::INK);
            Arc(paint, rightEye, 9, 0.15f, 0.85f, 5, SpritePainter::INK);
            paint.Polygon({{34, 56}, {94, 56}, {84, 36}, {64, 28}, {44, 36}}, SpritePainter::INK);
            paint.Polygon({{48, 38}, {80, 38}, {72, 31}, {64, 29}, {56, 31}}, HEART);
            break;
        case 2:  // sad, with a tear
            paint.Circle(leftEye, 6, SpritePainter::INK);
            paint.Circle(rightEye, 6, SpritePainter::INK);
            Arc(paint, {64, 30}, 20, 0.2f, 0.8f, 6, SpritePainter::INK);
            paint.Circle({86, 58}, 7, {0.4f, 0.7f, 1.0f, 1});
            paint.Polygon({{80, 60}, {92, 60}, {86, 72}}, {0.4f, 0.7f, 1.0f, 1});
            break;
        case 3:  // angry
            paint.Circle(leftEye, 6, SpritePainter::INK);
            paint.Circle(rightEye, 6, SpritePainter::INK);
            paint.Line({32, 92}, {56, 82}, 6, SpritePainter::INK);
            paint.Line({96, 92}, {72, 82}, 6, SpritePainter::INK);
            Arc(paint, {64, 30}, 20, 0.25f, 0.75f, 6, SpritePainter::INK);
            break;
        case 4:  // surprised
            paint.Circle(leftEye, 8, SpritePainter::WHITE);
            paint.Circle(rightEye, 8, SpritePainter::WHITE);
            paint.Circle(leftEye, 5, SpritePainter::INK);
            paint.Circle(rightEye, 5, SpritePainter::INK);
            paint.Circle({64, 40}, 12, SpritePainter::INK);
            break;
        case 5:  // cool: sunglasses
            paint.RoundedRect({28, 66}, {60, 88}, 8, SpritePainter::INK);
            paint.RoundedRect({68, 66}, {100, 88}, 8, SpritePainter::INK);
            paint.Line({58, 82}, {70, 82}, 4, SpritePainter::INK);
            Arc(paint, {64, 58}, 20, 1.2f, 1.8f, 6, SpritePainter::INK);
            break;
        case 6:  // in love
            Heart(paint, leftEye, 10, HEART);
            Heart(paint, rightEye, 10, HEART);
            Arc(paint, {64, 58}, 22, 1.15f, 1.85f, 6, SpritePainter::INK);
            break;
        default:  // winking
            Arc(paint, leftEye, 9, 0.15f, 0.85f, 5, SpritePainter::INK);
            paint.Circle(rightEye, 7, SpritePainter::INK);
            Arc(paint, {64, 60}, 24, 1.15f, 1.85f, 6, SpritePainter::INK);
            paint.Circle({92, 52}, 6, {1.0f, 0.55f, 0.5f, 0.6f});
            break;
    }
    return texture;
}

std::shared_ptr<Texture> Arrow() {
    auto texture = SpritePainter::Canvas(96, 120);
    SpritePainter paint(*texture);
    // Outlines the arrow, with grow pushing the edges out and drop moving the whole shape down.
    // The tip is at y 2 for grow 4 and at y 9 for grow -3, and the white left between the two is
    // the rim. The shoulders stay at y 52 whatever the grow, so there is no rim along them.
    const auto shape = [](float grow, float drop) {
        return std::vector<glm::vec2>{{48, 6 - grow - drop},
                                      {90 + grow, 52 - drop},
                                      {64 + grow * 0.5f, 52 - drop},
                                      {64 + grow * 0.5f, 114 + grow - drop},
                                      {32 - grow * 0.5f, 114 + grow - drop},
                                      {32 - grow * 0.5f, 52 - drop},
                                      {6 - grow, 52 - drop}};
    };
    paint.Polygon(shape(4, 4), {0.1f, 0.08f, 0.12f, 0.3f});
    paint.Polygon(shape(4, 0), SpritePainter::WHITE);
    paint.Polygon(shape(-3, 0), {0.98f, 0.62f, 0.1f, 1});
    paint.Polygon({{48, 20}, {74, 48}, {22, 48}}, {1.0f, 0.8f, 0.3f, 1});
    return texture;
}

std::shared_ptr<Texture> KickMarker() {
    auto texture = SpritePainter::Canvas(96, 96);
    SpritePainter paint(*texture);
    // The shadow is 2 px larger than the white disc and centred 2 px lower, so it shows mainly
    // underneath.
    paint.Circle({48, 46}, 46, {0.1f, 0.08f, 0.12f, 0.3f});
    paint.Circle({48, 48}, 44, SpritePainter::WHITE);
    paint.Circle({48, 48}, 38, {0.86f, 0.13f, 0.15f, 1});
    paint.Ring({48, 48}, 24, 29, SpritePainter::WHITE);
    paint.Line({34, 34}, {62, 62}, 9, SpritePainter::WHITE);
    paint.Line({34, 62}, {62, 34}, 9, SpritePainter::WHITE);
    return texture;
}

}  // namespace

// Register stores the emojis under this name, so lookups should build theirs here too.
std::string HudSprites::EmojiName(int index) {
    return "Sprites/Emoji_" + std::to_string(index);
}

void HudSprites::Register(engine::TextureLibrary& library) {
    auto card = SpritePainter::Canvas(80, 80);
    SpritePainter(*card).RoundedRect({1, 1}, {79, 79}, 26, SpritePainter::WHITE);
    library.Add("Sprites/HudCard", card, glm::vec4(28.0f));
    // A halo: stacked translucent rounded rectangles fading outwards.
    auto glow = SpritePainter::Canvas(112, 112);
    {
        SpritePainter paint(*glow);
        // Each layer is 3 px further in than the last. The outermost 3 px get one layer and the
        // area more than 21 px in gets eight, which makes the fade.
        for (int k = 0; k < 8; ++k) {
            const auto inset = static_cast<float>(k) * 3.0f;
            paint.RoundedRect({inset, inset}, {112 - inset, 112 - inset}, 40 - inset * 0.5f,
                              {1, 1, 1, 0.14f});
        }
    }
    library.Add("Sprites/HudGlow", glow, glm::vec4(40.0f));
    auto ring = SpritePainter::Canvas(80, 80);
    SpritePainter(*ring).RoundedRect({1, 1}, {79, 79}, 30, SpritePainter::WHITE);
    // The inside is cut out: a rounded hole 6 px in from the edge.
    for (int y = 8; y < 72; ++y) {
        for (int x = 8; x < 72; ++x) {
            const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // The nearest point of the square from 31 to 49; pixels within 23 of it are cleared,
            // so the hole spans 8 to 72. The outer corners also turn about 31, with radius 30,
            // which keeps the band equally wide round the bends.
            const glm::vec2 inner = glm::clamp(p, glm::vec2(31.0f), glm::vec2(49.0f));
            if (glm::length(p - inner) < 23.0f) {
                ring->SetPixel(x, y, SpritePainter::CLEAR);
            }
        }
    }
    library.Add("Sprites/HudRing", ring, glm::vec4(32.0f));
    library.Add("Sprites/ArrowDown", Arrow());
    library.Add("Sprites/KickMarker", KickMarker());
    auto bubble = SpritePainter::Canvas(80, 80);
    {
        SpritePainter paint(*bubble);
        // The shadow lies 2 px right of the white body and 4 px below it.
        paint.RoundedRect({2, 0}, {80, 76}, 28, {0.1f, 0.08f, 0.12f, 0.25f});
        paint.RoundedRect({0, 4}, {78, 80}, 28, SpritePainter::WHITE);
    }
    library.Add("Sprites/Bubble", bubble, glm::vec4(30.0f));
    for (int i = 0; i < EMOJI_COUNT; ++i) {
        library.Add(EmojiName(i), Emoji(i));
    }
}

}  // namespace gallop::content
