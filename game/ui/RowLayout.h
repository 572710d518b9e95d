#pragma once
#include "engine/core/Component.h"

/// Lines up the children of its object in one centred horizontal row (the world display's level
/// marks, which are cloned in at run time). It places them after every frame, so children added or
/// destroyed during the frame are laid out before it is drawn.
class RowLayout : public eng::Component {
 public:
  ENG_REFLECTED();

  /// Canvas units from one child's centre to the next.
  float spacing = 100;

  void onAfterFrame() override;
  /// Places the children now.
  void Arrange();
};
