#include "game/scenery/MaterialBlink.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

const eng::TypeInfo& MaterialBlink::staticType() {
  static const eng::TypeInfo& t = eng::describe<MaterialBlink>("MaterialBlink")
                                      .base<eng::Component>()
                                      .field<&MaterialBlink::State>()
                                      .field<&MaterialBlink::OnDuration>()
                                      .field<&MaterialBlink::OffDuration>()
                                      .field<&MaterialBlink::ColorProperty>()
                                      .field<&MaterialBlink::OnColor>()
                                      .field<&MaterialBlink::OffColor>()
                                      .hidden<&MaterialBlink::mat>()
                                      .hidden<&MaterialBlink::nextSwitch>()
                                      .done();
  return t;
}

void MaterialBlink::onBeforeFirstFrame() {
  eng::Renderer* renderer = object().get<eng::Renderer>();
  if (!renderer) {
    eng::Log::errorf("MaterialBlink on '{}' has no renderer on its object; nothing blinks", object().name());
    return;
  }
  // The renderer's own copy, so other objects sharing the material keep their colour.
  mat = renderer->ownMaterial();
}

void MaterialBlink::onFrame() {
  const float now = static_cast<float>(eng::Time::gameTime());
  if (!mat || now < nextSwitch) return;
  mat->setColor(ColorProperty, State ? OnColor : OffColor);
  State = !State;
  const float duration = State ? OnDuration : OffDuration;
  nextSwitch += duration;
  // Fallen a whole phase behind (a level loaded long after start, a long pause, a hitch): count
  // from now, or it would switch every frame until it caught up.
  if (nextSwitch <= now) nextSwitch = now + duration;
}
