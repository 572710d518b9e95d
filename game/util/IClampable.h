#pragma once

/// Something that keeps values of T within its bounds.
template <class T>
class IClampable {
 public:
  virtual ~IClampable() = default;
  /// The value kept within the bounds.
  virtual T ClampValue(T value) const = 0;
  /// Clamps the pointed-to value in place (the pointer keeps this overload apart from the other).
  virtual void ClampValue(T* value) const = 0;
};
