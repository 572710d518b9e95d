/*
 * Renders small UI trees and checks the pixels read back. The fixture builds one canvas whose
 * reference resolution equals the window size, so canvas units and pixels coincide until a test
 * resizes the window. Helpers hang elements under that canvas by a box measured from the
 * lower-left corner; drawFrame() must then run before capture(), which yields the picture to
 * sample. Colours are checked with tolerances or by counting pixels, not by exact match.
 */
#include "engine/render/gl/GlUiPass.h"

#include <SDL2/SDL.h>

#include "GlFixture.h"
#include "engine/core/Assets.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

class GlUiPassTest : public test::GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    // world_ is dereferenced below, so nothing may run after a fatal failure in the base setup.
    if (HasFatalFailure()) return;
    ui_ = std::make_unique<eng::UiSystem>(*world_);
    canvasObject_ = world_->createObject("Canvas");
    canvas_ = canvasObject_->add<eng::Canvas>();
    canvasObject_->add<eng::RectTransform>();
    // One canvas unit per pixel at this window's size.
    canvas_->referenceResolution = {Width, Height};
  }
  void TearDown() override {
    // The UI system was built on a reference to the world, so it has to go before the base
    // teardown can destroy that world.
    ui_.reset();
    GlFixture::TearDown();
  }
  /// An element stretched over the box (canvas units from the lower-left) under a parent.
  eng::SceneObject* element(const char* name, eng::Rect box, eng::SceneObject* parent = nullptr) {
    // A null parent means the canvas. The box is measured from the parent's lower-left corner,
    // whichever parent it is.
    auto* o = world_->createObject(name, parent ? parent : canvasObject_);
    auto* rt = o->add<eng::RectTransform>();
    // With both anchors on one point, sizeDelta is the full size, and the zero pivot makes
    // anchoredPosition the lower-left corner. Spread the anchors and the same numbers mean
    // something else.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {box.x, box.y};
    rt->sizeDelta = {box.width, box.height};
    return o;
  }
  eng::Image* image(eng::Rect box, eng::Color c, eng::SceneObject* parent = nullptr) {
    auto* img = element("Image", box, parent)->add<eng::Image>();
    img->color = c;
    return img;
  }
  eng::Text* label(eng::Rect box, std::string text, float size = 40) {
    auto* t = element("Label", box)->add<eng::Text>();
    t->text = std::move(text);
    t->fontSize = size;
    return t;
  }
  std::unique_ptr<eng::UiSystem> ui_;
  eng::SceneObject* canvasObject_ = nullptr;
  eng::Canvas* canvas_ = nullptr;
};

TEST_F(GlUiPassTest, FullScreenOverlayWithTextCoversTheFrame) {
  // What the game shows while an ad plays: a canvas above the others, a stretched backdrop, a label.
  canvas_->sortOrder = 100;
  auto* backdrop = image({0, 0, 0, 0}, eng::Color(0, 0, 0, 1));
  auto* rt = backdrop->rectTransform();
  // Anchors on opposite corners with a size delta of zero make the backdrop exactly as large as
  // the canvas, which is why its box is all zeros.
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  auto* text = label({0, Height / 2.0f - 40, Width, 80}, "AD");
  text->color = eng::Color(1, 1, 1);
  drawFrame();
  auto pic = capture();
  // The strip holds Width * 40 pixels, so less than one row's worth may be off black.
  EXPECT_GT(pic.count(0, 0, Width, 40, 0, 0, 0, 5), Width * 39);
  int white = pic.count(0, Height / 2 - 40, Width, Height / 2 + 40, 255, 255, 255, 30);
  EXPECT_GT(white, 100) << "the label's glyphs are missing";
  // The label's band holds Width * 80 pixels. Glyphs cover less than half of it, while a solid
  // white block would fail here.
  EXPECT_LT(white, Width * 80 / 2);
}

TEST_F(GlUiPassTest, ImageFillsShowOnlyTheFilledPart) {
  struct Case {
    const char* name;
    eng::FillMethod method;
    int origin;
    float amount;
    eng::Vec2 filled, empty;  // fractions of the image
  };
  // Fractions count from the lower-left. Filling 0.3 from the top covers y above 0.7, so 0.9 is
  // filled and 0.5 is empty. Three quarters of a sweep leave just the lower-right quarter, where
  // (0.8, 0.3) lies.
  const Case cases[] = {
      {"horizontal from the left", eng::FillMethod::Horizontal, 0, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
      {"horizontal from the right", eng::FillMethod::Horizontal, 1, 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}},
      {"vertical from the top", eng::FillMethod::Vertical, 1, 0.3f, {0.5f, 0.9f}, {0.5f, 0.5f}},
      // A quarter sweep clockwise from the bottom covers the lower-left quarter.
      {"radial quarter", eng::FillMethod::Radial, 0, 0.25f, {0.3f, 0.2f}, {0.7f, 0.8f}},
      {"radial three quarters", eng::FillMethod::Radial, 0, 0.75f, {0.7f, 0.8f}, {0.8f, 0.3f}},
  };
  auto* img = image({40, 100, 100, 100}, eng::Color(1, 0, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same image serves every case, so a change of fill must also reach the next frame's
    // picture.
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->setFillAmount(c.amount);
    drawFrame();
    auto pic = capture();
    // The fraction (0.25, 0.5) becomes the pixel (40 + 25, 100 + 50) = (65, 150).
    auto at = [&](eng::Vec2 f) { return pic.at(40 + int(f.x * 100), 100 + int(f.y * 100)); };
    EXPECT_GT(at(c.filled)[0], 200);
    EXPECT_LT(at(c.filled)[1], 40);
    EXPECT_LT(at(c.empty)[0], 40);
  }
}

TEST_F(GlUiPassTest, SpriteTextureIsTintedAndMaskedByItsParentRect) {
  // Left half green, right half white, under a mask that ends three quarters across.
  std::vector<uint8_t> px;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      bool left = x < 2;
      // Green is 255 in both halves, so red and blue alone tell them apart.
      px.insert(px.end(), {uint8_t(left ? 0 : 255), 255, uint8_t(left ? 0 : 255), 255});
    }
  auto tex = std::make_shared<eng::Sprite>();
  ASSERT_TRUE(tex->setPixels(4, 4, px));
  // The picture is 160 wide: its colour changes at x = 80 and the mask cuts it at x = 120. The
  // samples at 30, 110 and 140 therefore fall on green, on white and past the mask.
  auto* viewport = element("Viewport", {0, 0, 120, Height});
  viewport->add<eng::RectMask>();
  auto* img = image({0, 100, 160, 100}, eng::Color(1, 1, 1), viewport);
  img->sprite = tex;
  drawFrame();
  auto pic = capture();
  const uint8_t* green = pic.at(30, 150);
  EXPECT_LT(green[0], 40);
  EXPECT_GT(green[1], 200);
  const uint8_t* white = pic.at(110, 150);  // right half of the picture, inside the mask
  EXPECT_GT(white[0], 200);
  EXPECT_GT(white[2], 200);
  const uint8_t* clipped = pic.at(140, 150);  // right half again, past the mask
  // Fails only if all three channels are bright, so the background may be any colour that is not
  // near white.
  EXPECT_FALSE(clipped[0] > 200 && clipped[1] > 200 && clipped[2] > 200);
}

TEST_F(GlUiPassTest, RichTextRunsKeepTheirColoursAndInlineSprites) {
  std::vector<uint8_t> coin(8 * 8 * 4);
  for (size_t i = 0; i < coin.size(); i += 4) coin[i] = 255, coin[i + 1] = 200, coin[i + 2] = 0, coin[i + 3] = 255;
  // The key must match the name in the sprite tag, and the texture must be there before the frame
  // is drawn.
  world_->assets().put("coin", eng::Texture::fromPixels(8, 8, coin));
  label({0, 200, Width, 60}, "<color=#FF0000>RR</color><color=#0000FF>BB</color>");
  label({0, 60, Width, 60}, "<sprite=\"coin\" index=0> 5");
  drawFrame();
  auto pic = capture();
  // Counting each half separately ties a colour to its own run; a label drawn in a single colour
  // would fail one of the two counts.
  EXPECT_GT(pic.count(0, 200, Width / 2, 260, 255, 0, 0, 40), 30);
  EXPECT_GT(pic.count(Width / 2, 200, Width, 260, 0, 0, 255, 40), 30);
  EXPECT_GT(pic.count(0, 60, Width, 120, 255, 200, 0, 20), 100) << "the inline sprite is missing";
}

TEST_F(GlUiPassTest, CanvasScalingFollowsAResizedWindow) {
  // Half the reference width stays half the window as the window grows.
  image({0, 0, Width / 2.0f, 40}, eng::Color(0, 1, 0));
  // Doubling both sides keeps the aspect ratio, so the scale is 2 whichever side the canvas
  // follows. The image's right edge moves from Width / 2 to pixel Width, and the samples lie 5
  // pixels either side of it.
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), Width * 2, Height * 2);
  drawFrame();
  auto pic = capture();
  // Stops here if the picture did not grow, since a sample at Width + 5 would then lie outside it.
  ASSERT_EQ(pic.width, Width * 2);
  EXPECT_GT(pic.at(Width - 5, 10)[1], 200);
  EXPECT_LT(pic.at(Width + 5, 10)[1], 200);
}

}  // namespace
