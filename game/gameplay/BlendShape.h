#pragma once
#include <cmath>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/gameplay/IFinishable.h"

namespace eng {
class AudioClip;
class Material;
class RigidBody;
class SceneObject;
class SkinnedMeshRenderer;
}  // namespace eng

/// One morphing shape body. Its blend value (0..1) sets the mesh's morph, the colours, the mass,
/// the lift and how hard the body is turned toward targetRotation. Asleep (as created) it is
/// kinematic, shows the sleep material and gets no forces; woken by the player controller it falls,
/// and each physics step adds lift and turns it.
///
/// The object needs a rigid body, and a skinned mesh renderer on it or an active child whose blend
/// shape 0 morphs from form A (weight 0) to form B (weight 100). Without either the shape reports
/// it at creation and stays inert: it keeps its blend value and can still finish, nothing else.
class BlendShape : public eng::Component, public IFinishable {
 public:
  ENG_REFLECTED();

  /// Raised with this shape when its scene object is destroyed.
  eng::Event<BlendShape*> onDestroyedEvent;
  /// Raised with this shape by OnFinish, before anything else happens.
  eng::Event<BlendShape*> onFinishEvent;

  // Every value comes from the shape's template; none has a default of its own.
  /// Current blend value; the stored one is an idle shape's start form.
  float blending = 0;
  /// Effect template cloned where the shape finishes; optional.
  eng::Ref<eng::SceneObject> fxFinish;
  /// In the player's group from the start of the level; otherwise it waits asleep to be collected.
  bool playerAtStart = false;
  /// Played through the core's audio source when the shape finishes; optional.
  std::shared_ptr<eng::AudioClip> finishSound;
  std::shared_ptr<eng::Material> materialSleep;
  /// Colours at blend 0 and at blend 1.
  std::shared_ptr<eng::Material> materialA;
  std::shared_ptr<eng::Material> materialB;
  /// Kilograms at blend 0 and at blend 1.
  float massA = 0;
  float massB = 0;
  /// Upward acceleration at blend 0 and 1, units per second squared, whatever the mass.
  float upForceA = 0;
  float upForceB = 0;
  /// Euler degrees (z, then x, then y) the body is turned toward.
  eng::Vec3 targetRotation{0.0f};
  /// Share of the remaining turn closed per second of physics time, at blend 0 and 1.
  float targetRotationForceA = 0;
  float targetRotationForceB = 0;

  /// Stores and applies a new blend value; a value equal to the current one does nothing at all.
  void SetBlending(float value01);
  /// Joins physics: from the next physics step the body falls and gets lift and turn.
  void WakeUp();
  /// Out of physics like an idle shape, but with the group's look: a member waiting for play.
  void Hold();
  /// Raises onFinishEvent, plays fxFinish where the shape stands and destroys the shape's object
  /// at the end of the frame (onDestroyedEvent follows then). A shape finishes once.
  void OnFinish() override;

  void onCreated() override;
  void onBeforeFirstFrame() override;
  void onPhysicsStep() override;
  void onDestroyed() override;

 private:
  /// Its renderer and body were found (and are still there). Until the shape is created, and for
  /// good when a part is missing, everything but the value and finishing does nothing.
  bool ready() const;
  void ApplyBlending();
  void Sleep(bool flag);

  eng::Ref<eng::SkinnedMeshRenderer> renderer;
  eng::Ref<eng::RigidBody> rb;
  float upForce = 0;
  float targetRotationForce = 0;
  bool isSleep = false;
  std::shared_ptr<eng::Material> baseMaterial;
  // Set by this component's own creation: a copy that is not created yet (its object switched
  // off) must not work on the parts and material it copied from its source.
  bool partsFound_ = false;
  // targetRotation as a rotation, and the angles it was made from (none yet: NaN equals nothing).
  eng::Vec3 turnedFrom_{NAN};
  eng::Quat turn_{1, 0, 0, 0};
};
