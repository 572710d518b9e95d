#pragma once
#include <memory>

#include "engine/render/Renderer.h"

namespace eng {

class Mesh;

/// Draws a mesh at its object's transform, every sub-mesh with the renderer's material.
class MeshRenderer : public Renderer {
 public:
  ENG_REFLECTED();

  void submit(RenderBackend& backend) const override;

  std::shared_ptr<Mesh> mesh;
};

}  // namespace eng
