#pragma once
#include "engine/core/Component.h"
#include "engine/core/Type.h"

/// A trigger volume below the course: any shape that enters it is destroyed, so a shape that falls
/// out of the level leaves the player's group (and an empty group loses the level).
///
/// Its object needs a trigger collider; without one it reports so at creation.
class FallZone : public eng::Component {
 public:
  static const eng::TypeInfo& staticType();
  const eng::TypeInfo& type() const override { return staticType(); }

  void onCreated() override;
  void onTriggerBegin(eng::Collider& other) override;
};
