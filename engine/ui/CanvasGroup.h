#pragma once
#include "engine/core/Component.h"

namespace eng {

class SceneObject;

/// Fades, disables or lets taps through a whole branch of a user interface at once. Groups nest:
/// alphas multiply, and any group that is not interactable or does not block makes its whole
/// branch so.
class CanvasGroup : public Component {
 public:
  ENG_REFLECTED();

  float alpha = 1;
  /// Buttons, sliders and scrolls below it react to the pointer.
  bool interactable = true;
  /// Elements below it can be hit by the pointer; when false taps pass through to what lies beneath.
  bool blocksRaycasts = true;

  /// The product of the alphas of every active group on the object and its ancestors.
  static float alphaAt(const SceneObject& object);
  static bool interactableAt(const SceneObject& object);
  static bool blocksRaycastsAt(const SceneObject& object);
};

}  // namespace eng
