#pragma once
#include "engine/core/Component.h"

/// A screen of the prototype kit: its own scene object is what shows and hides.
class ScreenBase : public eng::Component {
 public:
  static const eng::TypeInfo& staticType();
  const eng::TypeInfo& type() const override { return staticType(); }

  /// Activates the screen's scene object.
  virtual void Show();
  /// Deactivates it.
  virtual void Hide();

 protected:
  ScreenBase() = default;
};
