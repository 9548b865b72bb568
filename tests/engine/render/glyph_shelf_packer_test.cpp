#include "engine/render/glyph_shelf_packer.h"

#include <gtest/gtest.h>

#include <vector>

namespace gallop::engine {
namespace {

// A bitmap whose coverage names its row (top-down), with padding past the width.
std::vector<std::uint8_t> Rows(int width, int height, int pitch) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pitch * height), 7);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            pixels[static_cast<std::size_t>(row * pitch + column)] =
                static_cast<std::uint8_t>(51 * (row + 1));
        }
    }
    return pixels;
}

TEST(GlyphShelfPackerTest, CopiesTheBitmapBottomUpAndGivesItsTextureRectangle) {
    GlyphShelfPacker packer(64);
    const auto pixels = Rows(3, 2, 5);
    const auto placed = packer.Place(pixels.data(), 3, 2, 5);
    ASSERT_TRUE(placed.has_value());
    EXPECT_FALSE(placed->restarted);
    EXPECT_FLOAT_EQ(placed->uvMin.x, 1.0f / 64);
    EXPECT_FLOAT_EQ(placed->uvMin.y, 1.0f / 64);
    EXPECT_FLOAT_EQ(placed->uvMax.x, 4.0f / 64);
    EXPECT_FLOAT_EQ(placed->uvMax.y, 3.0f / 64);
    const Texture& texture = *packer.GetTexture();
    // The bitmap's top row lands on the upper texture row; the padding is not copied.
    EXPECT_NEAR(texture.GetPixel(1, 2).a, 51 / 255.0f, 1e-6);
    EXPECT_NEAR(texture.GetPixel(3, 1).a, 102 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(texture.GetPixel(4, 1).a, 0.0f);
    EXPECT_FLOAT_EQ(texture.GetPixel(1, 1).r, 1.0f);
}

TEST(GlyphShelfPackerTest, FillsShelvesThenStartsOverWhenFull) {
    GlyphShelfPacker packer(16);
    const auto pixels = Rows(4, 4, 4);
    // Glyphs go a pixel apart and keep a pixel from the edges: two 4-wide ones fit on a
    // 16-pixel shelf, the third opens the next shelf.
    float lastY = 0.0f;
    for (int i = 0; i < 2; ++i) {
        const auto placed = packer.Place(pixels.data(), 4, 4, 4);
        ASSERT_TRUE(placed.has_value());
        EXPECT_FLOAT_EQ(placed->uvMin.x, static_cast<float>(1 + 5 * i) / 16);
        lastY = placed->uvMin.y;
    }
    const auto second = packer.Place(pixels.data(), 4, 4, 4);
    ASSERT_TRUE(second.has_value());
    EXPECT_FLOAT_EQ(second->uvMin.x, 1.0f / 16);
    EXPECT_GT(second->uvMin.y, lastY);
    std::optional<GlyphShelfPacker::Placement> placed;
    for (int i = 0; i < 12 && !(placed && placed->restarted); ++i) {
        placed = packer.Place(pixels.data(), 4, 4, 4);
        ASSERT_TRUE(placed.has_value());
    }
    ASSERT_TRUE(placed->restarted) << "a full texture is cleared to make room";
    EXPECT_FLOAT_EQ(placed->uvMin.x, 1.0f / 16);
    EXPECT_FLOAT_EQ(placed->uvMin.y, 1.0f / 16);
    // Only the glyph just placed remains.
    EXPECT_FLOAT_EQ(packer.GetTexture()->GetPixel(6, 1).a, 0.0f);
}

TEST(GlyphShelfPackerTest, PlacesNothingEmptyOrTooBig) {
    GlyphShelfPacker packer(16);
    const auto pixels = Rows(14, 14, 14);
    EXPECT_FALSE(packer.Place(pixels.data(), 0, 3, 0).has_value());
    EXPECT_FALSE(packer.Place(pixels.data(), 14, 2, 14).has_value());
    EXPECT_FALSE(packer.Place(pixels.data(), 2, 14, 2).has_value());
    EXPECT_TRUE(packer.Place(pixels.data(), 13, 13, 14).has_value());
}

}  // namespace
}  // namespace gallop::engine
