#include "engine/core/Type.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace eng {

void TypeInfo::resolveFieldTypes() const {
  if (fieldTypesResolved_) return;
  // Set before the loop, so a call that comes back to this type while its fields are being
  // resolved returns at once.
  fieldTypesResolved_ = true;
  // Tables are made by TypeBuilder and never shared as const objects before this point.
  auto& fields = const_cast<std::vector<FieldInfo>&>(fields_);
  for (FieldInfo& f : fields) {
    if (f.typeNameOf) f.declaredType = f.typeNameOf();
    if (f.valueTypeOf) f.valueType = f.valueTypeOf();
  }
}

void TypeInfo::flatten() const {
  if (flattened_) return;
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base_) {
    t->resolveFieldTypes();
    chain.push_back(t);
  }
  // The chain runs from derived to base, so this reversed walk lists base fields first. With C
  // derived from B, B's fields precede C's, and field() returns B's entry if both use one name.
  // The lists point into each type's own vectors, which must not grow afterwards.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (auto& f : (*it)->fields_) allFields_.push_back(&f);
  // Methods keep the derived-first order, so method() finds a derived class's entry before a
  // base's of the same name.
  for (const TypeInfo* t : chain)
    for (auto& m : t->methods_) allMethods_.push_back(&m);
  flattened_ = true;
}

const std::vector<const FieldInfo*>& TypeInfo::fields() const {
  flatten();
  return allFields_;
}

const std::vector<const MethodInfo*>& TypeInfo::methods() const {
  flatten();
  return allMethods_;
}

const FieldInfo* TypeInfo::field(std::string_view name) const {
  for (const FieldInfo* f : fields())
    if (f->name == name) return f;
  return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view name) const {
  for (const MethodInfo* m : methods())
    if (m->name == name) return m;
  return nullptr;
}

ObjectView TypeInfo::view(Object* o) const {
  if (!o || !fromObject_) return {};
  if (fromOwnKind_ && o->type().isA(*this)) return {fromOwnKind_(o), this};
  return {fromObject_(o), this};
}

namespace {
// A run of plain fields is a few bytes to a few dozen: copied here in words, the last word
// overlapping the one before instead of a call into the library's copy for each run. Every byte
// read and written lies inside the run.
void copyRun(char* d, const char* s, size_t n) {
  if (n >= 8) {
    uint64_t w;
    for (size_t at = 0; at + 8 < n; at += 8) {
      std::memcpy(&w, s + at, 8);
      std::memcpy(d + at, &w, 8);
    }
    std::memcpy(&w, s + n - 8, 8);
    std::memcpy(d + n - 8, &w, 8);
  } else if (n >= 4) {
    uint32_t head, tail;
    std::memcpy(&head, s, 4);
    std::memcpy(&tail, s + n - 4, 4);
    std::memcpy(d, &head, 4);
    std::memcpy(d + n - 4, &tail, 4);
  } else {
    for (size_t i = 0; i < n; ++i) d[i] = s[i];
  }
}
}  // namespace

void TypeInfo::planCopy(const void* sample) const {
  // Plain fields side by side in memory become one byte copy. Only fields that touch are joined:
  // the bytes between two that do not may belong to a member the table does not name, which a
  // clone must leave at its default.
  std::vector<CopyStep> plain;
  for (const FieldInfo* f : fields()) {
    if (!f->copy) continue;
    if (f->plainSize) plain.push_back({nullptr, static_cast<uint32_t>(f->offsetIn(sample)), f->plainSize});
    else copyPlan_.push_back({f->copy, 0, 0});
  }
  std::sort(plain.begin(), plain.end(), [](const CopyStep& a, const CopyStep& b) { return a.offset < b.offset; });
  std::vector<CopyStep> runs;
  for (const CopyStep& p : plain) {
    if (!runs.empty() && p.offset <= runs.back().offset + runs.back().size) {
      CopyStep& r = runs.back();
      r.size = std::max(r.size, p.offset + p.size - r.offset);  // a field named twice overlaps
    } else {
      runs.push_back(p);
    }
  }
  copyPlan_.insert(copyPlan_.begin(), runs.begin(), runs.end());
  copyPlanned_ = true;
}

void TypeInfo::copyFields(Object& dst, const Object& src, const CloneMap& map) const {
  assert(&dst.type() == this && &src.type() == this && "a field copy between objects of another type");
  // Both are of exactly this type, so the view of either is the static cast.
  void* d = fromOwnKind_(&dst);
  const void* s = fromOwnKind_(const_cast<Object*>(&src));
  if (!copyPlanned_) planCopy(s);
  for (const CopyStep& step : copyPlan_) {
    if (step.copy) step.copy(d, s, map);
    else copyRun(static_cast<char*>(d) + step.offset, static_cast<const char*>(s) + step.offset, step.size);
  }
}

namespace {
struct Registry {
  std::vector<const TypeInfo*> all;
  std::unordered_map<std::string, const TypeInfo*> byName;
};
// The local static is built on the first call, so types can register during static initialization
// in whatever order their files start.
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

// Adding the same table again does nothing.
void TypeRegistry::add(const TypeInfo& type) {
  auto& r = registry();
  if (auto it = r.byName.find(type.name()); it != r.byName.end()) {
    // Files name types by name: a second type under the same name would never be made from one.
    if (it->second != &type) Log::error("two reflected types are named '" + type.name() + "'; files make the first");
    return;
  }
  r.all.push_back(&type);
  r.byName[type.name()] = &type;
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
  auto& r = registry();
  auto it = r.byName.find(std::string(name));
  return it == r.byName.end() ? nullptr : it->second;
}

const std::vector<const TypeInfo*>& TypeRegistry::all() { return registry().all; }

std::vector<std::string> readFields(void* instance, const TypeInfo& type, const Json& object, LoadContext& ctx) {
  std::vector<std::string> errors;
  if (!object.isObject()) {
    errors.push_back("expected an object, found " + object.kindName());
    return errors;
  }
  for (size_t i = 0; i < object.size(); ++i) {
    const std::string& key = object.keyAt(i);
    const FieldInfo* f = type.field(key);
    if (!f || !f->read) {
      if (ctx.refusesUnknownFields()) errors.push_back(key + (f ? ": cannot be set from a file" : ": no such field"));
      continue;
    }
    try {
      f->read(instance, object.valueAt(i), ctx);
    } catch (const LoadError& e) {
      errors.push_back(key + ": " + e.what());
    }
  }
  return errors;
}

Json writeFields(const void* instance, const TypeInfo& type) {
  Json o = Json::object();
  // Properties and fields without a writer are left out, so the result can hold fewer keys than
  // the type has fields.
  for (const FieldInfo* f : type.fields())
    if (f->write && !f->isProperty) o.set(f->name, f->write(instance));
  return o;
}

// For data that must stand on its own: references and assets throw here, and readFields turns that
// into a message for the key. The one instance is shared because it holds no state.
LoadContext& plainDataContext() {
  struct Plain : LoadContext {
    void resolveRef(const Json&, const TypeInfo& wanted, std::function<void(Object*)>) override {
      throw LoadError("a reference to a " + wanted.name() + " cannot stand in this file");
    }
    std::shared_ptr<Object> resolveAsset(const Json&, const TypeInfo& wanted) override {
      throw LoadError("an asset reference (" + wanted.name() + ") cannot stand in this file");
    }
  };
  static Plain plain;
  return plain;
}

namespace detail {

void wrongType(const Json& j, std::string_view wanted) {
  throw LoadError("expected " + std::string(wanted) + ", found " + j.kindName());
}

std::vector<float> readFloats(const Json& j, size_t minCount, size_t maxCount) {
  if (!j.isArray()) wrongType(j, "an array of numbers");
  if (j.size() < minCount || j.size() > maxCount)
    throw LoadError("expected " + std::to_string(minCount) + (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) +
                    " numbers, found " + std::to_string(j.size()));
  std::vector<float> out;
  // Each number as a float field takes it: one past the largest float is refused, not made infinite.
  for (size_t i = 0; i < j.size(); ++i) {
    float v = 0;
    FieldTraits<float>::read(v, j.at(i), plainDataContext());
    out.push_back(v);
  }
  return out;
}

Json floats(std::initializer_list<float> v) {
  Json a = Json::array();
  for (float f : v) a.push(Json(f));
  return a;
}

}  // namespace detail

void FieldTraits<Color>::read(Color& d, const Json& j, LoadContext&) {
  if (j.isString()) {
    if (!Color::parseHex(j.asString(), d)) throw LoadError("\"" + j.asString() + "\" is not a colour (#RRGGBB or #RRGGBBAA)");
    return;
  }
  auto f = detail::readFloats(j, 3, 4);
  // Alpha is optional in the array form: [1, 0.5, 0] becomes opaque with alpha 1.
  d = Color(f[0], f[1], f[2], f.size() > 3 ? f[3] : 1.0f);
}

Json FieldTraits<Color>::write(const Color& c) { return detail::floats({c.r, c.g, c.b, c.a}); }

void FieldTraits<Quat>::read(Quat& d, const Json& j, LoadContext&) {
  auto f = detail::readFloats(j, 3, 4);
  if (f.size() == 3) d = eulerDegrees(Vec3(f[0], f[1], f[2]));
  else d = glm::normalize(Quat(f[3], f[0], f[1], f[2]));
}

Json FieldTraits<Quat>::write(const Quat& q) { return detail::floats({q.x, q.y, q.z, q.w}); }

const TypeInfo& Asset::staticType() {
  static const TypeInfo& t = describe<Asset>("Asset").done();
  return t;
}

}  // namespace eng
