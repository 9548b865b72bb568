/*
 * Paints the lobby's room-row frames and white icons in memory and files them in a texture library
 * under fixed names. Ensure is the way in: it has the popup art added first, then builds one frame
 * per team and the three icons. Each sprite is drawn on its own fresh canvas, with y growing
 * upwards.
 */
#include "content/lobby_art.h"

#include <glm/geometric.hpp>
#include <memory>

#include "content/popup_art.h"
#include "content/procedural_sprites.h"
#include "content/sprite_painter.h"
#include "content/team_palette.h"
#include "engine/render/texture.h"
#include "engine/render/texture_library.h"

namespace gallop::content {
namespace {

using core::TeamEnum;
using engine::Color;
using engine::Texture;

// Dark rim, team-coloured border and stripe; the middle is left clear for the row's cream
// face to show through.
std::shared_ptr<Texture> RoomFrame(TeamEnum team) {
    auto texture = SpritePainter::Canvas(96, 64);
    SpritePainter paint(*texture);
    paint.RoundedRect({1, 1}, {95, 63}, 20, TeamPalette::ToColor(TeamPalette::Dark(team)));
    paint.RoundedRect({4, 4}, {92, 60}, 17, TeamPalette::ToColor(TeamPalette::Main(team)));
    for (int y = 0; y < texture->Height(); ++y) {
        for (int x = 0; x < texture->Width(); ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Measuring from the nearest point of an inner box rounds the hole's corners by 12 px.
            // The hole spans x 24 to 90 and y 8 to 56, leaving 24 px on the left but only 6 to 8
            // px on the other sides.
            const glm::vec2 inner = glm::clamp(p, glm::vec2(36.0f, 20.0f), glm::vec2(78.0f, 44.0f));
            if (glm::length(p - inner) < 12.0f) {
                texture->SetPixel(x, y, SpritePainter::CLEAR);
            }
        }
    }
    return texture;
}

std::shared_ptr<Texture> LobbyIcon(const std::string& name) {
    auto texture = SpritePainter::Canvas(64, 64);
    SpritePainter paint(*texture);
    if (name == "Ping") {
        for (int bar = 0; bar < 4; ++bar) {
            // Bars 10 px wide, one every 14 px: they start at x 6, 20, 34 and 48, with tops at y
            // 18, 30, 42 and 54.
            const float x = 6.0f + 14.0f * static_cast<float>(bar);
            paint.RoundedRect({x, 6}, {x + 10, 18.0f + 12.0f * static_cast<float>(bar)}, 3,
                              SpritePainter::WHITE);
        }
    } else if (name == "People") {
        paint.Circle({22, 44}, 10, SpritePainter::WHITE);
        paint.RoundedRect({6, 6}, {38, 32}, 12, SpritePainter::WHITE);
        paint.Circle({44, 40}, 8, {1, 1, 1, 0.8f});
        paint.RoundedRect({32, 6}, {58, 28}, 10, {1, 1, 1, 0.8f});
    } else if (name == "Rooms") {
        paint.RoundedRect({14, 4}, {50, 60}, 6, SpritePainter::WHITE);
        // The door's panel and its knob, cut out.
        for (int y = 0; y < texture->Height(); ++y) {
            for (int x = 0; x < texture->Width(); ++x) {
                const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                const bool panel = p.x > 21 && p.x < 43 && p.y > 10 && p.y < 54;
                if (panel) {
                    texture->SetPixel(x, y, SpritePainter::CLEAR);
                }
            }
        }
        // Drawn after the cut, because the knob lies inside the panel and would be erased with it.
        paint.Circle({37, 32}, 3.5f, SpritePainter::WHITE);
    }
    return texture;
}

}  // namespace

std::string LobbyArt::RoomFrameName(TeamEnum team) {
    return "Sprites/RoomFrame_" + ProceduralSprites::TeamName(team);
}

void LobbyArt::Ensure(engine::TextureLibrary& library) {
    PopupArt::Ensure(library);
    // The red frame stands for the whole set: it is the first one added below, so finding it means
    // this art is already registered.
    if (library.Find(RoomFrameName(TeamEnum::RED)) != nullptr) {
        return;
    }
    for (const TeamEnum team : {TeamEnum::RED, TeamEnum::BLUE, TeamEnum::YELLOW, TeamEnum::GREEN}) {
        // The hole's left corners end their curve at x 36, inside the 40 px border, so stretching
        // a row does not distort them.
        library.Add(RoomFrameName(team), RoomFrame(team), glm::vec4(40.0f, 24.0f, 24.0f, 24.0f));
    }
    for (const char* icon : {"Ping", "People", "Rooms"}) {
        library.Add(std::string("Sprites/Icon_") + icon, LobbyIcon(icon));
    }
}

}  // namespace gallop::content
