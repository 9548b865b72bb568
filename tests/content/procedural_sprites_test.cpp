/*
 * Paints the named sprites into a texture library and inspects their pixels, then tests the
 * painter's shapes on small blank textures. The sprite test builds the full list of expected names
 * first, so it can check both that each one exists and that nothing else was registered. Coverage
 * is judged by alpha, without fixing the artwork itself.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/procedural_sprites.h"
#include "content/sprite_painter.h"
#include "engine/render/texture_library.h"

namespace gallop::content {
namespace {

TEST(ProceduralSpritesTest, EveryNamedSpriteIsPaintedAndAvatarsDiffer) {
    engine::TextureLibrary library;
    ProceduralSprites::Register(library);
    std::vector<std::string> names = {"Sprites/Frame", "Sprites/Button", "Sprites/Panel",
                                      "Sprites/Avatar_Bot", "Sprites/Avatar_Guest"};
    for (const char* team : {"Red", "Blue", "Yellow", "Green"}) {
        names.push_back(std::string("Sprites/HudNameFrame_") + team);
        names.push_back(std::string("Sprites/TeamColor_") + team);
        names.push_back(std::string("Sprites/HorseHead_") + team);
    }
    for (int i = 1; i <= 6; ++i) {
        names.push_back("Sprites/DiceFace_" + std::to_string(i));
    }
    for (int i = 0; i < ProceduralSprites::AVATAR_COUNT; ++i) {
        names.push_back("Sprites/Avatar_" + std::to_string(i));
    }
    for (const char* icon : {"Sound", "SoundOff", "Camera", "Chat", "Pause", "Back", "Home"}) {
        names.push_back(std::string("Sprites/Icon_") + icon);
    }
    // The count must match exactly, so a sprite added to Register fails here until its name joins
    // the list above.
    EXPECT_EQ(library.Count(), names.size());
    for (const std::string& name : names) {
        const auto texture = library.Find(name);
        ASSERT_NE(texture, nullptr) << name;
        int covered = 0;
        for (int y = 0; y < texture->Height(); ++y) {
            for (int x = 0; x < texture->Width(); ++x) {
                covered += texture->GetPixel(x, y).a > 0.5f ? 1 : 0;
            }
        }
        // More than a tenth of the pixels must be over half opaque, which catches a texture that
        // was registered but left blank.
        EXPECT_GT(covered, texture->Width() * texture->Height() / 10) << name;
    }
    std::set<std::vector<std::uint8_t>> avatars;
    for (int i = 0; i < ProceduralSprites::AVATAR_COUNT; ++i) {
        // The set drops identical pixel buffers, so two avatars that look the same would make it
        // smaller than AVATAR_COUNT.
        avatars.insert(library.Find("Sprites/Avatar_" + std::to_string(i))->Pixels());
    }
    EXPECT_EQ(avatars.size(), static_cast<std::size_t>(ProceduralSprites::AVATAR_COUNT));
    // The frame is hollow, so a nine-slice stretches only its border.
    EXPECT_LT(library.Find("Sprites/Frame")->GetPixel(32, 32).a, 0.01f);
}

TEST(SpritePainterTest, ShapesCoverTheirAreaWithSoftEdges) {
    engine::Texture texture(40, 40, {0, 0, 0, 0});
    SpritePainter paint(texture);
    paint.Circle({20, 20}, 10, {1, 0, 0, 1});
    EXPECT_FLOAT_EQ(texture.GetPixel(20, 20).a, 1.0f);
    EXPECT_FLOAT_EQ(texture.GetPixel(35, 20).a, 0.0f);
    // A pixel the rim crosses is partly covered.
    const float rim = texture.GetPixel(29, 22).a;
    // The pixel's corners lie between about 9.2 and 10.4 from the centre, so the radius of 10
    // passes through it. The wide range accepts any smooth edge but rejects a hard one, which
    // would give 0 or 1.
    EXPECT_GT(rim, 0.05f);
    EXPECT_LT(rim, 0.95f);
    // A concave polygon leaves its notch empty.
    engine::Texture shape(40, 40, {0, 0, 0, 0});
    // The notch's tip is at (20, 10). In the column x = 20 the shape therefore fills only y from 0
    // to 10, so y = 5 is inside and y = 30 is in the notch.
    SpritePainter(shape).Polygon({{0, 0}, {40, 0}, {40, 40}, {20, 10}, {0, 40}}, {1, 1, 1, 1});
    EXPECT_FLOAT_EQ(shape.GetPixel(20, 5).a, 1.0f);
    EXPECT_FLOAT_EQ(shape.GetPixel(20, 30).a, 0.0f);
}

}  // namespace
}  // namespace gallop::content
