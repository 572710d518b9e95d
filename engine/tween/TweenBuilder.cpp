/*
 * Applies settings to a tween the manager already holds, looking its handle up anew in each
 * setter. When the tween has ended the lookup finds nothing, so the setter skips the change and
 * still returns the builder for chaining. Target and key go through the manager rather than
 * straight into the entry, because the lists used by group kills must change with them.
 */
#include "engine/tween/TweenBuilder.h"

#include "engine/tween/Tweens.h"

namespace eng {

TweenBuilder& TweenBuilder::delay(float seconds) {
  // Negative and NaN delays become 0.
  if (auto* e = owner_->find(handle_)) e->delay = seconds > 0 ? seconds : 0;
  return *this;
}

TweenBuilder& TweenBuilder::ease(Ease curve) {
  if (auto* e = owner_->find(handle_)) e->ease = curve;
  return *this;
}

TweenBuilder& TweenBuilder::loops(int count, LoopType type) {
  if (auto* e = owner_->find(handle_)) {
    // Any negative count means endless, and 0 is raised to one run.
    e->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    e->loopType = type;
  }
  return *this;
}

TweenBuilder& TweenBuilder::realTime(bool on) {
  if (auto* e = owner_->find(handle_)) e->realTime = on;
  return *this;
}

TweenBuilder& TweenBuilder::target(const Object* object) {
  // A handle only resolves the object, it never writes through it.
  if (owner_->find(handle_)) owner_->setTarget(handle_.slot, const_cast<Object*>(object));
  return *this;
}

TweenBuilder& TweenBuilder::target(const void* key) {
  if (owner_->find(handle_)) owner_->setKey(handle_.slot, key);
  return *this;
}

TweenBuilder& TweenBuilder::onUpdate(std::function<void()> fn) {
  if (auto* e = owner_->find(handle_)) e->onUpdate = std::move(fn);
  return *this;
}

TweenBuilder& TweenBuilder::onComplete(std::function<void()> fn) {
  if (auto* e = owner_->find(handle_)) e->onComplete = std::move(fn);
  return *this;
}

}  // namespace eng
