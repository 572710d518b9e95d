/*
 * Keeps a tree of scene nodes consistent as they are switched on or off, reparented and moved.
 * Activity and pending destruction are pushed down to the whole subtree at once, while a move only
 * marks matrices stale and the next read rebuilds them. Each node is owned by its parent's child
 * list, or by its scene's root list when it has no parent. The world is told of a change only
 * after the flags and links are settled, and only while one exists.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cassert>
#include <iterator>

#include "engine/core/Scene.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/core/WorldAccess.h"

namespace eng {

// The properties have getters only, so readFields() cannot set them from a file and writeFields()
// leaves them out.
const TypeInfo& SceneObject::staticType() {
  static const TypeInfo& t = TypeBuilder<SceneObject>("SceneObject", TypeCategory::SceneObject)
                                 .property<&SceneObject::name>()
                                 .property<&SceneObject::activeSelf>()
                                 .property<&SceneObject::layer>()
                                 .property<&SceneObject::position>()
                                 .done();
  return t;
}

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Components go before children so that a component's destructor still sees its subtree.
  components_.clear();
  children_.clear();
}

bool SceneObject::activeInHierarchy() const {
  assert(activeInTree_ == walkActive() && "cached hierarchy activity out of step");
  return activeInTree_;
}

bool SceneObject::walkActive() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

// Works from the parent's cached flags, so the parent must be up to date first; hence each object
// settles itself before its children. Marking the matrix here too covers a new parent, whose
// transform now applies to the whole subtree.
void SceneObject::refreshInherited() {
  worldStale_ = true;
  doomed_ = destroying_ || (parent_ && parent_->doomed_);
  activeInTree_ = active_ && (!parent_ || parent_->activeInTree_);
  for (auto& c : children_) c->refreshInherited();
}

void SceneObject::setActive(bool active) {
  if (active_ == active) return;
  bool wasActive = activeInHierarchy();
  active_ = active;
  refreshInherited();
  bool nowActive = activeInHierarchy();
  if (World::exists()) WorldAccess::treeChanged(world());
  // Under an inactive parent the own flag can flip while the effective state stays false, so no
  // activation is reported.
  if (!World::exists() || wasActive == nowActive) return;
  if (nowActive) WorldAccess::objectActivated(world(), this);
  else WorldAccess::objectDeactivated(world(), this);
}

void SceneObject::setSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->setSceneRecursive(scene);
}

// A root is looked up in its scene's list, so an object without a parent needs a scene.
size_t SceneObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPose) {
  if (newParent == parent_) return;
  for (SceneObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // a parent cannot move under its own child
  // The world pose has to be read before the links change, since it depends on the old parent
  // chain.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  bool wasActive = activeInHierarchy();

  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  // From the end: what moves is most often what was just made (a clone joining a group).
  auto rit = std::find_if(from.rbegin(), from.rend(), [this](auto& p) { return p.get() == this; });
  assert(rit != from.rend() && "an object missing from its parent");
  // A reverse iterator's base() lies one past its element, so it is advanced first. For the last
  // of three, rit.base() is end() and next(rit).base() is index 2.
  auto it = std::next(rit).base();
  // Ownership is taken out of the list before the erase, which would otherwise destroy this
  // object.
  std::unique_ptr<SceneObject> self = std::move(*it);
  from.erase(it);
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(std::move(self));
    setSceneRecursive(newParent->scene_);
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  refreshInherited();
  if (World::exists()) {
    WorldAccess::treeChanged(world());
    WorldAccess::parentChanged(world(), *this);
  }
  if (keepWorldPose) {
    setPosition(wp);
    setRotation(wr);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
    // Divides out the new parent's scale per axis: world scale 6 under a parent of 2 gives local
    // 3. An axis where the parent is 0 keeps the world value.
    setLocalScale(Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z));
  }
  bool nowActive = activeInHierarchy();
  if (World::exists() && wasActive != nowActive) {
    if (nowActive) WorldAccess::objectActivated(world(), this);
    else WorldAccess::objectDeactivated(world(), this);
  }
}

SceneObject* SceneObject::findChild(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// A stale object has only stale descendants, so a child already marked ends the walk down that
// branch.
void SceneObject::markMoved() {
  worldStale_ = true;
  for (auto& c : children_)
    if (!c->worldStale_) c->markMoved();
}

const Mat4& SceneObject::localToWorld() const {
  if (worldStale_) {
    Mat4 local = trsMatrix(localPosition_, localRotation_, localScale_);
    world_ = parent_ ? parent_->localToWorld() * local : local;
    worldStale_ = false;
    inverseStale_ = true;
  }
  return world_;
}

const Mat4& SceneObject::worldToLocal() const {
  // Must come before the inverse flag is tested, because rebuilding the world matrix is what sets
  // that flag.
  const Mat4& world = localToWorld();
  if (inverseStale_) {
    inverse_ = glm::inverse(world);
    inverseStale_ = false;
  }
  return inverse_;
}

// Goes through the parent's matrix, so this object's own one need not be rebuilt.
Vec3 SceneObject::position() const {
  if (!parent_) return localPosition_;
  return Vec3(parent_->localToWorld() * Vec4(localPosition_, 1.0f));
}

void SceneObject::setPosition(const Vec3& world) {
  if (!parent_) {
    setLocalPosition(world);
    return;
  }
  setLocalPosition(Vec3(parent_->worldToLocal() * Vec4(world, 1.0f)));
}

Quat SceneObject::rotation() const {
  Quat q = localRotation_;
  for (const SceneObject* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
  return q;
}

void SceneObject::setRotation(const Quat& world) {
  // World rotation is parent * local, so the local one is inverse(parent) * world.
  setLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : glm::normalize(world));
}

// Multiplies per axis and ignores rotations between the levels, so skew from a rotated child under
// an uneven scale does not show.
Vec3 SceneObject::lossyScale() const {
  Vec3 s = localScale_;
  for (const SceneObject* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

Vec3 SceneObject::transformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }

Vec3 SceneObject::inverseTransformPoint(const Vec3& world) const { return Vec3(worldToLocal() * Vec4(world, 1.0f)); }

void SceneObject::rotateLocal(const Vec3& eulerDegreesAmount) {
  // Multiplying on the right turns about the object's own axes; on the left it would be the
  // parent's.
  setLocalRotation(glm::normalize(localRotation_ * eulerDegrees(eulerDegreesAmount)));
}

void SceneObject::rotateAround(const Vec3& localAxis, float degrees) {
  setLocalRotation(glm::normalize(localRotation_ * glm::angleAxis(glm::radians(degrees), glm::normalize(localAxis))));
}

void SceneObject::lookAt(const Vec3& target, const Vec3& up) { setRotation(lookRotation(target - position(), up)); }

Component* SceneObject::addComponent(const TypeInfo& type) {
  auto obj = type.create();
  auto* c = dynamic_cast<Component*>(obj.get());
  if (!c) return nullptr;
  // Released only once the cast has succeeded; on failure obj still owns the object and frees it.
  obj.release();
  attach(std::unique_ptr<Component>(c));
  return c;
}

// The back pointer and the list entry are in place before the world hears of the component, so
// code run from there can already find it on its object.
void SceneObject::attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (World::exists()) WorldAccess::componentAttached(world(), raw);
}

}  // namespace eng
