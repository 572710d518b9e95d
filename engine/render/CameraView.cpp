/*
 * Turns a camera's pose and lens values into its view and projection matrices.
 */
#include "engine/render/CameraView.h"

namespace eng {

Mat4 CameraView::viewMatrix() const {
  Mat4 cameraToWorld = glm::translate(Mat4(1), position) * glm::mat4_cast(rotation);
  // The mirror is applied last: a point 5 ahead of the camera ends at z = -5.
  return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Mat4 CameraView::projectionMatrix(float aspect) const {
  return glm::perspective(glm::radians(fieldOfView), aspect > 0 ? aspect : 1.0f, nearClip, farClip);
}

}  // namespace eng
