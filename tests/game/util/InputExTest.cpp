/*
 * Checks that pixel positions are mapped to a range centred on the screen and that deltas are
 * taken from the shared lastPos.
 */
#include "game/util/InputEx.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "support/EngineFixture.h"

namespace {

class InputExTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    test::EngineFixture::SetUp();
    // lastPos is static and outlives a test, so it is cleared here to keep the tests independent
    // of their order.
    InputEx::lastPos = eng::Vec3(0);
    world_->input().setScreenSize(eng::Vec2(1080, 1920));
  }
  eng::Input& input() { return world_->input(); }
};

TEST_F(InputExTest, ThePositionSpansMinusOneToOne) {
  // 810 / 1080 * 2 - 1 = 0.5 and 480 / 1920 * 2 - 1 = -0.5.
  const std::pair<eng::Vec2, eng::Vec3> cases[] = {
      {{540, 960}, {0, 0, 0}}, {{0, 0}, {-1, -1, 0}}, {{1080, 1920}, {1, 1, 0}}, {{810, 480}, {0.5f, -0.5f, 0}}};
  for (auto [pixels, normalised] : cases) {
    input().movePointer(pixels);
    EXPECT_EQ(InputEx::GetMousePos(), normalised);
  }
}

TEST_F(InputExTest, TheFirstDeltaOfAPressIsZero) {
  input().movePointer({0, 0});
  InputEx::ResetPos();
  EXPECT_EQ(InputEx::lastPos, eng::Vec3(-1, -1, 0));

  input().beginFrame();
  input().setPointer(true, {540, 960});
  // Measured from the old lastPos of (-1, -1) the delta would have been (1, 1, 0).
  EXPECT_EQ(InputEx::GetDelta(), eng::Vec3(0)) << "the press frame starts from where the pointer is";
  input().beginFrame();
  input().setPointer(true, {810, 960});
  EXPECT_EQ(InputEx::GetDelta(), eng::Vec3(0.5f, 0, 0));
  EXPECT_EQ(InputEx::GetDelta(), eng::Vec3(0)) << "each call moves lastPos along";
  EXPECT_EQ(InputEx::lastPos, eng::Vec3(0.5f, 0, 0));
}

}  // namespace
