/*
 * Uploads meshes to GPU buffers on first use and hands out vertex arrays that draw them plain,
 * instanced or morphed on the CPU. get() comes first; its entry is then passed to instancedVao()
 * or morphedVao(), which add their own objects to it when first asked. fillVertices() writes the
 * interleaved data into the shared scratch_ buffer, and one layout serves all three kinds of
 * vertex array. Calls that create or free entries need a current GL context.
 */
#include "engine/render/gl/GlMeshCache.h"

#include "engine/render/gl/GlApi.h"

#include "engine/render/Mesh.h"

namespace eng {

namespace {

// Blends the weights into position and normal, and with `deltas` also stores shape 0's deltas in
// floats 8 to 13. get() passes no weights but wants the deltas; morphedVao() does the opposite,
// leaving those floats zero so that shape 0 cannot count twice.
void fillVertices(const Mesh& mesh, std::span<const float> weights, bool deltas, std::vector<float>& out) {
  size_t n = mesh.vertexCount();
  out.assign(n * GlMeshCache::VertexFloats, 0.0f);
  const Mesh::BlendShape* first = deltas && !mesh.blendShapes.empty() ? &mesh.blendShapes[0] : nullptr;
  for (size_t i = 0; i < n; ++i) {
    float* v = out.data() + i * GlMeshCache::VertexFloats;
    Vec3 p = mesh.positions[i];
    Vec3 nrm = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0);
    for (size_t s = 0; s < weights.size() && s < mesh.blendShapes.size(); ++s) {
      // A weight of 50 gives 0.5, so a delta of (0, 2, 0) moves the vertex by (0, 1, 0).
      float w = weights[s] / 100.0f;
      if (w == 0) continue;
      const auto& shape = mesh.blendShapes[s];
      // A shape's delta arrays may be shorter than the mesh; vertices past their end stay unmoved.
      if (i < shape.positionDeltas.size()) p += shape.positionDeltas[i] * w;
      if (i < shape.normalDeltas.size()) nrm += shape.normalDeltas[i] * w;
    }
    Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0);
    v[0] = p.x, v[1] = p.y, v[2] = p.z;
    v[3] = nrm.x, v[4] = nrm.y, v[5] = nrm.z;
    v[6] = uv.x, v[7] = uv.y;
    if (first) {
      if (i < first->positionDeltas.size())
        v[8] = first->positionDeltas[i].x, v[9] = first->positionDeltas[i].y, v[10] = first->positionDeltas[i].z;
      if (i < first->normalDeltas.size())
        v[11] = first->normalDeltas[i].x, v[12] = first->normalDeltas[i].y, v[13] = first->normalDeltas[i].z;
    }
  }
}

// The caller must have bound the target vertex array, since both the attribute pointers and the
// index buffer binding are recorded in it.
void vertexLayout(unsigned vbo, unsigned ibo) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  const GLsizei stride = GlMeshCache::VertexFloats * sizeof(float);
  const int sizes[] = {3, 3, 2, 3, 3};
  size_t offset = 0;
  for (int a = 0; a < 5; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
    // The attributes start at floats 0, 3, 6, 8 and 11 of the 14 in a vertex.
    offset += sizes[a];
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
}

}  // namespace

GlMeshCache::GlMeshCache() = default;

GlMeshCache::~GlMeshCache() {
  for (auto& [m, e] : entries_) release(e);
}

// The instance buffer that instancedVao() refers to belongs to the caller and is not deleted here.
void GlMeshCache::release(Entry& e) {
  glDeleteVertexArrays(1, &e.vao);
  if (e.instancedVao) glDeleteVertexArrays(1, &e.instancedVao);
  if (e.morphVao) glDeleteVertexArrays(1, &e.morphVao);
  glDeleteBuffers(1, &e.vbo);
  glDeleteBuffers(1, &e.ibo);
  if (e.morphVbo) glDeleteBuffers(1, &e.morphVbo);
  e = Entry{};
}

GlMeshCache::Entry* GlMeshCache::get(const Mesh& mesh, int64_t frame) {
  if (mesh.vertexCount() == 0 || mesh.indices.empty()) return nullptr;
  auto it = entries_.find(&mesh);
  if (it != entries_.end()) {
    Entry& e = it->second;
    // Compares array addresses and counts, not contents, so editing values in place keeps the
    // earlier upload.
    if (e.positions == mesh.positions.data() && e.indices == mesh.indices.data() && e.vertexCount == mesh.vertexCount() &&
        e.indexCount == mesh.indices.size()) {
      e.lastUsed = frame;
      return &e;
    }
    release(e);
    entries_.erase(it);
  }
  Entry e;
  fillVertices(mesh, {}, true, scratch_);
  glGenVertexArrays(1, &e.vao);
  glGenBuffers(1, &e.vbo);
  glGenBuffers(1, &e.ibo);
  glBindVertexArray(e.vao);
  glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch_.size() * sizeof(float)), scratch_.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(), GL_STATIC_DRAW);
  vertexLayout(e.vbo, e.ibo);
  // Unbinding keeps later index buffer binds from changing this vertex array.
  glBindVertexArray(0);
  e.indexCount = uint32_t(mesh.indices.size());
  e.positions = mesh.positions.data();
  e.indices = mesh.indices.data();
  e.vertexCount = mesh.vertexCount();
  e.lastUsed = frame;
  // An unordered_map keeps its elements in place when it rehashes, so the returned pointer holds
  // until this entry is erased.
  return &entries_.emplace(&mesh, e).first->second;
}

unsigned GlMeshCache::instancedVao(Entry& e, unsigned instanceBuffer) {
  // The vertex array keeps the instance buffer of the first call; a different one passed later has
  // no effect on it.
  if (e.instancedVao) return e.instancedVao;
  glGenVertexArrays(1, &e.instancedVao);
  glBindVertexArray(e.instancedVao);
  vertexLayout(e.vbo, e.ibo);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  for (int c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(5 + c);
    // A matrix takes four vec4 attributes, 5 to 8, set 16 bytes apart in a 64-byte stride; the
    // divisor of 1 advances them once per instance.
    glVertexAttribPointer(5 + c, 4, GL_FLOAT, GL_FALSE, sizeof(float) * 16, reinterpret_cast<void*>(sizeof(float) * 4 * c));
    glVertexAttribDivisor(5 + c, 1);
  }
  glBindVertexArray(0);
  return e.instancedVao;
}

unsigned GlMeshCache::morphedVao(Entry& e, const Mesh& mesh, std::span<const float> weights) {
  fillVertices(mesh, weights, false, scratch_);
  if (!e.morphVao) {
    glGenVertexArrays(1, &e.morphVao);
    glGenBuffers(1, &e.morphVbo);
    glBindVertexArray(e.morphVao);
    // Only the vertices differ from the plain mesh, so the index buffer is shared.
    vertexLayout(e.morphVbo, e.ibo);
    glBindVertexArray(0);
  }
  // The vertex array refers to the buffer by name, so refilling it needs no new layout.
  glBindBuffer(GL_ARRAY_BUFFER, e.morphVbo);
  // A fresh store each time, so a draw still reading the last one never waits.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch_.size() * sizeof(float)), scratch_.data(), GL_STREAM_DRAW);
  return e.morphVao;
}

void GlMeshCache::evictOlderThan(int64_t frame) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // The bound is exclusive: with frame 100, an entry last used in frame 99 goes and one used in
    // 100 stays.
    if (it->second.lastUsed < frame) {
      release(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
