#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/protoui/ScreenBase.h"

/// The level-completed screen of the kit.
class ScreenSuccess : public ScreenBase {
 public:
  ENG_REFLECTED();

  eng::Ref<eng::Text> levelText;

  using ScreenBase::Show;
  /// Writes "Level <level>" into levelText, then shows the screen.
  void Show(int32_t level);
};
