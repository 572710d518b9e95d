/*
 * Writes Color to the "_Color" property of the renderer's own material once, before the first
 * frame. A later change to the field is not picked up here, and an object without a renderer only
 * logs an error.
 */
#include "game/scenery/MaterialColor.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

const eng::TypeInfo& MaterialColor::staticType() {
  static const eng::TypeInfo& t =
      eng::describe<MaterialColor>("MaterialColor").base<eng::Component>().field<&MaterialColor::Color>().done();
  return t;
}

void MaterialColor::onBeforeFirstFrame() {
  eng::Renderer* renderer = object().get<eng::Renderer>();
  if (!renderer) {
    eng::Log::errorf("MaterialColor on '{}' has no renderer on its object; the colour is not set", object().name());
    return;
  }
  renderer->ownMaterial()->setColor("_Color", Color);
}
