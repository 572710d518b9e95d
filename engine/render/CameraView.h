#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace eng {

/// What a backend needs of a camera to draw through it: where it stands and how it projects.
/// The world looks along +z with +x to the right and +y up; view space looks along -z, so the
/// view matrix mirrors z.
struct CameraView {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  /// Vertical field of view in degrees.
  float fieldOfView = 60;
  float nearClip = 0.3f;
  float farClip = 1000;
  Color clearColor{0.19f, 0.3f, 0.47f, 1};
  /// Clears with the scene's sky material when it has one (else with clearColor).
  bool clearWithSky = true;
  /// Bit n set: objects on layer n are drawn.
  int32_t cullingMask = -1;

  bool seesLayer(int layer) const { return layer >= 0 && layer < 32 && (static_cast<uint32_t>(cullingMask) >> layer) & 1u; }
  /// World to view space.
  Mat4 viewMatrix() const;
  /// View to clip space for a width / height aspect ratio.
  Mat4 projectionMatrix(float aspect) const;
};

}  // namespace eng
