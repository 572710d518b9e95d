#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class BoxCollider;
}

/// Breaks what it touches while its own box overlaps a wall-layer collider: every physics step of
/// every lasting contact, the box on this object (its centre in world space, its unscaled size,
/// the object's rotation) is tested against wallLayerMask, and on any overlap the other side's
/// IDestroyable is destroyed. The overlapping collider need not be the touched one.
///
/// Without a box collider on its object it reports so at creation and breaks nothing.
class WallDestroyer : public eng::Component {
 public:
  ENG_REFLECTED();

  /// Bit i set: colliders on layer i count as walls.
  int32_t wallLayerMask = 0;
  /// The box on this object, found when the component is created.
  eng::Ref<eng::BoxCollider> boxCollider;

  void onCreated() override;
  void onContactStay(const eng::Contact& contact) override;
};
