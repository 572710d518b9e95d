#pragma once
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenHandle.h"

namespace eng {

class Object;
class Tweens;

/// Sets up a tween just made by the manager; each setter answers the builder so that settings chain.
/// A builder whose tween has ended changes nothing.
class TweenBuilder {
 public:
  TweenBuilder(Tweens& owner, TweenHandle handle) : owner_(&owner), handle_(handle) {}

  /// Seconds to wait before the tween begins (and reads its start values).
  TweenBuilder& delay(float seconds);
  TweenBuilder& ease(Ease curve);
  /// count runs of the duration; -1 for ever. Two yoyo loops go there and back.
  TweenBuilder& loops(int count, LoopType type = LoopType::Restart);
  /// Runs on real time, ignoring the time scale.
  TweenBuilder& realTime(bool on = true);
  /// The object killByTarget names the tween by; once it is destroyed the tween ends silently.
  /// Transform tweens start with their scene object as target.
  TweenBuilder& target(const Object* object);
  /// An opaque key for killByTarget (a material, a model): never dereferenced.
  TweenBuilder& target(const void* key);
  /// Called every frame the tween has changed its value, after the change.
  TweenBuilder& onUpdate(std::function<void()> fn);
  /// Called once when the tween reaches its end, or is killed with completion.
  TweenBuilder& onComplete(std::function<void()> fn);

  TweenHandle handle() const { return handle_; }
  operator TweenHandle() const { return handle_; }

 private:
  Tweens* owner_;
  TweenHandle handle_;
};

}  // namespace eng
