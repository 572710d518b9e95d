/*
 * Submits the mesh with its material and the object's current local-to-world matrix, so movement
 * shows on the next submit; without a mesh nothing is drawn.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"

namespace eng {

const TypeInfo& MeshRenderer::staticType() {
  static const TypeInfo& t = describe<MeshRenderer>("MeshRenderer").base<Renderer>().field<&MeshRenderer::mesh>().done();
  return t;
}

void MeshRenderer::submit(RenderBackend& backend) const {
  if (mesh) backend.drawMesh({mesh.get(), material.get(), object().localToWorld(), {}});
}

}  // namespace eng
