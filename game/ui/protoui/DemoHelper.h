#pragma once
#include <string>

#include "engine/core/Component.h"

/// Entry points for the kit's demonstration buttons.
class DemoHelper : public eng::Component {
 public:
  ENG_REFLECTED();

  /// Until hidden, near the bottom.
  void ShowMessageAlways(const std::string& message);
  /// For two seconds, near the bottom.
  void ShowMessage2s(const std::string& message);
  void ShowSlideTutorial();
  void ShowSwipeTutorial();
  void ShowSwerveTutorial();
};
