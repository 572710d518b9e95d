#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace eng {

class Material;
class RenderBackend;

/// Base of the components that draw something with a material. The material is shared with every
/// other renderer that names it until ownMaterial() gives this renderer a copy of its own.
class Renderer : public Component {
 public:
  ENG_REFLECTED();

  /// The material drawn: a shared one, or this renderer's own copy once ownMaterial() made it.
  /// Assigning another material draws that one (shared again until the next ownMaterial()).
  std::shared_ptr<Material> material;

  /// This renderer's own copy of its material, made on first use (an empty "lit" material when it
  /// had none); changing it leaves every other user of the shared material alone.
  const std::shared_ptr<Material>& ownMaterial();
  /// True while the drawn material is this renderer's own copy.
  bool ownsMaterial() const { return own_ && own_ == material; }

  /// Hands what this renderer shows to the backend (nothing while it has nothing to show). The
  /// render system calls it for an enabled renderer on an active object on a layer its camera sees.
  virtual void submit(RenderBackend& backend) const {}

  // The render system keeps the renderers it may draw; these tell it the list is out of date.
  // A type below that overrides them calls these too.
  void onEnabled() override;
  void onDisabled() override;

 private:
  // Not in the table: a clone draws what its source draws and makes its own copy on first use.
  std::shared_ptr<Material> own_;
};

}  // namespace eng
