#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class FinishPlatform;

/// Sets up the platforms of a finish line: coins doubling from one to the next (2, 4, 8, ...) and
/// one breaking delay for all.
class Finish : public eng::Component {
 public:
  ENG_REFLECTED();

  /// In paying order.
  std::vector<eng::Ref<FinishPlatform>> platforms;
  /// Seconds from a landing to the platform's breaking, given to every platform.
  float platformDestroyDelay = 0.1f;

  void onBeforeFirstFrame() override;
};
