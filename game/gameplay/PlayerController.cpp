#include "game/gameplay/PlayerController.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/gameplay/BlendShape.h"

namespace {
constexpr float SpinDegreesPerSecond = 15.0f;
}  // namespace

const eng::TypeInfo& PlayerController::staticType() {
  static const eng::TypeInfo& t = eng::describe<PlayerController>("PlayerController")
                                      .base<eng::Component>()
                                      .property<&PlayerController::finishedNum>()
                                      .field<&PlayerController::invertBlending>()
                                      .field<&PlayerController::blending>()
                                      .field<&PlayerController::sensitivity>()
                                      .field<&PlayerController::shapeActivateDistance>()
                                      .field<&PlayerController::shapes>()
                                      .field<&PlayerController::inActiveShapes>()
                                      .field<&PlayerController::shapesParent>()
                                      .field<&PlayerController::prevInputPos>()
                                      .property<&PlayerController::activeShapesCount>()
                                      .property<&PlayerController::activeShapes>()
                                      .done();
  return t;
}

eng::SceneObject* PlayerController::ShapesParent() {
  // A gate may hand over a clone before this controller's first frame (a level loaded mid-run).
  if (!shapesParent) {
    // A level's first frame can come before the loader makes its scene the active one; the parent
    // (and the shapes moved under it) must go with this level's scene, not stay behind in another.
    eng::SceneObject* parent = eng::world().createObject("shapes", &object());
    parent->setParent(nullptr, true);
    shapesParent = parent;
  }
  return shapesParent.get();
}

void PlayerController::onBeforeFirstFrame() {
  ShapesParent();
  for (BlendShape* shape : eng::world().findAll<BlendShape>()) {
    if (members_.contains(shapes, shape)) continue;  // handed over by a gate already
    if (shape->playerAtStart) AddShape(shape);
    else inActiveShapes.emplace_back(shape);
  }
}

void PlayerController::AddShape(BlendShape* blendShape) {
  // A gate hands over a hundred clones at once: each must not walk the whole group.
  if (!blendShape || members_.contains(shapes, blendShape)) return;
  blendShape->object().setParent(ShapesParent(), true);
  shapes.emplace_back(blendShape);
  members_.added(shapes, shapes.back());
  if (held_) blendShape->Hold();
  else blendShape->WakeUp();
  blendShape->onDestroyedEvent.subscribe(this, &PlayerController::OnShapeDestroyed);
  blendShape->onFinishEvent.subscribe(this, &PlayerController::onShapeFinished);
}

void PlayerController::HoldStill(bool held) {
  if (held == held_) return;
  held_ = held;
  for (const eng::Ref<BlendShape>& ref : shapes)
    if (BlendShape* shape = ref.get()) {
      if (held) shape->Hold();
      else shape->WakeUp();
    }
}

void PlayerController::onShapeFinished(BlendShape*) { ++finishedNum_; }

void PlayerController::OnShapeDestroyed(BlendShape* shape) {
  const eng::Ref<BlendShape> ref(shape);
  auto it = std::find(shapes.begin(), shapes.end(), ref);
  if (it == shapes.end()) return;
  shapes.erase(it);
  members_.removed(shapes, ref);
}

void PlayerController::onFrame() {
  const eng::Input& input = eng::world().input();
  if (input.pointerWentDown()) pressCounts_ = true;
  else if (!input.pointerHeld()) pressCounts_ = false;
  if (shapes.empty()) return;
  if (held_) {
    // The press that starts the level goes down while the group is still held and steers once it
    // is let go, from where the finger is then: travel before that changes nothing.
    if (input.pointerHeld()) prevInputPos = eng::Vec3(input.pointerPosition(), 0);
    const float value = invertBlending ? 1.0f - blending : blending;
    for (const eng::Ref<BlendShape>& ref : shapes)
      if (BlendShape* shape = ref.get()) shape->SetBlending(value);
    return;
  }
  ReadInput();
  CollectShapes();
  const float spin = eng::Time::frameTime() * SpinDegreesPerSecond;
  const float value = invertBlending ? 1.0f - blending : blending;
  // Members leave only at the deferred destroy, so the list holds still during this walk.
  for (const eng::Ref<BlendShape>& ref : shapes) {
    BlendShape* shape = ref.get();
    if (!shape) continue;
    shape->object().rotateAround(eng::Vec3(0, 1, 0), spin);
    shape->SetBlending(value);
  }
}

void PlayerController::ReadInput() {
  const eng::Input& input = eng::world().input();
  if (!input.pointerHeld() || !pressCounts_) return;
  const eng::Vec2& pointer = input.pointerPosition();
  // The first frame of a press only takes the starting point, whatever the jump from the last press.
  if (input.pointerWentDown()) prevInputPos = eng::Vec3(pointer, 0);
  blending = eng::clamp01(blending + (pointer.x - prevInputPos.x) * sensitivity * eng::Time::frameTime());
  prevInputPos = eng::Vec3(pointer, 0);
}

void PlayerController::CollectShapes() {
  // Idle shapes that were destroyed in the meantime can never join.
  std::erase_if(inActiveShapes, [](const eng::Ref<BlendShape>& r) { return !r; });
  const float reachSquared = 2.0f * shapeActivateDistance * shapeActivateDistance;
  std::vector<eng::Ref<BlendShape>> collected;
  for (const eng::Ref<BlendShape>& active : shapes) {
    const BlendShape* a = active.get();
    if (!a) continue;
    const eng::Vec3 at = a->object().position();
    for (const eng::Ref<BlendShape>& idle : inActiveShapes) {
      const eng::Vec3 d = idle->object().position() - at;
      if (glm::dot(d, d) < reachSquared) collected.push_back(idle);
    }
  }
  // A shape within reach of several members is listed once per member; AddShape joins it once.
  for (const eng::Ref<BlendShape>& ref : collected) {
    AddShape(ref.get());
    std::erase(inActiveShapes, ref);
  }
}

void PlayerController::onDestroyed() {
  // Members may outlive this controller; they must not call back into it.
  for (const eng::Ref<BlendShape>& ref : shapes)
    if (BlendShape* shape = ref.get()) {
      shape->onDestroyedEvent.unsubscribeAll(this);
      shape->onFinishEvent.unsubscribeAll(this);
    }
}
