/*
 * Runs world frames through the GL backend in an off-screen window and reads them back as pixels.
 * SetUp() opens the platform first because the backend needs its GL context. drawFrame() must come
 * before capture(), which goes through a PNG file.
 */
#include "GlFixture.h"

#include <stb_image.h>

#include <cstdlib>

#include "engine/render/RenderSystem.h"

namespace test {

// The box excludes x1 and y1 and is clipped to the picture, so at() is not asked for a pixel
// outside it.
int GlFixture::Picture::count(int x0, int y0, int x1, int y1, int r, int g, int b, int tolerance) const {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
      const uint8_t* p = at(x, y);
      if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance) ++n;
    }
  return n;
}

void GlFixture::SetUp() {
  EngineFixture::SetUp();
  platform_ = eng::SdlPlatform::open({.width = Width, .height = Height, .offscreen = true});
  ASSERT_NE(platform_, nullptr) << "SDL's off-screen driver gave no GL context";
  platform_->setFramePacing(false);
  auto backend = eng::GlRenderBackend::create();
  ASSERT_NE(backend, nullptr);
  // Taken before the move, which leaves the local pointer empty. The world then owns the backend.
  backend_ = backend.get();
  eng::RenderSystem::of(*world_).setBackend(std::move(backend));
}

void GlFixture::TearDown() {
  // The backend's GL objects go with the world, which must happen while the context lives.
  world_.reset();
  platform_.reset();
  EngineFixture::TearDown();
}

void GlFixture::drawFrame() {
  platform_->pumpEvents(*world_);
  world_->runFrame(FrameTime);
  platform_->present(*world_);
}

GlFixture::Picture GlFixture::capture() {
  Picture p;
  auto file = dataDir() / "capture.png";
  // Kept captures are named after the running test, so a second capture in one test overwrites the
  // first.
  if (const char* keep = std::getenv("MORPHFALL_KEEP_CAPTURES"))
    file = std::filesystem::path(keep) / (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png");
  EXPECT_TRUE(platform_->screenshot(file.string()));
  int n = 0;
  // Asking for 4 channels matches the four-byte step used by at(), whatever the file holds.
  stbi_uc* px = stbi_load(file.string().c_str(), &p.width, &p.height, &n, 4);
  if (!px) return p;
  p.rgba.assign(px, px + size_t(p.width) * p.height * 4);
  stbi_image_free(px);
  return p;
}

}  // namespace test
