#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/protoui/ScreenBase.h"

/// The level-failed screen of the kit, with the reason the level was lost.
class ScreenFail : public ScreenBase {
 public:
  ENG_REFLECTED();

  eng::Ref<eng::Text> reasonText;

  using ScreenBase::Show;
  /// Writes the reason into reasonText, then shows the screen.
  void Show(const std::string& reason);
};
