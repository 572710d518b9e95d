/*
 * Checks how PNG files become textures and sprites, and how the pixels are kept. writePng()
 * creates an image in the test's content folder and rescans so that the asset store can find it by
 * its stem. Loading needs only the header, and the pixels are decoded when first asked for, so
 * damage can surface either at load or at first use.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace {

using eng::Color;

class TextureTest : public test::RenderFixture {
 protected:
  // Pixels are tightly packed rows from the top, so a row is w * channels bytes. The function
  // returns void because ASSERT_NE needs that, and a failure there leaves only this helper.
  void writePng(const std::string& stem, int w, int h, int channels, const std::vector<uint8_t>& pixels) {
    auto path = content_ / "sprites" / (stem + ".png");
    std::filesystem::create_directories(path.parent_path());
    ASSERT_NE(stbi_write_png(path.string().c_str(), w, h, channels, pixels.data(), w * channels), 0);
    world_->assets().rescan();
  }
};

TEST_F(TextureTest, PngLoadsAsASpriteThatIsAlsoATexture) {
  // 3 x 2, rows from the top: red green blue / white black half-transparent grey.
  writePng("tiny", 3, 2, 4, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255, 128, 128, 128, 0});
  auto sprite = world_->assets().get<eng::Sprite>("tiny");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->width(), 3);
  EXPECT_EQ(sprite->height(), 2);
  EXPECT_EQ(sprite->pixels().size(), 3u * 2 * 4);
  EXPECT_EQ(sprite->pixel(0, 0), Color(1, 0, 0, 1));
  EXPECT_EQ(sprite->pixel(2, 0), Color(0, 0, 1, 1));
  EXPECT_EQ(sprite->pixel(1, 1), Color(0, 0, 0, 1));
  EXPECT_EQ(sprite->pixel(2, 1).a, 0.0f);
  EXPECT_EQ(sprite->rect, eng::Vec4(0, 0, 3, 2));
  // Asking for the base type finds the same object, not a second copy of the image.
  EXPECT_EQ(world_->assets().get<eng::Texture>("tiny"), sprite);

  // A material names it as a texture.
  writeAsset("Leaf", R"({"type": "Material", "textures": {"_MainTex": "tiny"}})");
  auto mat = world_->assets().get<eng::Material>("Leaf");
  ASSERT_TRUE(mat);
  EXPECT_EQ(mat->texture("_MainTex"), sprite);
}

TEST_F(TextureTest, GreyAndAlphaBecomesRgba) {
  writePng("ga", 2, 1, 2, {200, 255, 10, 20});
  auto t = world_->assets().get<eng::Texture>("ga");
  ASSERT_TRUE(t);
  // Grey is repeated into red, green and blue while alpha is kept, so the pair 10, 20 becomes 10,
  // 10, 10, 20.
  EXPECT_EQ(t->pixels(), (std::vector<uint8_t>{200, 200, 200, 255, 10, 10, 10, 20}));
}

TEST_F(TextureTest, DamagedImageIsReportedWithItsFile) {
  std::filesystem::create_directories(content_ / "sprites");
  std::ofstream(content_ / "sprites" / "broken.png") << "not a picture";
  world_->assets().rescan();
  eng::LogCapture log;
  // With no readable header there is no size to load, so the result is null.
  EXPECT_FALSE(world_->assets().get<eng::Sprite>("broken"));
  EXPECT_TRUE(log.contains((content_ / "sprites" / "broken.png").string() + ": cannot read the image"));
}

TEST_F(TextureTest, AnImageDecodesOnFirstUseAndADamagedBodyIsReportedThen) {
  writePng("late", 2, 2, 4, std::vector<uint8_t>(16, 200));
  auto sprite = world_->assets().get<eng::Sprite>("late");
  ASSERT_TRUE(sprite);
  EXPECT_FALSE(sprite->decoded()) << "loading reads the size only";
  EXPECT_EQ(sprite->width(), 2);
  EXPECT_EQ(sprite->pixel(1, 1), Color(200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 200 / 255.0f));
  EXPECT_TRUE(sprite->decoded());

  // The header is whole, the picture is not.
  writePng("cut", 8, 8, 4, std::vector<uint8_t>(256, 90));
  auto path = content_ / "sprites" / "cut.png";
  // A PNG's signature and header chunk take 33 bytes. Cutting at 40 keeps the 8 x 8 size readable
  // and loses the picture data.
  std::filesystem::resize_file(path, 40);
  auto cut = world_->assets().get<eng::Sprite>("cut");
  ASSERT_TRUE(cut);
  eng::LogCapture log;
  EXPECT_EQ(cut->pixels().size(), 8u * 8 * 4) << "a damaged picture still has its size";
  // The written alpha was 90, so zero shows the buffer holds transparent filler.
  EXPECT_EQ(cut->pixel(3, 3).a, 0.0f);
  EXPECT_TRUE(log.contains(path.string() + ": cannot decode the image"));
  // Both pixels() and pixel() have needed the image by now, yet the failed decode is logged once.
  EXPECT_EQ(log.count(eng::LogLevel::Error), 1) << "reported once";
}

TEST(Texture, SetPixelsChecksTheSizeAndCountsRevisions) {
  eng::Texture t;
  EXPECT_TRUE(t.setPixels(1, 1, {1, 2, 3, 4}));
  EXPECT_EQ(t.revision(), 1u);
  // A 2 x 2 image needs 16 bytes. Four are refused, and the old size and revision stay.
  EXPECT_FALSE(t.setPixels(2, 2, {1, 2, 3, 4}));
  EXPECT_EQ(t.width(), 1);
  EXPECT_EQ(t.revision(), 1u);
  // Reading outside the 1 x 1 image gives opaque black, not the stored pixel.
  EXPECT_EQ(t.pixel(5, 5), Color(0, 0, 0, 1));
}

}  // namespace
