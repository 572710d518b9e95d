/*
 * Keeps a mesh's derived data in step with its vertices and makes new meshes from it: a full copy,
 * or a bake with the blend shapes added in. Bounds are stored rather than computed on demand, so
 * bake() refreshes them at its end while copy() carries them over. Loading from JSON only picks a
 * procedural shape by name.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Type.h"

namespace eng {

namespace {
std::string knownShapes() {
  std::string out;
  for (const std::string& n : Mesh::shapeNames()) out += (out.empty() ? "" : ", ") + n;
  return out;
}
}  // namespace

const TypeInfo& Mesh::staticType() {
  static const TypeInfo& t = describe<Mesh>("Mesh").base<Asset>().done();
  return t;
}

Mesh::SubMesh Mesh::subMesh(size_t i) const {
  // With no ranges stored, i is ignored; otherwise at() throws std::out_of_range for a bad index.
  if (subMeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
  return subMeshes.at(i);
}

int Mesh::blendShapeIndex(std::string_view name) const {
  for (size_t i = 0; i < blendShapes.size(); ++i)
    if (blendShapes[i].name == name) return static_cast<int>(i);
  return -1;
}

void Mesh::recalculateBounds() { bounds_ = Bounds::enclosing(positions); }

void Mesh::recalculateNormals() {
  normals.assign(positions.size(), Vec3(0));
  // Indices left over after the last full triple are ignored: 7 indices give two triangles. Only
  // triangles that share an index are smoothed together, so vertices duplicated along an edge keep
  // it hard.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // The unnormalised cross product is twice the area: big triangles count for more.
    Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vec3& n : normals) {
    float len = glm::length(n);
    // A vertex in no triangle, or whose sums cancel out, has length 0 and cannot be divided by it;
    // it points straight up instead.
    n = len > 0 ? n / len : Vec3(0, 1, 0);
  }
}

std::shared_ptr<Mesh> Mesh::copy() const {
  auto m = std::make_shared<Mesh>();
  m->positions = positions;
  m->normals = normals;
  m->uvs = uvs;
  m->indices = indices;
  m->subMeshes = subMeshes;
  m->blendShapes = blendShapes;
  m->bounds_ = bounds_;
  return m;
}

std::shared_ptr<Mesh> Mesh::bake(std::span<const float> weights) const {
  auto m = std::make_shared<Mesh>();
  m->positions = positions;
  m->normals = normals;
  m->uvs = uvs;
  m->indices = indices;
  m->subMeshes = subMeshes;
  bool normalsMoved = false;
  for (size_t s = 0; s < blendShapes.size() && s < weights.size(); ++s) {
    // Weight 50 gives k = 0.5, half of each delta. Weights are not clamped, so 150 overshoots the
    // shape.
    float k = weights[s] / 100.0f;
    if (k == 0) continue;
    const BlendShape& shape = blendShapes[s];
    for (size_t v = 0; v < m->positions.size() && v < shape.positionDeltas.size(); ++v) m->positions[v] += shape.positionDeltas[v] * k;
    for (size_t v = 0; v < m->normals.size() && v < shape.normalDeltas.size(); ++v) m->normals[v] += shape.normalDeltas[v] * k;
    normalsMoved = normalsMoved || !shape.normalDeltas.empty();
  }
  // Adding deltas leaves the normals off unit length.
  if (normalsMoved)
    for (Vec3& n : m->normals) {
      float len = glm::length(n);
      if (len > 0) n /= len;
    }
  m->recalculateBounds();
  return m;
}

std::shared_ptr<Mesh> Mesh::fromJson(const Json& data, const std::string& name, const std::string& file) {
  const Json& shape = data.get("shape");
  if (!shape.isString()) {
    Log::error(file + ": mesh '" + name + "' needs a \"shape\" (one of " + knownShapes() + ")");
    return nullptr;
  }
  auto mesh = makeShape(shape.asString());
  if (!mesh) {
    Log::error(file + ": mesh '" + name + "': unknown shape '" + shape.asString() + "' (one of " + knownShapes() + ")");
    return nullptr;
  }
  // makeShape() builds a new mesh on each call, so naming this one affects no other.
  mesh->setAssetName(name);
  return mesh;
}

}  // namespace eng
