#pragma once
// The reflection table of a type as the readers see it: its fields, properties and methods with
// their markers, and the registry of every table. Type.h builds tables; a reader needs only this.
#include <any>
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"

namespace eng {

class TypeInfo;

/// Bad data in a scene, template or asset file; the loader reports it with the file and field.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// What a field read needs from the loader: references are resolved once every object exists.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  /// Resolves a reference ({"ref": id}, {"template": name}) to an object, or to the component of
  /// the wanted type on it; assign runs once every object of the file exists.
  virtual void resolveRef(const Json& desc, const TypeInfo& wanted, std::function<void(Object*)> assign) = 0;
  /// The shared asset with that name, checked against the wanted type.
  virtual std::shared_ptr<Object> resolveAsset(const Json& desc, const TypeInfo& wanted) = 0;
  /// Content files refuse keys that name no field; save files skip them (older or newer saves).
  virtual bool refusesUnknownFields() const { return false; }
};

/// Maps objects of a cloned tree to their copies; anything outside the tree maps to itself.
class CloneMap {
 public:
  virtual ~CloneMap() = default;
  virtual Object* remap(Object* source) const = 0;
};

enum class FieldKind {
  Bool,
  Int32,
  Int64,
  Float,
  Double,
  String,
  Enum,
  Vector2,
  Vector3,
  Vector4,
  Color,
  Quaternion,
  Reference,
  Asset,
  Struct,
  List,
  Other
};

/// One reflected field or property.
struct FieldInfo {
  std::string name;
  /// Filled when the table is first read (with valueType): a table may name its own type, or a
  /// type whose table names it back, and those tables cannot be built from inside each other.
  std::string declaredType;
  FieldKind kind = FieldKind::Other;
  bool isPublic = true;
  bool isProperty = false;
  /// The reflected type behind a reference, asset or struct field (what a path walks into next).
  const TypeInfo* valueType = nullptr;
  std::vector<std::any> markers;

  // Plain function pointers (each table's entries are stateless): a table is built and read
  // without a heap block or an indirect manager call per entry.
  Value (*get)(const void* owner) = nullptr;
  /// Empty for read-only members; false when the value does not fit the field.
  bool (*set)(void* owner, const Value& v) = nullptr;
  void (*read)(void* owner, const Json& j, LoadContext& ctx) = nullptr;
  Json (*write)(const void* owner) = nullptr;
  void (*copy)(void* dst, const void* src, const CloneMap& map) = nullptr;
  /// For a plain value of a trivially copyable type, which a clone may copy as bytes together
  /// with its neighbours: its size, and where it sits in an owner (the same in every owner).
  uint32_t plainSize = 0;
  size_t (*offsetIn)(const void* owner) = nullptr;
  std::string (*typeNameOf)() = nullptr;
  const TypeInfo* (*valueTypeOf)() = nullptr;

  template <class M>
  const M* marker() const {
    for (auto& m : markers)
      if (auto* p = std::any_cast<M>(&m)) return p;
    return nullptr;
  }
};

/// One reflected method without arguments.
struct MethodInfo {
  std::string name;
  bool isPublic = true;
  std::vector<std::any> markers;
  void (*invoke)(void* owner) = nullptr;

  template <class M>
  const M* marker() const {
    for (auto& m : markers)
      if (auto* p = std::any_cast<M>(&m)) return p;
    return nullptr;
  }
};

enum class TypeCategory { Component, Asset, Struct, SceneObject, Other };

class TypeInfo {
 public:
  const std::string& name() const { return name_; }
  const TypeInfo* base() const { return base_; }
  TypeCategory category() const { return category_; }
  /// Lower runs first in every hook pass; 0 by default.
  int executionOrder() const { return executionOrder_; }
  bool isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base_)
      if (t == &other) return true;
    return false;
  }
  /// Fields declared by this type only, in declared order.
  const std::vector<FieldInfo>& ownFields() const {
    resolveFieldTypes();
    return fields_;
  }
  /// Fields of the base types first, then this type's, in declared order.
  const std::vector<const FieldInfo*>& fields() const;
  /// Methods of the most derived type first, then of each base.
  const std::vector<const MethodInfo*>& methods() const;
  const FieldInfo* field(std::string_view name) const;
  const MethodInfo* method(std::string_view name) const;
  /// Creates a default instance (components and assets); null for abstract types.
  std::unique_ptr<Object> create() const { return factory_ ? factory_() : nullptr; }
  bool creatable() const { return static_cast<bool>(factory_); }
  /// Casts an object known to be of this type (or derived) to a view of it.
  ObjectView view(Object* o) const;
  /// The language's type the table was built for (null for a table built by hand).
  const std::type_info* cppType() const { return cppType_; }
  /// For a component type: the hookBit()s of the hooks it overrides.
  uint8_t overriddenHooks() const { return hooks_; }
  /// Copies every reflected field of src into dst, both objects of exactly this type, mapping
  /// references through map. The list of what to copy is made from the table on first use.
  void copyFields(Object& dst, const Object& src, const CloneMap& map) const;

 private:
  template <class T>
  friend class TypeBuilder;
  std::string name_;
  const TypeInfo* base_ = nullptr;
  TypeCategory category_ = TypeCategory::Other;
  int executionOrder_ = 0;
  bool orderSet_ = false;
  const std::type_info* cppType_ = nullptr;
  uint8_t hooks_ = 0xff;
  std::unique_ptr<Object> (*factory_)() = nullptr;
  void* (*fromObject_)(Object*) = nullptr;
  // For an object whose table lists this one among its bases: no language cast needed.
  void* (*fromOwnKind_)(Object*) = nullptr;
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
  mutable std::vector<const FieldInfo*> allFields_;
  mutable std::vector<const MethodInfo*> allMethods_;
  // A clone's copy of one object: the runs of adjacent plain fields as byte copies, then each
  // other field's own copy function (copy set), in declared order.
  struct CopyStep {
    void (*copy)(void*, const void*, const CloneMap&);
    uint32_t offset;
    uint32_t size;
  };
  mutable std::vector<CopyStep> copyPlan_;
  mutable bool flattened_ = false;
  mutable bool copyPlanned_ = false;
  mutable bool fieldTypesResolved_ = false;
  void flatten() const;
  void resolveFieldTypes() const;
  void planCopy(const void* sample) const;
};

/// Every registered type, by name and in registration order.
class TypeRegistry {
 public:
  static void add(const TypeInfo& type);
  static const TypeInfo* find(std::string_view name);
  static const std::vector<const TypeInfo*>& all();
};

template <class T, class = void>
struct FieldTraits;

/// Types with a table expose it as T::staticType().
template <class T>
concept Reflected = requires {
  { T::staticType() } -> std::same_as<const TypeInfo&>;
};

/// Reads every field the JSON object names into a reflected instance; keys that name no field are
/// ignored unless the context refuses them. Field errors are collected as "key: reason" instead of
/// stopping at the first.
std::vector<std::string> readFields(void* instance, const TypeInfo& type, const Json& object, LoadContext& ctx);
/// Writes every loadable field in declared order.
Json writeFields(const void* instance, const TypeInfo& type);
/// A load context for plain data: references and assets are refused.
LoadContext& plainDataContext();

}  // namespace eng
