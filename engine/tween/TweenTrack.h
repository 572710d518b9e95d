#pragma once

namespace eng {

/// What a tween changes: reads its start values when the tween begins (after the delay), then sets
/// the value for each progress. Either call answers false once its target is gone, which ends the
/// tween silently.
class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  virtual bool begin() = 0;
  /// eased: the eased progress (may overshoot 0..1); linear: the progress through time, 0..1.
  virtual bool apply(float eased, float linear) = 0;
};

}  // namespace eng
