#pragma once
#include "engine/core/Component.h"

/// A screen of the prototype kit: its own scene object is what shows and hides.
class ScreenBase : public eng::Component {
 public:
  ENG_REFLECTED();

  /// Activates the screen's scene object.
  virtual void Show();
  /// Deactivates it.
  virtual void Hide();

 protected:
  ScreenBase() = default;
};
