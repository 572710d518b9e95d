#pragma once
#include <memory>

#include "engine/render/Renderer.h"

namespace eng {

class Mesh;

/// Draws a mesh at its object's transform, every sub-mesh with the renderer's material.
class MeshRenderer : public Renderer {
 public:
  static const TypeInfo& staticType();
  const TypeInfo& type() const override { return staticType(); }

  std::shared_ptr<Mesh> mesh;
};

}  // namespace eng
