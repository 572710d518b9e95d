#pragma once
#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"

/// A field that may name either a shared asset ("GameModel") or a component of the scene
/// ({"ref": "id", "component": "Type"}): what a designer points a text binding at.
struct ObjectReference {
  std::shared_ptr<eng::Object> asset;
  eng::Ref<eng::Component> component;

  /// The object it names, or null.
  eng::Object* get() const { return asset ? asset.get() : component.get(); }
};

namespace eng {
template <>
struct FieldTraits<ObjectReference> {
  static constexpr FieldKind kind = FieldKind::Reference;
  static std::string typeName() { return "Object"; }
  static const TypeInfo* valueType() { return nullptr; }
  static Value get(const ObjectReference& r) {
    Object* o = r.get();
    return o ? Value(o->type().view(o)) : Value();
  }
  static bool set(ObjectReference&, const Value&) { return false; }
  static void read(ObjectReference& d, const Json& j, LoadContext& ctx) {
    d = {};
    if (j.isNull()) return;
    if (j.isString() || (j.isObject() && j.has("asset"))) {
      d.asset = ctx.resolveAsset(j, Asset::staticType());
      return;
    }
    ctx.resolveRef(j, Component::staticType(), [&d](Object* o) { d.component = Ref<Component>(static_cast<Component*>(o)); });
  }
  static Json write(const ObjectReference&) { return Json(); }
  static void copy(ObjectReference& d, const ObjectReference& s, const CloneMap& map) {
    d.asset = s.asset;
    Component* c = s.component.get();
    d.component = c ? Ref<Component>(static_cast<Component*>(map.remap(c))) : s.component;
  }
};
}  // namespace eng
