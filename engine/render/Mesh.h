#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace eng {

class Json;

/// Triangle geometry on the CPU: vertices, index ranges (sub-meshes) and blend shapes, which move
/// every vertex by a weighted delta. A mesh is shared by every renderer that shows it; deforming
/// one renderer's copy goes through bake(), which makes a new mesh.
class Mesh : public Asset {
 public:
  ENG_REFLECTED();

  /// One morph target: a delta per vertex, added at weight 100.
  struct BlendShape {
    std::string name;
    std::vector<Vec3> positionDeltas;
    std::vector<Vec3> normalDeltas;
  };
  /// A range of `indices` drawn with one material.
  struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
  };

  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  /// Triangles, three indices each, wound so that cross(b - a, c - a) points to the front side.
  std::vector<uint32_t> indices;
  /// Empty means one sub-mesh over all indices.
  std::vector<SubMesh> subMeshes;
  std::vector<BlendShape> blendShapes;

  size_t vertexCount() const { return positions.size(); }
  size_t subMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
  SubMesh subMesh(size_t i) const;
  /// Index of the blend shape with that name, or -1.
  int blendShapeIndex(std::string_view name) const;
  const Bounds& bounds() const { return bounds_; }
  /// Recomputes the bounds from the positions; call after editing them.
  void recalculateBounds();
  /// Smooth normals from the triangles, weighted by triangle area.
  void recalculateNormals();
  /// A new static mesh with the blend shapes applied at these weights (0..100 each, one per
  /// blend shape; missing weights count as 0). The result has no blend shapes of its own.
  std::shared_ptr<Mesh> bake(std::span<const float> weights) const;
  /// A deep copy (same data, new identity).
  std::shared_ptr<Mesh> copy() const;

  /// A procedural mesh by shape name (a morph or a primitive); null for an unknown name.
  static std::shared_ptr<Mesh> makeShape(std::string_view shape);
  /// A shape with exactly one blend shape, named like the shape: "ballToDisc", "ballToStar", "cubeToStar",
  /// "capsuleToCube". Null for an unknown name.
  static std::shared_ptr<Mesh> makeMorph(std::string_view shape);
  /// A plain shape without blend shapes: "cube", "sphere", "plane", "quad", "cylinder",
  /// "grassBlade". Null for an unknown name.
  static std::shared_ptr<Mesh> makePrimitive(std::string_view shape);
  /// Every name makeShape knows.
  static std::vector<std::string> shapeNames();
  /// Reads {"type": "Mesh", "shape": "ballToDisc"}; null with a logged message naming the file.
  static std::shared_ptr<Mesh> fromJson(const Json& data, const std::string& name, const std::string& file);

 private:
  Bounds bounds_;
};

}  // namespace eng
