/*
 * Destroys shapes that touch a trigger volume, after checking at creation that the object has such
 * a trigger.
 */
#include "game/gameplay/FallZone.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/BlendShape.h"
#include "game/util/SceneObjectEx.h"

const eng::TypeInfo& FallZone::staticType() {
  static const eng::TypeInfo& t = eng::describe<FallZone>("FallZone").base<eng::Component>().done();
  return t;
}

void FallZone::onCreated() {
  for (const eng::Collider* c : object().getAll<eng::Collider>())
    if (c->isTrigger()) return;
  eng::Log::errorf("FallZone on '{}': no trigger collider on the object; nothing falls into it", object().name());
}

void FallZone::onTriggerBegin(eng::Collider& other) {
  // The collider may sit on a child of the shape, so the search goes upwards and the shape's whole
  // object is destroyed. Anything without a shape passes through.
  if (BlendShape* shape = other.object().getInParents<BlendShape>()) SceneObjectEx::Destroy(shape->object());
}
