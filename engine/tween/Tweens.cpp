/*
 * Runs a world's tweens from slots that are reused once their tween has ended. Making a tween
 * fills a slot through add() and lists it; frame() then steps the live entries, and each step
 * waits out the delay, begins the track once, shows a value and finishes after the last loop.
 * Killing or finishing marks an entry dead, but its slot is released only in the sweep after the
 * stepping, so entries stay valid while their callbacks run. Slots are also filed by target and
 * key, which spares group kills a full search.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/JumpTrack.h"
#include "engine/tween/ShakeTrack.h"
#include "engine/tween/ValueTrack.h"
#include "engine/tween/VectorTrack.h"

namespace eng {

namespace {
// One counter for the whole run, so that ids never repeat across managers or worlds.
uint32_t g_lastId = 0;

uint32_t nextId() {
  // On wrap-around the counter passes over 0, which marks an unset handle.
  if (++g_lastId == 0) ++g_lastId;
  return g_lastId;
}

// A fixed seed: a headless run shakes the same way every time, and shakes draw nothing from the
// game's shared random source.
constexpr unsigned ShakeSeed = 0x5eed7;
}  // namespace

Tweens::Tweens() : random_(ShakeSeed) {}
Tweens::~Tweens() = default;

Tweens& Tweens::of(World& world) {
  if (Tweens* t = world.system<Tweens>()) return *t;
  return static_cast<Tweens&>(world.ownSystem(std::make_unique<Tweens>()));
}

// ---------------------------------------------------------------------------------------------
// Making tweens

TweenBuilder Tweens::add(float seconds, std::unique_ptr<TweenTrack> track, SceneObject* target) {
  // Takes a freed slot before growing the deque; growth at the back leaves references to existing
  // entries valid.
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
  }
  Entry& e = entries_[slot];
  e.id = nextId();
  e.alive = true;
  e.duration = seconds > 0 ? seconds : 0;
  // Both clocks are noted, because the builder's realTime() may switch the tween to the other one
  // after this returns.
  e.gameStart = Time::gameTime();
  e.realStart = Time::realTime();
  setTarget(slot, target);
  e.track = std::move(track);
  (ticking_ ? pending_ : active_).push_back(slot);
  return TweenBuilder(*this, TweenHandle{slot, e.id});
}

TweenBuilder Tweens::value(float from, float to, float seconds, std::function<void(float)> onValue) {
  return add(seconds, std::make_unique<ValueTrack<float>>(from, std::move(onValue), to), nullptr);
}

TweenBuilder Tweens::floatTo(float* value, float to, float seconds) {
  return floatTo([value] { return *value; }, [value](float v) { *value = v; }, to, seconds);
}

TweenBuilder Tweens::floatTo(std::function<float()> get, std::function<void(float)> set, float to, float seconds) {
  return add(seconds, std::make_unique<ValueTrack<float>>(std::move(get), std::move(set), to), nullptr);
}

TweenBuilder Tweens::colorTo(std::function<Color()> get, std::function<void(Color)> set, const Color& to, float seconds) {
  return add(seconds, std::make_unique<ValueTrack<Color>>(std::move(get), std::move(set), to), nullptr);
}

TweenBuilder Tweens::alphaTo(std::function<Color()> get, std::function<void(Color)> set, float to, float seconds) {
  auto readAlpha = [get] { return get().a; };
  auto writeAlpha = [get, set = std::move(set)](float a) {
    Color c = get();
    c.a = a;
    set(c);
  };
  return add(seconds, std::make_unique<ValueTrack<float>>(readAlpha, writeAlpha, to), nullptr);
}

TweenBuilder Tweens::scaleTo(SceneObject& object, const Vec3& to, float seconds) {
  return add(seconds, std::make_unique<VectorTrack>(object, ObjectVector::LocalScale, to), &object);
}

TweenBuilder Tweens::moveTo(SceneObject& object, const Vec3& to, float seconds) {
  return add(seconds, std::make_unique<VectorTrack>(object, ObjectVector::Position, to), &object);
}

TweenBuilder Tweens::moveLocalTo(SceneObject& object, const Vec3& to, float seconds) {
  return add(seconds, std::make_unique<VectorTrack>(object, ObjectVector::LocalPosition, to), &object);
}

TweenBuilder Tweens::jumpTo(SceneObject& object, const Vec3& to, float power, int jumps, float seconds) {
  return add(seconds, std::make_unique<JumpTrack>(object, to, power, jumps), &object);
}

TweenBuilder Tweens::shakePosition(SceneObject& object, float seconds, const Vec3& strength, int vibrato, float randomness,
                                   bool fadeOut) {
  // The offsets are drawn from random_ here, at the call, so the order in which shakes are made
  // decides their pattern. `seconds` serves twice: it times the tween and sets the number of
  // strokes.
  return add(
      seconds,
      std::make_unique<ShakeTrack>(object, ObjectVector::LocalPosition, seconds, strength, vibrato, randomness, fadeOut, random_),
      &object);
}

TweenBuilder Tweens::shakeScale(SceneObject& object, float seconds, const Vec3& strength, int vibrato, float randomness,
                                bool fadeOut) {
  return add(seconds,
             std::make_unique<ShakeTrack>(object, ObjectVector::LocalScale, seconds, strength, vibrato, randomness, fadeOut, random_),
             &object);
}

TweenBuilder Tweens::delayedCall(float seconds, std::function<void()> fn, bool realTime) {
  // With no track there is nothing to apply: step() waits out the delay and then the duration, and
  // finish() runs fn.
  TweenBuilder b = add(seconds, nullptr, nullptr);
  b.realTime(realTime).onComplete(std::move(fn));
  return b;
}

// ---------------------------------------------------------------------------------------------
// Queries and kills

Tweens::Entry* Tweens::find(TweenHandle h) {
  if (h.id == 0 || h.slot >= entries_.size()) return nullptr;
  // The slot may have passed to a newer tween, so the id must match too; a dead entry awaiting
  // release counts as missing.
  Entry& e = entries_[h.slot];
  return e.alive && e.id == h.id ? &e : nullptr;
}

const Tweens::Entry* Tweens::find(TweenHandle h) const { return const_cast<Tweens*>(this)->find(h); }

bool Tweens::isActive(TweenHandle h) const { return find(h) != nullptr; }

size_t Tweens::activeCount() const {
  // Dead entries stay listed until the next sweep, so the list sizes alone could count too many.
  size_t n = 0;
  for (uint32_t s : active_) n += entries_[s].alive ? 1 : 0;
  for (uint32_t s : pending_) n += entries_[s].alive ? 1 : 0;
  return n;
}

bool Tweens::kill(TweenHandle h, bool complete) {
  Entry* e = find(h);
  if (!e) return false;
  // Dead before any callback runs: a kill from inside them (its own update) finds nothing to kill.
  // Out of the filing at once, so a target killed and tweened again and again (a flash restarted
  // by every touch in a burst) keeps a list of one.
  e->alive = false;
  unfile(h.slot);
  if (!complete || e->target.isDestroyed()) return true;
  // A tween killed during its delay has not read its start values yet. An even number of yoyo
  // loops ends on them, so they are needed even when jumping to the end.
  if (!e->begun) {
    e->begun = true;
    if (e->track && !e->track->begin()) return true;
  }
  if (show(*e, endProgress(*e))) finish(*e);
  return true;
}

namespace {
// Fills the gap with the last slot, so the list does not keep its order; killMatching() has to
// sort by id.
void unfileSlot(std::vector<uint32_t>& slots, uint32_t slot) {
  auto it = std::find(slots.begin(), slots.end(), slot);
  if (it == slots.end()) return;
  *it = slots.back();
  slots.pop_back();
}
}  // namespace

void Tweens::unfile(uint32_t slot) {
  const Entry& e = entries_[slot];
  auto drop = [slot](auto& index, const auto& key) {
    auto it = index.find(key);
    if (it == index.end()) return;
    unfileSlot(it->second, slot);
    if (it->second.empty()) index.erase(it);
  };
  if (e.target.isSet()) drop(byTarget_, targetKey(e.target.slot(), e.target.generation()));
  if (e.key) drop(byKey_, e.key);
}

// Unfiling comes first, as it looks the slot up under the old target. It removes the key's filing
// as well, which is why both are filed again.
void Tweens::setTarget(uint32_t slot, Object* target) {
  unfile(slot);
  Entry& e = entries_[slot];
  e.target = Ref<Object>(target);
  if (target) byTarget_[targetKey(target->slot(), target->generation())].push_back(slot);
  if (e.key) byKey_[e.key].push_back(slot);
}

void Tweens::setKey(uint32_t slot, const void* key) {
  unfile(slot);
  Entry& e = entries_[slot];
  e.key = key;
  if (e.target.isSet()) byTarget_[targetKey(e.target.slot(), e.target.generation())].push_back(slot);
  if (key) byKey_[key].push_back(slot);
}

template <class Match>
int Tweens::killMatching(const std::vector<uint32_t>* slots, Match match, bool complete) {
  if (!slots) return 0;
  // Completion callbacks may add and kill tweens: pick the victims first, then kill those still
  // alive, oldest first as they were made.
  if (slots->size() == 1) {
    // Nothing reads `slots` after this kill(), which may have erased the list it points to.
    const uint32_t s = slots->front();
    const Entry& e = entries_[s];
    return e.alive && match(e) && kill({s, e.id}, complete) ? 1 : 0;
  }
  std::vector<TweenHandle> victims;
  for (uint32_t s : *slots) {
    const Entry& e = entries_[s];
    if (e.alive && match(e)) victims.push_back({s, e.id});
  }
  std::sort(victims.begin(), victims.end(), [](const TweenHandle& a, const TweenHandle& b) { return a.id < b.id; });
  int n = 0;
  // A victim that an earlier callback has already killed is no longer found by its handle, and so
  // is not counted.
  for (TweenHandle h : victims) n += kill(h, complete) ? 1 : 0;
  return n;
}

int Tweens::killByTarget(const Object* target, bool complete) {
  if (!target) return 0;
  uint32_t slot = target->slot(), generation = target->generation();
  // The map key joins slot and generation: slot 3 with generation 2 gives 0x300000002, so an
  // object of another generation in the same slot is not matched.
  auto it = byTarget_.find(targetKey(slot, generation));
  return killMatching(
      it == byTarget_.end() ? nullptr : &it->second,
      [&](const Entry& e) { return e.target.slot() == slot && e.target.generation() == generation; }, complete);
}

int Tweens::killByTarget(const void* key, bool complete) {
  if (!key) return 0;
  auto it = byKey_.find(key);
  return killMatching(
      it == byKey_.end() ? nullptr : &it->second, [&](const Entry& e) { return e.key == key; }, complete);
}

// ---------------------------------------------------------------------------------------------
// The tick

void Tweens::frame(float) {
  // add() checks this flag and puts new slots in pending_, which keeps active_ from growing under
  // the loop below.
  ticking_ = true;
  // Only the tweens there when the tick began: new ones wait in pending_.
  for (uint32_t slot : active_) {
    Entry& e = entries_[slot];
    if (e.alive) step(e);
  }
  ticking_ = false;

  // Compacts active_ in place: survivors move forward in order, dead slots are reset and freed.
  // With slots 4, 7, 9 and 7 dead, kept ends at 2 and the list is 4, 9.
  size_t kept = 0;
  for (uint32_t slot : active_) {
    if (entries_[slot].alive) active_[kept++] = slot;
    else release(slot);
  }
  active_.resize(kept);
  for (uint32_t slot : pending_) {
    if (entries_[slot].alive) active_.push_back(slot);
    else release(slot);
  }
  pending_.clear();
}

void Tweens::step(Entry& e) {
  // Tested before the delay, so a tween whose target has gone ends even while it is still waiting.
  if (e.target.isDestroyed()) {
    e.alive = false;
    return;
  }
  double now = e.realTime ? Time::realTime() - e.realStart : Time::gameTime() - e.gameStart;
  double t = now - e.delay;
  if (t < 0) return;
  if (!e.begun) {
    e.begun = true;
    if (e.track && !e.track->begin()) {
      e.alive = false;
      return;
    }
  }
  double total = e.loops < 0 ? std::numeric_limits<double>::infinity() : double(e.duration) * e.loops;
  // A zero duration is done on the first tick at or past the delay, even with endless loops; this
  // also keeps the divisions below away from zero.
  bool done = e.duration <= 0 || t >= total;
  float linear;
  if (done) {
    linear = endProgress(e);
  } else {
    // With a duration of 2 and t = 3.5, loop is 1 and linear 0.75; a yoyo turns that second run
    // round to 0.25.
    auto loop = static_cast<int64_t>(t / e.duration);
    linear = static_cast<float>((t - static_cast<double>(loop) * e.duration) / e.duration);
    if (e.loopType == LoopType::Yoyo && loop % 2 == 1) linear = 1.0f - linear;
  }
  // onUpdate may have killed the tween, so alive is tested again; otherwise onComplete could run
  // after a plain kill.
  if (show(e, linear) && done && e.alive) finish(e);
}

float Tweens::endProgress(const Entry& e) {
  // An even number of yoyo loops ends back at the start; one that loops for ever completes on its
  // end value, as after an odd number.
  return e.loopType == LoopType::Yoyo && e.loops > 0 && e.loops % 2 == 0 ? 0.0f : 1.0f;
}

bool Tweens::show(Entry& e, float linear) {
  if (e.track && !e.track->apply(ease(e.ease, linear), linear)) {
    e.alive = false;
    return false;
  }
  if (e.onUpdate) e.onUpdate();
  return true;
}

void Tweens::finish(Entry& e) {
  // Cleared before the callback, so a kill() of its own handle from inside onComplete finds
  // nothing.
  e.alive = false;
  // Moved out, so that what it captured goes as soon as it has run.
  std::function<void()> fn = std::move(e.onComplete);
  if (fn) fn();
}

void Tweens::release(uint32_t slot) {
  // Unfiling needs the entry's target and key, so it precedes the reset. The reset also frees the
  // track and callbacks and clears the id, so old handles no longer match.
  unfile(slot);
  Entry& e = entries_[slot];
  e = Entry{};
  free_.push_back(slot);
}

}  // namespace eng
