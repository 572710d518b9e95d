#pragma once

namespace eng {

/// What a tween does at the end of a loop when it has more to run.
enum class LoopType {
  /// Jumps back to the start values and plays forward again.
  Restart,
  /// Plays back to the start values, then forward again: two loops are there and back.
  Yoyo,
};

}  // namespace eng
