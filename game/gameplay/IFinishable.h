#pragma once

/// Something a finish platform can end: it reports the finish, plays its effect and goes away.
class IFinishable {
 public:
  virtual ~IFinishable() = default;
  virtual void OnFinish() = 0;
};
