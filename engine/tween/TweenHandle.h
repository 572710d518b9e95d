#pragma once
#include <cstdint>

namespace eng {

/// Names one tween or delayed call of a manager. Ids are never reused in a run, so a handle to a
/// finished tween (or one from an earlier world) never reaches a newer tween in the same slot.
struct TweenHandle {
  uint32_t slot = 0;
  uint32_t id = 0;  ///< 0: none

  bool isSet() const { return id != 0; }
  bool operator==(const TweenHandle&) const = default;
};

}  // namespace eng
