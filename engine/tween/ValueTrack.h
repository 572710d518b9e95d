#pragma once
#include <functional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/MixExact.h"
#include "engine/tween/TweenTrack.h"

namespace eng {

/// Moves a float or a colour through a setter, from a fixed value or from what the getter reads
/// when the tween begins.
template <class T>
class ValueTrack final : public TweenTrack {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  ValueTrack(Getter get, Setter set, T to) : get_(std::move(get)), set_(std::move(set)), to_(to) {}
  ValueTrack(T from, Setter set, T to) : set_(std::move(set)), from_(from), to_(to) {}

  bool begin() override {
    if (get_) from_ = get_();
    return true;
  }
  bool apply(float eased, float) override {
    set_(mixExact(from_, to_, eased));
    return true;
  }

 private:
  Getter get_;
  Setter set_;
  T from_{};
  T to_;
};

}  // namespace eng
