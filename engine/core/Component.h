#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace eng {

class SceneObject;
class Routine;
struct Contact;
class Collider;

/// Hooks a type may leave alone. The world lists the first FrameHookCount (the frame passes)
/// separately, so a pass calls only the components whose type overrides its hook; contact
/// delivery passes over those that hear no contacts.
enum class Hook : uint8_t { PhysicsStep, Frame, AfterFrame, ContactBegin, ContactStay, TriggerBegin };
inline constexpr int FrameHookCount = 3;
inline constexpr uint8_t AllHooks = 0x3f;
constexpr uint8_t hookBit(Hook h) { return static_cast<uint8_t>(1u << static_cast<int>(h)); }

/// Base of every behaviour attached to a scene object. The world calls the hooks below; an object
/// that is inactive in the hierarchy, or a disabled component, gets none of them.
///
/// Order for one component: created, enabled, before-first-frame (just before its first physics
/// step or frame), then per frame: physics steps, frame, after-frame; disabled and enabled when
/// switched; disabled and destroyed at the deferred destroy.
///  - Created runs when the object is first active: at once for add<T>(), together and in
///    execution order for a scene load or a clone. A disabled component is created but starts
///    (before-first-frame) only once it is enabled.
///  - A component added during a hook pass joins from the next pass of the same frame.
///  - Once marked for destruction (destroy(), or an ancestor's) it gets no more frame hooks.
///  - A hook that throws is logged with the component's name and ends only that call.
class Component : public Object {
 public:
  static constexpr bool IsComponent = true;
  ~Component() override;
  ENG_REFLECTED();

  SceneObject& object() const { return *object_; }
  const std::string& name() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  /// Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  /// Marked for the deferred destroy (or its object is).
  bool isBeingDestroyed() const;

  /// Runs the routine now until its first wait; it ends when this component is destroyed.
  void startRoutine(Routine routine);
  /// Ends every routine started on this component.
  void stopAllRoutines();

  // Hooks. Override what the behaviour needs; the base does nothing.
  /// The component exists with its field values (when its object first becomes active).
  virtual void onCreated() {}
  virtual void onEnabled() {}
  virtual void onDisabled() {}
  /// Just before the component's first physics step or frame.
  virtual void onBeforeFirstFrame() {}
  /// Every frame, after the physics steps.
  virtual void onFrame() {}
  /// Every fixed physics step, before the physics world moves.
  virtual void onPhysicsStep() {}
  /// Every frame, after all frame hooks and routines.
  virtual void onAfterFrame() {}
  /// The component or its object is being destroyed.
  virtual void onDestroyed() {}
  /// The application gained (true) or lost focus; gained also comes once at start.
  virtual void onFocusChanged(bool focused) {}
  virtual void onQuit() {}
  /// A physical contact began on this object's colliders (or a child collider of its body).
  virtual void onContactBegin(const Contact& contact) {}
  /// A physical contact lasted through a physics step.
  virtual void onContactStay(const Contact& contact) {}
  /// Another collider entered a trigger volume of this object.
  virtual void onTriggerBegin(Collider& other) {}

  /// Creation order, for stable ordering within one execution order.
  uint64_t creationSequence() const { return sequence_; }

  /// Whether its type overrides the hook (true where that is not known).
  bool overrides(Hook h) const { return hooks_ & hookBit(h); }

  /// The hookBit()s of the hooks that T, or a type between it and Component, overrides. A hook T
  /// declares where this cannot see it (private, protected) counts as overridden: a wrong guess
  /// that way costs one empty call, the other way a lost hook.
  template <class T>
  static constexpr uint8_t overriddenHooks() {
    uint8_t mask = 0;
    auto mark = [&mask](bool overridden, Hook h) {
      if (overridden) mask |= hookBit(h);
    };
    if constexpr (requires { &T::onPhysicsStep; })
      mark(!std::is_same_v<decltype(&T::onPhysicsStep), void (Component::*)()>, Hook::PhysicsStep);
    else mark(true, Hook::PhysicsStep);
    if constexpr (requires { &T::onFrame; }) mark(!std::is_same_v<decltype(&T::onFrame), void (Component::*)()>, Hook::Frame);
    else mark(true, Hook::Frame);
    if constexpr (requires { &T::onAfterFrame; })
      mark(!std::is_same_v<decltype(&T::onAfterFrame), void (Component::*)()>, Hook::AfterFrame);
    else mark(true, Hook::AfterFrame);
    if constexpr (requires { &T::onContactBegin; })
      mark(!std::is_same_v<decltype(&T::onContactBegin), void (Component::*)(const Contact&)>, Hook::ContactBegin);
    else mark(true, Hook::ContactBegin);
    if constexpr (requires { &T::onContactStay; })
      mark(!std::is_same_v<decltype(&T::onContactStay), void (Component::*)(const Contact&)>, Hook::ContactStay);
    else mark(true, Hook::ContactStay);
    if constexpr (requires { &T::onTriggerBegin; })
      mark(!std::is_same_v<decltype(&T::onTriggerBegin), void (Component::*)(Collider&)>, Hook::TriggerBegin);
    else mark(true, Hook::TriggerBegin);
    return mask;
  }

 private:
  friend class World;
  friend class SceneObject;
  friend class ComponentIndex;
  friend bool orderLess(const Component* a, const Component* b);
  SceneObject* object_ = nullptr;
  uint64_t sequence_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enabledNotified_ = false;
  bool destroying_ = false;
  bool destroyedNotified_ = false;
  bool hasRoutines_ = false;
  // The hooks its type overrides (hookBit()s).
  uint8_t hooks_ = AllHooks;
  // Its type's execution order, kept here when it joins the world: sorting the hook lists and a
  // clone's created hooks compares these instead of asking each component's type twice.
  int32_t order_ = 0;
  // Where the world's hook lists, and its list of components waiting to join them, hold it, so
  // removing it needs no search.
  uint32_t orderIndex_ = UINT32_MAX;
  uint32_t addedIndex_ = UINT32_MAX;
  uint32_t hookIndex_[FrameHookCount] = {UINT32_MAX, UINT32_MAX, UINT32_MAX};
  // Where the world's index by type holds it, and its place in the tree's order.
  uint32_t indexId_ = 0;
  uint32_t indexSlot_ = 0;
  void* indexBucket_ = nullptr;
  uint32_t treeOrder_ = 0;
};

}  // namespace eng
