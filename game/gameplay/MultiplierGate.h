#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/util/HandleIndex.h"

class BlendShape;
class PlayerController;
namespace eng {
class Material;
class MeshRenderer;
class Text;
}  // namespace eng

/// A trigger volume that multiplies the shapes passing through: each shape goes on and factor − 1
/// clones of it join the group, while the gate flashes. Each shape (and each clone) is handled
/// once per gate.
///
/// It needs a flash renderer (blinkRenderer) and a text label on its object or a child; without
/// either it reports the missing part at creation and stays inert.
class MultiplierGate : public eng::Component {
 public:
  ENG_REFLECTED();

  /// Shapes that leave for each one that enters; 1 or less makes no clones.
  int32_t factor = 0;
  eng::Color blinkColor;
  /// Seconds of one leg of the flash (there and back takes twice this).
  float blinkDuration = 0.2f;
  eng::Ref<eng::MeshRenderer> blinkRenderer;
  /// Shapes already handled: the ones that entered and their clones.
  std::vector<eng::Ref<BlendShape>> processed;
  /// Found when the gate is created.
  eng::Ref<PlayerController> playerController;
  /// The first label on the gate or its children; shows "x" and the factor.
  eng::Ref<eng::Text> text;
  /// The flash material's colour at creation, where each flash returns to.
  eng::Color defBlinkColor;
  /// The material colour that flashes.
  static inline const std::string blinkColorName = "_Color";

  void onCreated() override;
  void onTriggerBegin(eng::Collider& other) override;

 private:
  void Blink();

  bool inert_ = false;
  std::shared_ptr<eng::Material> flashMaterial_;
  HandleIndex<BlendShape> handled_;
  // The last flash and the moment it started.
  eng::TweenHandle flash_;
  int64_t flashFrame_ = -1;
  double flashGameTime_ = -1, flashRealTime_ = -1;
};
