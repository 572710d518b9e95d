#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObjectList.h"
#include "engine/core/TypeInfo.h"

namespace eng {

class Scene;

/// A scene object's components, in order; a clone makes one list per object of its tree, from
/// the pool.
using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;

namespace detail {
/// T declares its own table. A class that only inherits its base's would be answered for the base,
/// so the lookups below ask the table only of types that declare one.
template <class T>
concept OwnTable = Reflected<T> && std::is_same_v<decltype(&T::type), const TypeInfo& (T::*)() const>;

/// The component as a T, or null. Reflected types are answered by their table's chain of bases (a
/// few pointer hops); interfaces and other types without a table by the language's cast.
template <class T>
T* componentAs(Component* c) {
  if constexpr (OwnTable<T>) return c->type().isA(T::staticType()) ? static_cast<T*>(c) : nullptr;
  else return dynamic_cast<T*>(c);
}
}  // namespace detail

/// A named node of a scene: active flag, layer, a transform in its parent's space, children and
/// components. It owns its children and its components.
class SceneObject final : public Object {
 public:
  ENG_REFLECTED();

  explicit SceneObject(std::string name = "Object");
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  /// Its own flag; it takes part only when every parent is active too.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool active);
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }
  Scene* scene() const { return scene_; }
  /// Marked for the deferred destroy, or below an object that is.
  bool isBeingDestroyed() const { return doomed_; }

  SceneObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  SceneObject* child(size_t i) const { return children_[i].get(); }
  /// Moves the object under a new parent (null: a root of its scene); keepWorldPose keeps where
  /// it stands, turns and how large it looks.
  void setParent(SceneObject* parent, bool keepWorldPose = true);
  /// The child with that name, or null.
  SceneObject* findChild(std::string_view name) const;
  /// Index among its siblings.
  size_t siblingIndex() const;

  // Transform.
  const Vec3& localPosition() const { return localPosition_; }
  void setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    moved();
  }
  const Quat& localRotation() const { return localRotation_; }
  void setLocalRotation(const Quat& q) {
    localRotation_ = q;
    moved();
  }
  const Vec3& localScale() const { return localScale_; }
  void setLocalScale(const Vec3& s) {
    localScale_ = s;
    moved();
  }
  Vec3 position() const;
  void setPosition(const Vec3& world);
  Quat rotation() const;
  void setRotation(const Quat& world);
  /// Scale as seen in the world (the product of the chain's scales).
  Vec3 lossyScale() const;
  /// Kept from one call to the next until this object or one above it moves.
  const Mat4& localToWorld() const;
  /// Kept like localToWorld().
  const Mat4& worldToLocal() const;
  Vec3 transformPoint(const Vec3& local) const;
  Vec3 inverseTransformPoint(const Vec3& world) const;
  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  /// Turns about the object's own axes by Euler degrees (z, then x, then y).
  void rotateLocal(const Vec3& eulerDegrees);
  /// Turns about the object's own axis by degrees.
  void rotateAround(const Vec3& localAxis, float degrees);
  /// Faces the target point with the given up direction.
  void lookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));

  // Components.
  /// Adds a component; its created and enabled hooks run now when the object is active.
  template <class T, class... A>
  T* add(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* p = c.get();
    attach(std::move(c));
    return p;
  }
  /// Adds a component of a reflected type by its table; null when the type cannot be created.
  Component* addComponent(const TypeInfo& type);
  const ComponentList& components() const { return components_; }

  /// The first component of type T on this object.
  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (auto* p = detail::componentAs<T>(c.get())) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* p = detail::componentAs<T>(c.get())) out.push_back(p);
    return out;
  }
  /// The first T on this object or below it, depth first; inactive children are skipped unless asked.
  template <class T>
  T* getInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* p = get<T>()) return p;
    for (auto& ch : children_)
      if (T* p = ch->getInChildren<T>(includeInactive)) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getAllInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collect<T>(out, includeInactive);
    return out;
  }
  /// The first T on this object or its ancestors.
  template <class T>
  T* getInParents() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* p = o->get<T>()) return p;
    return nullptr;
  }

 private:
  friend class World;
  friend class Scene;
  friend class SceneLoader;
  template <class T>
  void collect(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* p = detail::componentAs<T>(c.get())) out.push_back(p);
    for (auto& ch : children_) ch->collect<T>(out, includeInactive);
  }
  void attach(std::unique_ptr<Component> c);
  void setSceneRecursive(Scene* scene);
  // The frame loop asks "being destroyed?" for every component in every pass, and the lookups
  // ask "active?" for everything they find; both answers are kept up to date here instead of
  // walking the parent chain each time. Called whenever an object's own flag or its parent changes.
  void refreshInherited();
  bool walkActive() const;
  // The world matrix is kept until this object or one above it moves. A kept matrix was made from
  // kept matrices all the way up, so marking stops at the first object already marked.
  void moved() {
    if (!worldStale_) markMoved();
  }
  void markMoved();

  std::string name_;
  bool active_ = true;
  bool destroying_ = false;
  bool doomed_ = false;
  bool activeInTree_ = true;
  int layer_ = 0;
  Scene* scene_ = nullptr;
  SceneObject* parent_ = nullptr;
  SceneObjectList children_;
  ComponentList components_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  mutable Mat4 world_{1.0f};
  mutable bool worldStale_ = true;
  mutable Mat4 inverse_{1.0f};
  mutable bool inverseStale_ = true;
};

}  // namespace eng
