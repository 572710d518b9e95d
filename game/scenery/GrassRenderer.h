#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Material;
class Mesh;
}  // namespace eng

/// Scatters copies of one small mesh (grass blades, flowers) over a rectangle centred on its
/// object and draws them every frame as one instanced draw. The placement comes from Seed, so the
/// same scene always shows the same grass; it is made once, before the first frame, and does not
/// follow the object afterwards.
class GrassRenderer : public eng::Component {
 public:
  ENG_REFLECTED();

  /// The most copies one renderer makes: the limit of one instanced draw.
  static constexpr int32_t MaxCount = 1023;

  /// Drawn for every copy (sub-mesh 0).
  std::shared_ptr<eng::Mesh> Mesh;
  /// Shared by every copy; it must draw instanced.
  std::shared_ptr<eng::Material> Material;
  int32_t Seed = 1;
  /// x and z extent of the rectangle, world units.
  eng::Vec2 Size{0, 0};
  /// Copies per square unit.
  float Density = 10;
  /// Range of each copy's Euler angles, degrees (z, then x, then y).
  eng::Vec3 RotationMin{0.0f};
  eng::Vec3 RotationMax{0.0f};
  /// Range of each copy's scale per axis.
  eng::Vec3 ScaleMin{1.0f};
  eng::Vec3 ScaleMax{1.0f};
  /// One world transform per copy, rebuilt before the first frame.
  std::vector<eng::Mat4> matrices;

  void onBeforeFirstFrame() override;
  void onFrame() override;

 private:
  void Generate();
  // What the render is handed each frame: made once from matrices, so a field that stands still
  // costs no copy per frame.
  std::shared_ptr<const std::vector<eng::Mat4>> drawn_;
};
