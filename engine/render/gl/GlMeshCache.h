#pragma once
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace eng {

class Mesh;

/// Meshes uploaded to the GPU, one entry per mesh the frame draws. A vertex carries its position,
/// normal and uv and the deltas of blend shape 0, so the common one-shape morph costs nothing on
/// the CPU; other weights are applied on the CPU into a buffer of the mesh's own.
class GlMeshCache {
 public:
  struct Entry {
    unsigned vao = 0;
    unsigned vbo = 0;
    unsigned ibo = 0;
    /// Same buffers plus the per-instance matrices of the shared instance buffer.
    unsigned instancedVao = 0;
    /// CPU-morphed copy of the vertices (meshes with several blend shapes in use).
    unsigned morphVao = 0;
    unsigned morphVbo = 0;
    uint32_t indexCount = 0;
    // Tells a mesh from a later one at the same address.
    const void* positions = nullptr;
    const void* indices = nullptr;
    size_t vertexCount = 0;
    int64_t lastUsed = 0;
  };
  /// Floats per vertex: position, normal, uv, position delta, normal delta.
  static constexpr int VertexFloats = 14;

  GlMeshCache();
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  /// The uploaded mesh, made on first use; null for a mesh with nothing to draw.
  Entry* get(const Mesh& mesh, int64_t frame);
  /// The VAO that draws the mesh with this instance buffer bound as matrices.
  unsigned instancedVao(Entry& entry, unsigned instanceBuffer);
  /// Uploads the mesh deformed at the weights (0..100) into its own morph buffer; returns that VAO.
  unsigned morphedVao(Entry& entry, const Mesh& mesh, std::span<const float> weights);
  /// Frees meshes not drawn for a while (their memory may belong to a new mesh by now).
  void evictOlderThan(int64_t frame);
  size_t size() const { return entries_.size(); }

 private:
  static void release(Entry& e);
  std::unordered_map<const Mesh*, Entry> entries_;
  std::vector<float> scratch_;
};

}  // namespace eng
