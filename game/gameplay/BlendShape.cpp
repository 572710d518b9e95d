/*
 * Turns one blend value into a shape's morph, colours, mass, lift and turning force, and carries
 * the shape from sleep through play to its finish. ApplyBlending derives the lift and turning
 * force and stores them; onPhysicsStep uses them on each step while the shape is awake. Sleep is
 * the one place that switches between kinematic and simulated, and WakeUp and Hold go through it.
 * Work on the renderer or body first asks ready(), while OnFinish does without it, so an inert
 * shape can still finish.
 */
#include "game/gameplay/BlendShape.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/core/HyperCore.h"
#include "game/gameplay/IShapeBlendChanged.h"
#include "game/util/SceneObjectEx.h"

const eng::TypeInfo& BlendShape::staticType() {
  static const eng::TypeInfo& t = eng::describe<BlendShape>("BlendShape")
                                      .base<eng::Component>()
                                      .field<&BlendShape::blending>()
                                      .field<&BlendShape::fxFinish>()
                                      .field<&BlendShape::playerAtStart>()
                                      .field<&BlendShape::finishSound>()
                                      .field<&BlendShape::materialSleep>()
                                      .field<&BlendShape::materialA>()
                                      .field<&BlendShape::materialB>()
                                      .field<&BlendShape::massA>()
                                      .field<&BlendShape::massB>()
                                      .field<&BlendShape::upForceA>()
                                      .field<&BlendShape::upForceB>()
                                      .field<&BlendShape::targetRotation>()
                                      .field<&BlendShape::targetRotationForceA>()
                                      .field<&BlendShape::targetRotationForceB>()
                                      .hidden<&BlendShape::renderer>()
                                      .hidden<&BlendShape::rb>()
                                      .hidden<&BlendShape::upForce>()
                                      .hidden<&BlendShape::targetRotationForce>()
                                      .hidden<&BlendShape::isSleep>()
                                      .hidden<&BlendShape::baseMaterial>()
                                      .method<&BlendShape::WakeUp>()
                                      .method<&BlendShape::OnFinish>()
                                      .done();
  return t;
}

void BlendShape::onCreated() {
  renderer = object().getInChildren<eng::SkinnedMeshRenderer>();
  rb = object().get<eng::RigidBody>();
  if (!renderer || !rb) {
    std::string missing;
    if (!renderer) missing = "no skinned mesh renderer on the object or its active children";
    if (!rb) missing += std::string(missing.empty() ? "" : " and ") + "no rigid body on the object";
    eng::Log::errorf("BlendShape on '{}': {}; the shape stays inert", object().name(), missing);
    return;
  }
  // Must be set before the Sleep call below, which does nothing until ready() holds.
  partsFound_ = true;
  // A missing material only loses a look: say so and draw what there is.
  if (!materialA || !materialB)
    eng::Log::warningf("BlendShape on '{}': materialA or materialB is not set; the colours do not follow the blend", object().name());
  if (!materialSleep)
    eng::Log::warningf("BlendShape on '{}': materialSleep is not set; an idle shape shows its own colours", object().name());
  // The shape's private copy: the colour interpolation must not repaint every shape sharing the material.
  baseMaterial = renderer->ownMaterial();
  // Comes after baseMaterial is taken, since Sleep falls back to that material when there is no
  // sleep material.
  Sleep(true);
}

void BlendShape::onBeforeFirstFrame() {
  // An idle shape shows its start form, and whatever hangs below it takes its start length.
  ApplyBlending();
}

void BlendShape::SetBlending(float value01) {
  // Written as a negated "greater than" so that NaN is turned away too: each comparison with NaN
  // is false, and the negation returns before it can be stored.
  if (!(std::abs(value01 - blending) > std::numeric_limits<float>::denorm_min())) return;
  blending = value01;
  ApplyBlending();
}

bool BlendShape::ready() const { return partsFound_ && renderer && rb; }

// Works on sleeping shapes as well: the private material is repainted even while the sleep
// material is shown, so a woken shape has the right colours at once.
void BlendShape::ApplyBlending() {
  if (!ready()) return;
  const float b = blending;
  // The renderer counts weights from 0 to 100, so a blend of 0.25 becomes 25.
  renderer->setBlendShapeWeight(0, eng::clamp01(b) * 100.0f);
  if (materialA && materialB) eng::Material::lerp(*materialA, *materialB, b, *baseMaterial);
  // With massA 2 and massB 10, a blend of 0.25 gives 4. The clamped lerp keeps the mass between
  // the two ends even for a blend outside 0..1.
  rb->setMass(eng::lerpClamped(massA, massB, b));
  upForce = eng::lerpClamped(upForceA, upForceB, b);
  targetRotationForce = eng::lerpClamped(targetRotationForceA, targetRotationForceB, b);
  // Followers are told last, when the shape's own values are up to date. They receive the value as
  // stored, not clamped, and are looked up on each change, so no list of them has to be
  // maintained.
  for (IShapeBlendChanged* follower : object().getAllInChildren<IShapeBlendChanged>()) follower->OnShapeBlendChanged(b);
}

void BlendShape::onPhysicsStep() {
  if (isSleep || !ready()) return;
  eng::RigidBody* body = rb.get();
  const float dt = eng::Time::physicsStep();
  // On the velocity itself, so light and heavy forms rise alike; gravity still pulls as usual.
  body->setVelocity(body->velocity() + eng::Vec3(0, 1, 0) * upForce * dt);
  // The angles seldom change: their turn is kept rather than rebuilt every step of every shape.
  if (targetRotation != turnedFrom_) {
    turnedFrom_ = targetRotation;
    turn_ = eng::eulerDegrees(targetRotation);
  }
  // Closes a share of the remaining turn: a step of 0.02 s with a force of 5 closes a tenth of it,
  // so the turn slows as it nears the target. At a product of 1 or more the body reaches the
  // target in one step.
  body->moveRotation(eng::slerpClamped(body->rotation(), turn_, dt * targetRotationForce));
}

void BlendShape::WakeUp() { Sleep(false); }

// The order matters: Sleep(true) puts on the sleep material, and the line after it puts the
// group's look back.
void BlendShape::Hold() {
  if (!ready()) return;
  Sleep(true);
  renderer->material = baseMaterial;
}

void BlendShape::Sleep(bool flag) {
  if (!ready()) return;
  isSleep = flag;
  rb->setKinematic(flag);
  // Without a sleep material both states show baseMaterial, so the renderer is never left with an
  // empty one.
  renderer->material = flag && materialSleep ? materialSleep : baseMaterial;
}

void BlendShape::OnFinish() {
  // Two platforms can reach the same shape in one frame; it still counts once.
  if (object().isBeingDestroyed()) return;
  // Raised while the object is still whole, so listeners can read the shape's position and blend.
  onFinishEvent.raise(this);
  if (finishSound) HyperCore::Play(finishSound, 0);
  if (eng::SceneObject* fx = fxFinish.get()) {
    // The effect appears where the shape is but keeps the template's own rotation, so a tumbling
    // shape does not tilt it.
    eng::SceneObject* copy = eng::world().clone(*fx, object().position(), fx->rotation());
    for (eng::ParticleEffect* effect : copy->getAllInChildren<eng::ParticleEffect>()) effect->play();
  }
  // Marks the object as going, which is what the check at the top relies on to ignore a later
  // call.
  SceneObjectEx::Destroy(object());
}

void BlendShape::onDestroyed() { onDestroyedEvent.raise(this); }
