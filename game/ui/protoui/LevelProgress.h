#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Text.h"
#include "game/ui/protoui/ProgressbarBase.h"

/// The level number and a bar that moves to the level's progress.
class LevelProgress : public eng::Component {
 public:
  ENG_REFLECTED();

  eng::Ref<ProgressbarBase> progressbar;
  eng::Ref<eng::Text> levelText;

  /// Moves the bar to value (shown clamped to 0..1): at once, or over 0.4 s from the last value asked for.
  void SetProgress01(float value, bool instant);
  /// Shows "Level <value>".
  void SetLevel(int32_t value);

 private:
  float _lastValue = 0;
  eng::TweenHandle tween_;
};
