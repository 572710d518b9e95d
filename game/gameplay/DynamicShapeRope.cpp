/*
 * Turns a shape's blend value into a rope length. The rope is looked up once at creation, and each
 * blend change then writes straight into it.
 */
#include "game/gameplay/DynamicShapeRope.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "game/gameplay/Rope.h"

const eng::TypeInfo& DynamicShapeRope::staticType() {
  static const eng::TypeInfo& t = eng::describe<DynamicShapeRope>("DynamicShapeRope")
                                      .base<eng::Component>()
                                      .field<&DynamicShapeRope::maxLength>()
                                      .field<&DynamicShapeRope::minLength>()
                                      .field<&DynamicShapeRope::curve>()
                                      .field<&DynamicShapeRope::rope>()
                                      .done();
  return t;
}

void DynamicShapeRope::onCreated() {
  rope = object().get<::Rope>();
  if (!rope) eng::Log::warningf("DynamicShapeRope on '{}' has no rope beside it; the blend value moves nothing", object().name());
}

void DynamicShapeRope::OnShapeBlendChanged(float value01) {
  // With the default fields and a value of 0.5 the linear curve gives 0.5, so the length is 0.1 +
  // 0.9 * 0.5 = 0.55. Without a rope the value is dropped.
  if (::Rope* r = rope.get()) r->Length = eng::lerpClamped(minLength, maxLength, curve.Evaluate(value01));
}
