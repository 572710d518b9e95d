/*
 * Tells the current world's render system when a renderer is switched on or off, and gives a
 * renderer a private material on demand.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

namespace eng {

const TypeInfo& Renderer::staticType() {
  static const TypeInfo& t = describe<Renderer>("Renderer").base<Component>().field<&Renderer::material>().done();
  return t;
}

namespace {
void renderersChanged() {
  if (!World::exists()) return;
  // A world may have no RenderSystem, and then there is no list to refresh.
  if (auto* render = world().system<RenderSystem>()) render->renderersChanged();
}
}  // namespace

void Renderer::onEnabled() { renderersChanged(); }
void Renderer::onDisabled() { renderersChanged(); }

const std::shared_ptr<Material>& Renderer::ownMaterial() {
  if (!ownsMaterial()) {
    // Reassigning `material` makes it differ from own_, so the next call copies the new material
    // and lets go of the earlier copy.
    own_ = material ? material->copy() : std::make_shared<Material>();
    material = own_;
  }
  return material;
}

}  // namespace eng
