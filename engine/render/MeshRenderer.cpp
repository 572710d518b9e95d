#include "engine/render/MeshRenderer.h"

#include "engine/core/Type.h"
#include "engine/render/Mesh.h"

namespace eng {

const TypeInfo& MeshRenderer::staticType() {
  static const TypeInfo& t = describe<MeshRenderer>("MeshRenderer").base<Renderer>().field<&MeshRenderer::mesh>().done();
  return t;
}

}  // namespace eng
