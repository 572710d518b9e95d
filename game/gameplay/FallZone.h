#pragma once
#include "engine/core/Component.h"

/// A trigger volume below the course: any shape that enters it is destroyed, so a shape that falls
/// out of the level leaves the player's group (and an empty group loses the level).
///
/// Its object needs a trigger collider; without one it reports so at creation.
class FallZone : public eng::Component {
 public:
  ENG_REFLECTED();

  void onCreated() override;
  void onTriggerBegin(eng::Collider& other) override;
};
