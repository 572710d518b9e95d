#include "engine/render/Renderer.h"

#include "engine/core/Type.h"
#include "engine/render/Material.h"

namespace eng {

const TypeInfo& Renderer::staticType() {
  static const TypeInfo& t = describe<Renderer>("Renderer").base<Component>().field<&Renderer::material>().done();
  return t;
}

const std::shared_ptr<Material>& Renderer::ownMaterial() {
  if (!ownsMaterial()) {
    own_ = material ? material->copy() : std::make_shared<Material>();
    material = own_;
  }
  return material;
}

}  // namespace eng
