#pragma once

namespace eng {

class Object;
class Scene;
class SceneObject;

/// A service the frame loop ticks at fixed points (physics, tweens, rendering). Systems run in the
/// order they were added.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  /// One fixed step, after every component's physics-step hook: move the world, report contacts.
  virtual void physicsStep(float stepSeconds) {}
  /// After the frame hooks, before the routines.
  virtual void frame(float frameSeconds) {}
  /// After the after-frame hooks.
  virtual void afterFrame() {}
  /// Draw the frame.
  virtual void render() {}
  /// An object is about to be freed (after its destroy hooks).
  virtual void objectDestroyed(Object& object) {}
  /// An object moved to another parent, or to its scene's roots: what is below it now hangs
  /// under other ancestors.
  virtual void parentChanged(SceneObject& object) {}
};

}  // namespace eng
