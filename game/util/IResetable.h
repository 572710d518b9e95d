#pragma once

/// A component that can be put back to its start state.
class IResetable {
 public:
  virtual ~IResetable() = default;
  virtual void Reset() = 0;
};
