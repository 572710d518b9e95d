#include "engine/render/Camera.h"

#include <vector>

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
  // The cameras on active objects are kept from one lookup to the next until the world's lookups
  // may answer differently; which of them is the main one is decided afresh every call, since
  // isMain, the object's name and the enabled flag change without telling anyone, and deciding
  // over the one or two cameras a scene has costs less than keeping a cache of it right.
  struct Kept {
    LookupStamp at;
    std::vector<Camera*> cameras;
  };
  thread_local Kept kept;
  World& w = world();
  if (LookupStamp now = w.lookupStamp(); !(now == kept.at) || kept.at.index == 0) {
    kept.cameras = w.findAll<Camera>();
    kept.at = now;
  }
  Camera* first = nullptr;
  for (Camera* c : kept.cameras) {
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
