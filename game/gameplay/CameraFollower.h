#pragma once
#include <optional>
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PlayerController;
namespace eng {
class Camera;
}

/// Moves the level camera down as the group of shapes descends: only vertically and never up. The
/// target leans to the lowest shape when the group is spread out vertically, to the group's
/// average height when it is compact.
class CameraFollower : public eng::Component {
 public:
  ENG_REFLECTED();

  /// Share of the gap to the target height closed per second (a frame closes frame time × this).
  float followSpeed = 0;
  /// Spread (average minus lowest height, world units) at which the target reaches the lowest shape.
  float maxMinAverageDist = 0;
  /// The camera on this object, found when created.
  eng::Ref<eng::Camera> myCamera;
  /// The level's player, found when created.
  eng::Ref<PlayerController> playerController;
  /// Current target height, world units; starts at the camera's height and never rises.
  float height = 0;

  void onCreated() override;
  void onAfterFrame() override;
  /// The lowest the camera goes: the finish's last platform, so shapes that fall past the finish
  /// do not take the view away from it. Found on the first frame; none without a finish.
  std::optional<float> floorHeight() const { return floor_; }

 private:
  bool floorLooked_ = false;
  std::optional<float> floor_;
};
