#pragma once
// The tween manager of a world: a system ticked by the frame loop after the components' frame
// hooks. Tweens move floats, colours, alphas and scene-object transforms over time; delayed calls
// are tweens that change nothing and call their completion.
//
// Timing: a tween made at game time T (real time for real-time tweens) begins on the first tick at
// or after T + delay and ends on the first tick at or after T + delay + duration × loops, the rule
// the routines' waits follow. So one made in a frame hook shows its start value at that frame's
// tick and first moves in the next frame.
// Changes made from inside a tween's callbacks (new tweens, kills) are safe: tweens made there join
// at the next tick, killed ones stop at once.
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenBuilder.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTrack.h"

namespace eng {

class SceneObject;

class Tweens final : public WorldSystem {
 public:
  Tweens();
  ~Tweens() override;

  /// The manager of a world; made and registered with the world on first use, freed with it.
  static Tweens& of(World& world);

  // Every tween starts with the default ease, no delay, one loop, on game time. Getters are read
  // when the tween begins, after its delay.
  /// A number from `from` to `to`, handed to onValue every frame.
  TweenBuilder value(float from, float to, float seconds, std::function<void(float)> onValue);
  /// A float in memory; pair it with target() when the float's owner can go away.
  TweenBuilder floatTo(float* value, float to, float seconds);
  TweenBuilder floatTo(std::function<float()> get, std::function<void(float)> set, float to, float seconds);
  TweenBuilder colorTo(std::function<Color()> get, std::function<void(Color)> set, const Color& to, float seconds);
  /// Only the alpha of a colour; the other channels are read back every frame, so they may change.
  TweenBuilder alphaTo(std::function<Color()> get, std::function<void(Color)> set, float to, float seconds);
  TweenBuilder scaleTo(SceneObject& object, const Vec3& to, float seconds);
  TweenBuilder scaleTo(SceneObject& object, float to, float seconds) { return scaleTo(object, Vec3(to), seconds); }
  /// To a world position.
  TweenBuilder moveTo(SceneObject& object, const Vec3& to, float seconds);
  TweenBuilder moveLocalTo(SceneObject& object, const Vec3& to, float seconds);
  /// To a world position in `jumps` hops, each `power` world units high.
  TweenBuilder jumpTo(SceneObject& object, const Vec3& to, float power, int jumps, float seconds);
  /// Shakes the local position about where it is: strength in local units per axis, vibrato strokes
  /// per second, randomness in degrees (0..180) of how far each stroke may turn from straight back.
  TweenBuilder shakePosition(SceneObject& object, float seconds, const Vec3& strength, int vibrato = 10, float randomness = 90,
                             bool fadeOut = true);
  /// The same for the local scale.
  TweenBuilder shakeScale(SceneObject& object, float seconds, const Vec3& strength, int vibrato = 10, float randomness = 90,
                          bool fadeOut = true);
  /// Calls fn once, seconds of game time (or real time) from now.
  TweenBuilder delayedCall(float seconds, std::function<void()> fn, bool realTime = false);

  /// Still waiting or running.
  bool isActive(TweenHandle handle) const;
  /// Stops a tween where it stands, or first jumps it to its end value and raises its completion.
  /// False when it was not active.
  bool kill(TweenHandle handle, bool complete = false);
  /// kill() for every active tween of that target; answers how many.
  int killByTarget(const Object* target, bool complete = false);
  int killByTarget(const void* key, bool complete = false);
  /// Tweens and delayed calls waiting or running.
  size_t activeCount() const;

  void frame(float frameSeconds) override;

 private:
  friend class TweenBuilder;
  struct Entry {
    uint32_t id = 0;
    bool alive = false;
    bool begun = false;
    bool realTime = false;
    float delay = 0;
    float duration = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = DefaultEase;
    double gameStart = 0;
    double realStart = 0;
    Ref<Object> target;
    const void* key = nullptr;
    std::unique_ptr<TweenTrack> track;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
  };

  TweenBuilder add(float seconds, std::unique_ptr<TweenTrack> track, SceneObject* target);
  Entry* find(TweenHandle handle);
  const Entry* find(TweenHandle handle) const;
  void step(Entry& e);
  /// Linear progress at the end of the last loop.
  static float endProgress(const Entry& e);
  /// Sets the value for linear progress; false (and the tween ends silently) when the target is gone.
  bool show(Entry& e, float linear);
  void finish(Entry& e);
  template <class Match>
  int killMatching(const std::vector<uint32_t>* slots, Match match, bool complete);
  void release(uint32_t slot);
  /// Files the tween under its target object and key, so that a kill by target finds it at once.
  void setTarget(uint32_t slot, Object* target);
  void setKey(uint32_t slot, const void* key);
  /// Takes the tween out of both filings (killed or released); its fields stay as they are.
  void unfile(uint32_t slot);
  static uint64_t targetKey(uint32_t slot, uint32_t generation) { return uint64_t{slot} << 32 | generation; }

  // A deque, because callbacks may add tweens while a reference to the running one is held.
  std::deque<Entry> entries_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> active_;
  /// Added during a tick; they join active_ after it.
  std::vector<uint32_t> pending_;
  bool ticking_ = false;
  std::mt19937 random_;
  /// Slots of tweens by target object (its handle's slot and generation) and by key, until released.
  std::unordered_map<uint64_t, std::vector<uint32_t>> byTarget_;
  std::unordered_map<const void*, std::vector<uint32_t>> byKey_;
};

/// The tween manager of the current world.
inline Tweens& tweens() { return Tweens::of(world()); }

}  // namespace eng
