#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Material;
}

/// Switches a colour of its renderer's own material between two colours. The colour shown at a
/// switch stays for the duration chosen by the flag after the switch: the on colour for
/// OffDuration seconds, the off colour for OnDuration seconds. The first switch comes in the first
/// frame.
class MaterialBlink : public eng::Component {
 public:
  ENG_REFLECTED();

  /// The next switch shows the on colour when set.
  bool State = false;
  /// Seconds of game time.
  float OnDuration = 0.5f;
  /// Seconds of game time.
  float OffDuration = 0.5f;
  std::string ColorProperty = "_Color";
  eng::Color OnColor{1, 1, 1, 1};
  eng::Color OffColor{0, 0, 0, 1};

  void onBeforeFirstFrame() override;
  void onFrame() override;

 private:
  std::shared_ptr<eng::Material> mat;
  /// Game time of the next switch, seconds.
  float nextSwitch = 0;
};
