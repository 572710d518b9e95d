#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// Gives its object a short scale bump: linear growth to bumpScale times its size over the first
/// half of bumpDuration, and back over the second half.
class Bumpable : public eng::Component {
 public:
  ENG_REFLECTED();

  float bumpScale = 1.25f;
  /// Seconds.
  float bumpDuration = 0.2f;

  /// Starts the bump over from the resting size.
  void Bump();

  void onBeforeFirstFrame() override;
  void onFrame() override;

 private:
  eng::Vec3 _startScale{0, 0, 0};
  eng::Vec3 _maxScale{0, 0, 0};
  float _countdown = 0;
  // The resting size is read before the first frame; a bump asked for earlier must not impose the
  // still unknown one on the object.
  bool measured_ = false;
};
