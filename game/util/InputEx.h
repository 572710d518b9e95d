#pragma once
#include "engine/core/Math.h"

/// The pointer position normalised to -1..1 on both screen axes (0 at the centre), and its
/// movement since the last call.
class InputEx {
 public:
  /// The normalised position GetDelta or ResetPos recorded last; zero at start.
  static inline eng::Vec3 lastPos{0, 0, 0};

  /// x' = (x / width - 0.5) * 2, y' = (y / height - 0.5) * 2, z' = 0.
  static eng::Vec3 GetMousePos();
  /// Records the current position in lastPos.
  static void ResetPos();
  /// The movement since the last call (zero in the frame the pointer went down); records the
  /// current position.
  static eng::Vec3 GetDelta();
};
