#pragma once

/// An inclusive range of T that can test a value and draw one.
template <class T>
class IRange {
 public:
  virtual ~IRange() = default;
  virtual bool IsInRange(T value) const = 0;
  virtual T Random() const = 0;
};
