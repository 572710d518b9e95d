#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Camera;
}

/// Keeps its object (a label, a sprite) turned the way the main camera looks, sharing its roll.
class CameraFacingBillboard : public eng::Component {
 public:
  ENG_REFLECTED();

  void onBeforeFirstFrame() override;
  void onAfterFrame() override;

 private:
  eng::Ref<eng::Camera> _cam;
};
