/*
 * Gives its object the main camera's orientation after each frame. The camera is looked up once,
 * before the first frame; without one the object keeps its rotation.
 */
#include "game/gameplay/CameraFacingBillboard.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/render/Camera.h"

const eng::TypeInfo& CameraFacingBillboard::staticType() {
  static const eng::TypeInfo& t = eng::describe<CameraFacingBillboard>("CameraFacingBillboard")
                                      .base<eng::Component>()
                                      .hidden<&CameraFacingBillboard::_cam>()
                                      .done();
  return t;
}

void CameraFacingBillboard::onBeforeFirstFrame() { _cam = eng::Camera::main(); }

void CameraFacingBillboard::onAfterFrame() {
  eng::Camera* cam = _cam.get();
  if (!cam) return;
  eng::Quat turn = cam->object().rotation();
  eng::SceneObject& self = object();
  // Aims along the camera's forward axis, not at the camera, so several labels stay parallel.
  self.lookAt(self.position() + turn * eng::Vec3(0, 0, 1), turn * eng::Vec3(0, 1, 0));
}
