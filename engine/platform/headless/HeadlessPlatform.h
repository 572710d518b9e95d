#pragma once
#include "engine/platform/Platform.h"

namespace eng {

/// No window and a fixed frame time: runs as fast as the machine allows and gives the same
/// frames for the same seed.
class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(float frameSeconds = 1.0f / 60.0f) : frame_(frameSeconds) {}
  bool pumpEvents(World& world) override;
  float nextFrameSeconds() override { return frame_; }
  float realFrameSeconds() override { return frame_; }

 private:
  float frame_;
};

}  // namespace eng
