#pragma once
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace eng {
class Component;
class SceneObject;
}  // namespace eng

/// Shortcuts on scene objects: position and scale components, bounds, destruction.
class SceneObjectEx {
 public:
  /// Destroys the object at the end of the frame.
  static void Destroy(eng::SceneObject& go);
  /// The world-space box around the object: its position, grown to enclose the active mesh,
  /// skinned-mesh and line renderers on it and below it, then its active colliders. Particle
  /// effects are left out: their particles come and go.
  static eng::Bounds GetBounds(const eng::SceneObject& g);

  static float x(const eng::SceneObject& g);
  static float y(const eng::SceneObject& g);
  static float z(const eng::SceneObject& g);
  /// Sets one component of the world position, keeping the other two.
  static void x(eng::SceneObject& g, float value);
  static void y(eng::SceneObject& g, float value);
  static void z(eng::SceneObject& g, float value);

  static float lsx(const eng::SceneObject& g);
  static float lsy(const eng::SceneObject& g);
  static float lsz(const eng::SceneObject& g);
  /// Sets one component of the local scale, keeping the other two.
  static void lsx(eng::SceneObject& g, float value);
  static void lsy(eng::SceneObject& g, float value);
  static void lsz(eng::SceneObject& g, float value);

  static eng::Vec2 xy(const eng::Vec3& v) { return {v.x, v.y}; }
  static eng::Vec2 xz(const eng::Vec3& v) { return {v.x, v.z}; }
  static eng::Vec2 yz(const eng::Vec3& v) { return {v.y, v.z}; }

  /// World distance between the objects of two components.
  static float Distance(const eng::Component& a, const eng::Component& b);
};
