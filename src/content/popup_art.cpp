/*
 * Paints the popup sprites pixel by pixel in code and adds them to a texture library under fixed
 * names. Shapes are laid over one another in paint order, on canvases whose y grows upward.
 * Nine-slice borders are chosen to contain the rounded corners, so stretching a sprite leaves them
 * unchanged; a change to a radius has to be checked against its border. Ensure is the guarded way
 * in, and Register paints everything each time it runs.
 */
#include "content/popup_art.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>
#include <memory>
#include <string>

#include "content/sprite_painter.h"
#include "engine/render/texture_library.h"

namespace gallop::content {
namespace {

using engine::Color;
using engine::Texture;

// Dark rim, body, and a lighter upper half: the glossy look of the turn banners.
std::shared_ptr<Texture> Ribbon(const Color& dark, const Color& body, const Color& light) {
    auto texture = SpritePainter::Canvas(128, 96);
    SpritePainter paint(*texture);
    // Each layer covers the one before, so the order matters. The rim's corners end 35 pixels in,
    // inside the 40-pixel border used on registration.
    paint.RoundedRect({1, 1}, {127, 95}, 34, dark);
    paint.RoundedRect({5, 7}, {123, 91}, 30, body);
    paint.RoundedRect({9, 48}, {119, 87}, 24, light);
    return texture;
}

// A four-pointed star: even steps lie at the full radius, odd ones at 35 % of it, 45 degrees
// apart. Sine for x and cosine for y put the first tip straight up; with centre (22, 70) and
// radius 11 it is at (22, 81), and the next notch is 3.85 from the centre.
void Star(SpritePainter& paint, glm::vec2 centre, float radius, const Color& color) {
    std::vector<glm::vec2> points;
    for (int k = 0; k < 8; ++k) {
        const float angle = glm::pi<float>() * static_cast<float>(k) / 4.0f;
        const float r = k % 2 == 0 ? radius : radius * 0.35f;
        points.push_back(centre + r * glm::vec2(std::sin(angle), std::cos(angle)));
    }
    paint.Polygon(points, color);
}

// A name that matches no branch returns the canvas with nothing painted on it, so a new icon needs
// a branch here as well as an entry in Register's list.
std::shared_ptr<Texture> PopupIcon(const std::string& name) {
    auto texture = SpritePainter::Canvas(64, 64);
    SpritePainter paint(*texture);
    if (name == "Play") {
        paint.Polygon({{18, 8}, {56, 32}, {18, 56}}, SpritePainter::WHITE);
    } else if (name == "Restart") {
        // Three quarters of a ring with an arrow head at its open end.
        for (int k = 0; k < 24; ++k) {
            // 24 strokes of 11.5 degrees sweep 276 degrees, from 60 to 336. Each stroke ends where
            // the next begins, which keeps the arc unbroken.
            const float a = glm::radians(60.0f + 11.5f * static_cast<float>(k));
            const float b = glm::radians(60.0f + 11.5f * static_cast<float>(k + 1));
            paint.Line({32 + 20 * std::cos(a), 32 + 20 * std::sin(a)},
                       {32 + 20 * std::cos(b), 32 + 20 * std::sin(b)}, 7, SpritePainter::WHITE);
        }
        // Covers the arc's start at 60 degrees, which is about (42, 49).
        paint.Polygon({{40, 62}, {56, 46}, {34, 40}}, SpritePainter::WHITE);
    } else if (name == "Tap") {
        paint.Ring({32, 32}, 22, 27, {1, 1, 1, 0.55f});
        paint.Ring({32, 32}, 13, 17, {1, 1, 1, 0.8f});
        paint.Circle({32, 32}, 8, SpritePainter::WHITE);
    } else if (name == "Arrow") {
        paint.Polygon({{4, 24}, {36, 24}, {36, 10}, {60, 32}, {36, 54}, {36, 40}, {4, 40}},
                      SpritePainter::WHITE);
    } else if (name == "Crown") {
        paint.Polygon({{6, 14}, {58, 14}, {62, 50}, {46, 32}, {32, 56}, {18, 32}, {2, 50}},
                      SpritePainter::WHITE);
        paint.RoundedRect({6, 4}, {58, 12}, 3, SpritePainter::WHITE);
    }
    return texture;
}

}  // namespace

void PopupArt::Register(engine::TextureLibrary& library) {
    library.Add(
        "Sprites/TitleRibbon",
        Ribbon({0.10f, 0.33f, 0.60f, 1}, {0.18f, 0.52f, 0.86f, 1}, {0.40f, 0.69f, 0.96f, 1}),
        glm::vec4(40.0f));
    auto win = Ribbon({0.62f, 0.40f, 0.05f, 1}, {0.95f, 0.68f, 0.10f, 1}, {1.0f, 0.84f, 0.36f, 1});
    SpritePainter sparkle(*win);
    // Both stars lie wholly within 40-pixel corners, the upper left and the lower right, so they
    // keep their shape when the bar is stretched.
    Star(sparkle, {22, 70}, 11, SpritePainter::WHITE);
    Star(sparkle, {106, 30}, 8, {1, 1, 1, 0.9f});
    library.Add("Sprites/TitleRibbonWin", win, glm::vec4(40.0f));

    auto button = SpritePainter::Canvas(128, 64);
    SpritePainter paint(*button);
    // The second layer starts 6 pixels higher than the first, and that uncovered strip is the lip.
    // The greys are neutral so that the button's tint alone decides the hue.
    paint.RoundedRect({2, 2}, {126, 62}, 28, {0.62f, 0.62f, 0.66f, 1});
    paint.RoundedRect({2, 8}, {126, 62}, 27, {0.86f, 0.86f, 0.88f, 1});
    paint.RoundedRect({8, 34}, {120, 58}, 12, SpritePainter::WHITE);
    library.Add("Sprites/GlossyButton", button, glm::vec4(30.0f));

    // Hollow, so it can lie over the row it frames.
    auto highlight = SpritePainter::Canvas(64, 64);
    SpritePainter(*highlight).RoundedRect({1, 1}, {63, 63}, 22, {1.0f, 0.78f, 0.2f, 1});
    for (int y = 0; y < highlight->Height(); ++y) {
        for (int x = 0; x < highlight->Width(); ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Clears a rounded hole by measuring how far each pixel centre is from the square
            // 24..40. Anything nearer than 16 goes, so the hole runs from 8 to 56 and leaves a
            // frame 7 pixels thick. At mid-height, x = 8.5 is 15.5 away and is cleared; x = 7.5 is
            // 16.5 away and stays.
            const glm::vec2 inner = glm::clamp(p, glm::vec2(24.0f), glm::vec2(40.0f));
            if (glm::length(p - inner) < 16.0f)
                highlight->SetPixel(x, y, SpritePainter::CLEAR);
        }
    }
    library.Add("Sprites/RowHighlight", highlight, glm::vec4(26.0f));

    auto disc = SpritePainter::Canvas(64, 64);
    SpritePainter(*disc).Circle({32, 32}, 31, SpritePainter::WHITE);
    library.Add("Sprites/Disc", disc);

    auto glow = SpritePainter::Canvas(128, 128);
    SpritePainter halo(*glow);
    for (int k = 0; k < 8; ++k) {
        // Eight touching bands go from radius 40 to 64, the canvas edge, while alpha falls from
        // 0.75 to 0.12. The middle stays empty.
        const float r = 40.0f + 3.0f * static_cast<float>(k);
        halo.Ring({64, 64}, r, r + 3.0f, {1, 1, 1, 0.75f - 0.09f * static_cast<float>(k)});
    }
    library.Add("Sprites/Glow", glow);

    for (const char* icon : {"Play", "Restart", "Tap", "Arrow", "Crown"}) {
        library.Add(std::string("Sprites/Icon_") + icon, PopupIcon(icon));
    }
}

void PopupArt::Ensure(engine::TextureLibrary& library) {
    // One sprite stands for the whole set, which works because Register adds them all together. A
    // library that got this name from elsewhere would be left without the rest.
    if (library.Find("Sprites/TitleRibbon") == nullptr)
        Register(library);
}

}  // namespace gallop::content
