#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/protoui/ScreenBase.h"

/// The level-completed screen of the kit.
class ScreenSuccess : public ScreenBase {
 public:
  static const eng::TypeInfo& staticType();
  const eng::TypeInfo& type() const override { return staticType(); }

  eng::Ref<eng::Text> levelText;

  using ScreenBase::Show;
  /// Writes "Level <level>" into levelText, then shows the screen.
  void Show(int32_t level);
};
