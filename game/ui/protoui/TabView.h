#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

/// A tab that brings itself forward when clicked: one place later among its siblings, so it is
/// drawn over the tab that followed it.
class TabView : public eng::Component {
 public:
  ENG_REFLECTED();

  eng::Ref<eng::Button> TabButton;
  /// Hooks OnButton_Clicked to TabButton's clicks before the first frame.
  bool AutoAddClickEvent = false;

  /// Moves the tab's object one place later among its siblings (the last one stays where it is).
  void OnButton_Clicked();

  void onBeforeFirstFrame() override;
  void onDestroyed() override;

 private:
  eng::Ref<eng::Button> hooked_;
};
