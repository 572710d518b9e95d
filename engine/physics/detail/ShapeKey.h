#pragma once
// The few numbers that make a sphere or a box shape. Internal to the physics module.
#include <cstdint>
#include <cstring>
#include <memory>

namespace eng::detail {

struct PhysicsShape;

struct ShapeKey {
  enum Kind : uint32_t { Sphere = 1, Box = 2 };
  uint32_t kind = 0;
  /// A sphere's radius (the rest zero), or a box's half extents, in world units.
  float size[3] = {0, 0, 0};
  /// The shape's centre in the collider object's frame, scaled.
  float center[3] = {0, 0, 0};

  // Bit for bit: a shared shape must be the very one the collider would have built itself, and a
  // centre of -0 is not quite one of 0 once Bullet multiplies through it.
  bool operator==(const ShapeKey& other) const { return std::memcmp(this, &other, sizeof(ShapeKey)) == 0; }
  struct Hash {
    size_t operator()(const ShapeKey& key) const noexcept;
  };

  std::unique_ptr<PhysicsShape> build() const;
};
static_assert(sizeof(ShapeKey) == 7 * 4, "compared and hashed as bytes: no padding");

}  // namespace eng::detail
