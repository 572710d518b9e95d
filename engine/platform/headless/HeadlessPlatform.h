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
  /// The application goes to the background (false) or comes back (true), as a phone reports it;
  /// the world hears it at the next pumpEvents, and only when it is a change.
  void setFocus(bool focused) { wantFocus_ = focused; }

 private:
  float frame_;
  bool focused_ = true;
  bool wantFocus_ = true;
};

}  // namespace eng
