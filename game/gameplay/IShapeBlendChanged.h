#pragma once

/// A component on a shape's object or below it that follows the shape's blend value.
class IShapeBlendChanged {
 public:
  virtual ~IShapeBlendChanged() = default;
  /// Called with the blend value (0..1) each time the shape applies it.
  virtual void OnShapeBlendChanged(float value01) = 0;
};
