#pragma once

/// Something a wall destroyer can break.
class IDestroyable {
 public:
  virtual ~IDestroyable() = default;
  virtual void DestroyMe() = 0;
};
