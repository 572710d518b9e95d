#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/CameraView.h"

namespace eng {

class CubeMap;

/// A point of view the frame is drawn through; it looks along its object's forward direction.
class Camera : public Component {
 public:
  ENG_REFLECTED();

  /// Vertical, degrees.
  float fieldOfView = 60;
  float nearClip = 0.3f;
  float farClip = 1000;
  Color clearColor{0.19f, 0.3f, 0.47f, 1};
  bool clearWithSky = true;
  /// Bit n set: objects on layer n are seen. 0 sees only the sky.
  int32_t cullingMask = -1;
  /// Cameras draw in rising depth order.
  float depth = 0;
  /// Marks the camera the frame is drawn through (see main()).
  bool isMain = false;

  /// The camera the frame is drawn through: the first enabled camera on an active object that is
  /// marked isMain or whose object is named "MainCamera"; failing that the first enabled camera;
  /// null when there is none.
  static Camera* main();

  Vec3 forward() const;
  Vec3 up() const;
  /// The camera as the backend sees it, at its object's current pose.
  CameraView view() const;
  /// Renders the sky and what the camera sees into all six faces of the cube map, from the
  /// camera's position, through the current backend; true when the backend did it.
  bool renderToCubeMap(CubeMap& cube);
};

}  // namespace eng
