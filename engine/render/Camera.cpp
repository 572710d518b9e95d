#include "engine/render/Camera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace eng {

const TypeInfo& Camera::staticType() {
  static const TypeInfo& t = describe<Camera>("Camera")
                                 .base<Component>()
                                 .field<&Camera::fieldOfView>()
                                 .field<&Camera::nearClip>()
                                 .field<&Camera::farClip>()
                                 .field<&Camera::clearColor>()
                                 .field<&Camera::clearWithSky>()
                                 .field<&Camera::cullingMask>()
                                 .field<&Camera::depth>()
                                 .field<&Camera::isMain>()
                                 .done();
  return t;
}

Camera* Camera::main() {
  if (!World::exists()) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : world().findAll<Camera>()) {
    if (!c->enabled() || c->isBeingDestroyed()) continue;
    if (c->isMain || c->object().name() == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

Vec3 Camera::forward() const { return object().forward(); }
Vec3 Camera::up() const { return object().up(); }

CameraView Camera::view() const {
  CameraView v;
  v.position = object().position();
  v.rotation = object().rotation();
  v.fieldOfView = fieldOfView;
  v.nearClip = nearClip;
  v.farClip = farClip;
  v.clearColor = clearColor;
  v.clearWithSky = clearWithSky;
  v.cullingMask = cullingMask;
  return v;
}

bool Camera::renderToCubeMap(CubeMap& cube) { return RenderSystem::of(world()).renderToCubeMap(view(), cube); }

}  // namespace eng
