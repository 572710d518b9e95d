/*
 * Maps a member's C++ type at compile time to one uniform set of static functions, with a
 * specialisation for each kind of member. get and set go through a Value, read and write through
 * Json, and copy serves cloning. A failed read throws LoadError, while a refused set returns false
 * and leaves the member as it was. Lists and records are built on the traits of what they hold, so
 * an error deep inside travels outwards and is joined with its neighbours on the way.
 */
#pragma once
// How each kind of C++ member is boxed, read from JSON, written and cloned.
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Value.h"

namespace eng {

class SceneObject;

namespace detail {
// Callers depend on this not returning: right after the check they go on to use j as the wanted
// kind.
[[noreturn]] void wrongType(const Json& j, std::string_view wanted);
// Takes any JSON number whose value is whole and in range, whichever way it was stored: 3.0 reads
// as 3, while 3.5 throws. The range is checked before each cast, so that a number too large is
// reported instead of being cut down to fit.
template <class I>
I readInteger(const Json& j) {
  if (!j.isNumber()) wrongType(j, "an integer");
  if (j.kind() == Json::Kind::Float) {
    double d = j.asDouble();
    // NaN is unequal to itself and is refused here too.
    if (d != std::floor(d)) throw LoadError("expected an integer, found the fraction " + j.dump());
    if (d < static_cast<double>(std::numeric_limits<I>::min()) || d > static_cast<double>(std::numeric_limits<I>::max()))
      throw LoadError("the number " + j.dump() + " does not fit the field");
    return static_cast<I>(d);
  }
  // Compared as unsigned, because a value above the largest int64 would turn negative in a signed
  // comparison and could pass. For an int32 field, 4294967295 throws here.
  if (j.kind() == Json::Kind::Unsigned) {
    uint64_t u = j.asUnsigned();
    if (u > static_cast<uint64_t>(std::numeric_limits<I>::max()))
      throw LoadError("the number " + j.dump() + " does not fit the field");
    return static_cast<I>(u);
  }
  int64_t v = j.asInt();
  if (v < static_cast<int64_t>(std::numeric_limits<I>::min()) || v > static_cast<int64_t>(std::numeric_limits<I>::max()))
    throw LoadError("the number " + j.dump() + " does not fit the field");
  return static_cast<I>(v);
}
std::vector<float> readFloats(const Json& j, size_t minCount, size_t maxCount);
Json floats(std::initializer_list<float> v);
/// Cloning keeps plain values as they are.
struct PlainCopy {
  // Also serves as a marker: the list traits look for this base to decide whether items can be
  // copied in bulk. A type that holds references must not inherit it, or its clones would keep
  // pointing at the original's objects.
  template <class V>
  static void copy(V& d, const V& s, const CloneMap&) {
    d = s;
  }
};
}  // namespace detail

template <>
struct FieldTraits<bool> : detail::PlainCopy {
  static constexpr FieldKind kind = FieldKind::Bool;
  static std::string typeName() { return "bool"; }
  static const TypeInfo* valueType() { return nullptr; }
  static Value get(bool v) { return v; }
  static bool set(bool& d, const Value& v) {
    // The comma expression assigns and then yields true; the other traits use the same form.
    if (auto* b = std::get_if<bool>(&v)) return d = *b, true;
    return false;
  }
  static void read(bool& d, const Json& j, LoadContext&) {
    if (!j.isBool()) detail::wrongType(j, "true or false");
    d = j.asBool();
  }
  static Json write(bool v) { return Json(v); }
};

// The width picks the kind: types above 4 bytes are boxed as int64_t, the others as int32_t.
template <class I>
struct IntegerTraits : detail::PlainCopy {
  static constexpr FieldKind kind = sizeof(I) > 4 ? FieldKind::Int64 : FieldKind::Int32;
  static std::string typeName() { return sizeof(I) > 4 ? "int64" : "int32"; }
  static const TypeInfo* valueType() { return nullptr; }
  static Value get(I v) {
    if constexpr (sizeof(I) > 4) return static_cast<int64_t>(v);
    else return static_cast<int32_t>(v);
  }
  // Accepts a box of either integer width; a boxed float or double is refused, even when it holds
  // a whole number.
  static bool set(I& d, const Value& v) {
    if (auto* a = std::get_if<int32_t>(&v)) return d = static_cast<I>(*a), true;
    if (auto* b = std::get_if<int64_t>(&v)) return d = static_cast<I>(*b), true;
    return false;
  }
  static void read(I& d, const Json& j, LoadContext&) { d = detail::readInteger<I>(j); }
  static Json write(I v) { return Json(static_cast<int64_t>(v)); }
};
template <>
struct FieldTraits<int32_t> : IntegerTraits<int32_t> {};
template <>
struct FieldTraits<int64_t> : IntegerTraits<int64_t> {};

template <class F>
struct FloatTraits : detail::PlainCopy {
  static constexpr FieldKind kind = sizeof(F) > 4 ? FieldKind::Double : FieldKind::Float;
  static std::string typeName() { return sizeof(F) > 4 ? "double" : "float"; }
  static const TypeInfo* valueType() { return nullptr; }
  static Value get(F v) { return v; }
  // Any boxed float, double or int32_t is converted; an int64_t is refused.
  static bool set(F& d, const Value& v) {
    if (auto* f = std::get_if<float>(&v)) return d = static_cast<F>(*f), true;
    if (auto* g = std::get_if<double>(&v)) return d = static_cast<F>(*g), true;
    if (auto* a = std::get_if<int32_t>(&v)) return d = static_cast<F>(*a), true;
    return false;
  }
  static void read(F& d, const Json& j, LoadContext&) {
    if (!j.isNumber()) detail::wrongType(j, "a number");
    double v = j.asDouble();
    if constexpr (sizeof(F) == 4) {
      // Text written from a float reads back above the largest float by a rounding ("3.4028235e+38"):
      // whatever rounds to a finite float fits; half a step past the largest rounds to infinity.
      constexpr double largest = std::numeric_limits<float>::max();
      // Floats just below the top are 2^104 apart (exponent 128, 24 digits), so half a step is
      // 2^103. "3.4028235e+38" lies above the largest float by less than that and is accepted;
      // 3.5e38 lies far beyond it and throws.
      const double halfStep = std::ldexp(1.0, std::numeric_limits<float>::max_exponent - std::numeric_limits<float>::digits - 1);
      if (std::isfinite(v) && std::abs(v) >= largest + halfStep) throw LoadError("the number " + j.dump() + " does not fit the field");
      // What is left above the largest float is rounding, so it is brought back to that float with
      // its sign kept, before the narrowing cast.
      if (std::abs(v) > largest) v = std::copysign(largest, v);
    }
    d = static_cast<F>(v);
  }
  static Json write(F v) { return Json(static_cast<double>(v)); }
};
template <>
struct FieldTraits<float> : FloatTraits<float> {};
template <>
struct FieldTraits<double> : FloatTraits<double> {};

template <>
struct FieldTraits<std::string> : detail::PlainCopy {
  static constexpr FieldKind kind = FieldKind::String;
  static std::string typeName() { return "string"; }
  static const TypeInfo* valueType() { return nullptr; }
  static Value get(const std::string& v) { return v; }
  static bool set(std::string& d, const Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return d = *s, true;
    return false;
  }
  static void read(std::string& d, const Json& j, LoadContext&) {
    if (!j.isString()) detail::wrongType(j, "a string");
    d = j.asString();
  }
  static Json write(const std::string& v) { return Json(v); }
};

/// A string that may hold no string at all (absent, not empty).
template <>
struct FieldTraits<std::optional<std::string>> : detail::PlainCopy {
  static constexpr FieldKind kind = FieldKind::String;
  static std::string typeName() { return "string"; }
  static const TypeInfo* valueType() { return nullptr; }
  // An absent string is boxed as the empty Value, which set turns back into an absent one; an
  // empty string stays a string in both directions.
  static Value get(const std::optional<std::string>& v) { return v ? Value(*v) : Value(); }
  static bool set(std::optional<std::string>& d, const Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return d = *s, true;
    if (std::holds_alternative<std::monostate>(v)) return d.reset(), true;
    return false;
  }
  static void read(std::optional<std::string>& d, const Json& j, LoadContext&) {
    // null clears the member, whereas "" gives a string that is present and empty.
    if (j.isNull()) {
      d.reset();
      return;
    }
    if (!j.isString()) detail::wrongType(j, "a string");
    d = j.asString();
  }
  static Json write(const std::optional<std::string>& v) { return v ? Json(*v) : Json(); }
};

// Names are matched to values by position, so the enumeration has to count up from 0 in the order
// of its names. Changing that order changes what a name in existing JSON means.
template <class E>
  requires std::is_enum_v<E>
struct FieldTraits<E> : detail::PlainCopy {
  static constexpr FieldKind kind = FieldKind::Enum;
  static std::string typeName() { return std::string(EnumNames<E>::typeName); }
  static const TypeInfo* valueType() { return nullptr; }
  static std::string nameOf(E v) {
    auto i = static_cast<size_t>(v);
    // With three names, the value 1 gives the second name and 5 gives the text "5".
    return i < EnumNames<E>::names.size() ? std::string(EnumNames<E>::names[i]) : std::to_string(i);
  }
  static Value get(E v) { return EnumValue{static_cast<int64_t>(v), nameOf(v)}; }
  static bool set(E& d, const Value& v) {
    // Only the number in the box counts; the name beside it is not compared.
    if (auto* e = std::get_if<EnumValue>(&v)) return d = static_cast<E>(e->value), true;
    if (auto* i = std::get_if<int32_t>(&v)) return d = static_cast<E>(*i), true;
    return false;
  }
  static void read(E& d, const Json& j, LoadContext&) {
    if (j.isString()) {
      const auto& names = EnumNames<E>::names;
      for (size_t i = 0; i < names.size(); ++i)
        if (j.asString() == names[i]) return void(d = static_cast<E>(i));
      throw LoadError("\"" + j.asString() + "\" is not a member of " + std::string(EnumNames<E>::typeName));
    }
    // A number is taken as the value itself. JSON that is neither string nor number fails inside
    // readInteger.
    d = static_cast<E>(detail::readInteger<int32_t>(j));
  }
  static Json write(E v) { return Json(nameOf(v)); }
};

// V has to be one of the alternatives of Value and be indexable by int from 0 to N - 1.
template <class V, size_t N, FieldKind K>
struct VectorTraits : detail::PlainCopy {
  static constexpr FieldKind kind = K;
  static std::string typeName() { return "vec" + std::to_string(N); }
  static const TypeInfo* valueType() { return nullptr; }
  static Value get(const V& v) { return v; }
  static bool set(V& d, const Value& v) {
    if (auto* p = std::get_if<V>(&v)) return d = *p, true;
    return false;
  }
  static void read(V& d, const Json& j, LoadContext&) {
    // N is both the least and the greatest count asked for, so a Vec3 wants exactly three numbers.
    auto f = detail::readFloats(j, N, N);
    for (size_t i = 0; i < N; ++i) d[static_cast<int>(i)] = f[i];
  }
  static Json write(const V& v) {
    Json a = Json::array();
    for (size_t i = 0; i < N; ++i) a.push(Json(v[static_cast<int>(i)]));
    return a;
  }
};
template <>
struct FieldTraits<Vec2> : VectorTraits<Vec2, 2, FieldKind::Vector2> {};
template <>
struct FieldTraits<Vec3> : VectorTraits<Vec3, 3, FieldKind::Vector3> {};
template <>
struct FieldTraits<Vec4> : VectorTraits<Vec4, 4, FieldKind::Vector4> {};

template <>
struct FieldTraits<Color> : detail::PlainCopy {
  static constexpr FieldKind kind = FieldKind::Color;
  static std::string typeName() { return "Color"; }
  static const TypeInfo* valueType() { return nullptr; }
  static Value get(const Color& v) { return v; }
  static bool set(Color& d, const Value& v) {
    if (auto* p = std::get_if<Color>(&v)) return d = *p, true;
    return false;
  }
  /// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a].
  static void read(Color& d, const Json& j, LoadContext&);
  static Json write(const Color& c);
};

/// Rotations are written as Euler angles in degrees ([x, y, z]) or as a quaternion [x, y, z, w].
template <>
struct FieldTraits<Quat> : detail::PlainCopy {
  static constexpr FieldKind kind = FieldKind::Quaternion;
  static std::string typeName() { return "Quat"; }
  static const TypeInfo* valueType() { return nullptr; }
  static Value get(const Quat& v) { return v; }
  static bool set(Quat& d, const Value& v) {
    if (auto* p = std::get_if<Quat>(&v)) return d = *p, true;
    return false;
  }
  static void read(Quat& d, const Json& j, LoadContext&);
  static Json write(const Quat& q);
};

/// Handles to scene objects and components: {"ref": "id"} or {"template": "Name"}.
template <class T>
struct FieldTraits<Ref<T>> {
  static constexpr FieldKind kind = FieldKind::Reference;
  static std::string typeName() { return T::staticType().name(); }
  static const TypeInfo* valueType() { return &T::staticType(); }
  static Value get(const Ref<T>& r) { return ObjectView{r.get(), &T::staticType()}; }
  // Only clearing is possible through a Value; an ObjectView, such as get returns, is refused.
  static bool set(Ref<T>& d, const Value& v) {
    if (std::holds_alternative<std::monostate>(v)) return d = Ref<T>(), true;
    return false;
  }
  static void read(Ref<T>& d, const Json& j, LoadContext& ctx) {
    if (j.isNull()) {
      d = Ref<T>();
      return;
    }
    // The callback holds the address of d, so d must stay where it is until the reference is
    // resolved. The static_cast makes no check of its own and relies on the type passed along with
    // the request.
    ctx.resolveRef(j, T::staticType(), [&d](Object* o) { d = Ref<T>(static_cast<T*>(o)); });
  }
  static Json write(const Ref<T>& r) { return Json(); }
  // A reference that finds its object is sent through the clone map, so that a copy can refer to
  // the copied object instead of the original. One that finds none is copied as it stands, because
  // there is nothing to look up.
  static void copy(Ref<T>& d, const Ref<T>& s, const CloneMap& map) {
    T* src = s.get();
    d = src ? Ref<T>(static_cast<T*>(map.remap(src))) : s;
  }
};

/// Shared assets by name: "Name" or {"asset": "Name"}.
template <class T>
struct FieldTraits<std::shared_ptr<T>> {
  static constexpr FieldKind kind = FieldKind::Asset;
  static std::string typeName() { return T::staticType().name(); }
  static const TypeInfo* valueType() { return &T::staticType(); }
  static Value get(const std::shared_ptr<T>& p) { return ObjectView{p.get(), &T::staticType()}; }
  static bool set(std::shared_ptr<T>& d, const Value& v) {
    // As with references, a Value can clear the member but not point it at another asset.
    if (std::holds_alternative<std::monostate>(v)) return d.reset(), true;
    return false;
  }
  static void read(std::shared_ptr<T>& d, const Json& j, LoadContext& ctx) {
    if (j.isNull()) {
      d.reset();
      return;
    }
    // The cast gives null when the resolved asset is not a T, so the member never holds an object
    // of the wrong type.
    d = std::dynamic_pointer_cast<T>(ctx.resolveAsset(j, T::staticType()));
  }
  static Json write(const std::shared_ptr<T>& p);
  // A clone shares the asset with its original, so the clone map plays no part.
  static void copy(std::shared_ptr<T>& d, const std::shared_ptr<T>& s, const CloneMap&) { d = s; }
};

/// Plain records with their own table, stored by value.
template <class T>
  requires(Reflected<T> && !std::is_base_of_v<Object, T>)
struct FieldTraits<T> {
  static constexpr FieldKind kind = FieldKind::Struct;
  static std::string typeName() { return T::staticType().name(); }
  static const TypeInfo* valueType() { return &T::staticType(); }
  // The view points at v itself, not at a copy, and must not be used after v is gone. The const is
  // cast away to fit the view's pointer.
  static Value get(const T& v) { return ObjectView{const_cast<T*>(&v), &T::staticType()}; }
  // A record is not replaced as a whole through a Value.
  static bool set(T&, const Value&) { return false; }
  // Defined in the class: clang refuses out-of-class members of a constrained specialisation.
  static void read(T& d, const Json& j, LoadContext& ctx) {
    if (!j.isObject()) detail::wrongType(j, "an object");
    // readFields returns its errors as a list. They are joined into one LoadError, as in "first;
    // second", so that an enclosing list or record can report them as one entry.
    auto errors = readFields(&d, T::staticType(), j, ctx);
    if (errors.empty()) return;
    std::string all = errors.front();
    for (size_t i = 1; i < errors.size(); ++i) all += "; " + errors[i];
    throw LoadError(all);
  }
  static Json write(const T& v) { return writeFields(&v, T::staticType()); }
  // Goes field by field instead of assigning d = s, so that references inside the record go
  // through the clone map as well. A field without a copy function, or a member missing from the
  // type's table, keeps the value that d already had.
  static void copy(T& d, const T& s, const CloneMap& map) {
    for (const FieldInfo* f : T::staticType().fields())
      if (f->copy) f->copy(&d, &s, map);
  }
};

// Any allocator: a list copied at every clone may come from the block pool.
template <class T, class A>
struct FieldTraits<std::vector<T, A>> {
  using Item = FieldTraits<T>;
  static constexpr FieldKind kind = FieldKind::List;
  static std::string typeName() { return "List<" + Item::typeName() + ">"; }
  // The type of the items, not of the list; it is null for items such as numbers and strings.
  static const TypeInfo* valueType() { return Item::valueType(); }
  // A list has no boxed form: get gives an empty Value and set refuses everything.
  static Value get(const std::vector<T, A>&) { return Value(); }
  static bool set(std::vector<T, A>&, const Value&) { return false; }
  static void read(std::vector<T, A>& d, const Json& j, LoadContext& ctx) {
    // Checked before the list is cleared, so JSON of the wrong kind leaves the old items in place.
    if (!j.isArray()) detail::wrongType(j, "an array");
    // Sized before reading: reference fix-ups keep the address of each item.
    d.clear();
    // Gives each item a default value, which remains where reading fails: for a list of integers,
    // [1, "x", 3] leaves 1, 0, 3 and reports item 1.
    d.resize(j.size());
    // One bad item costs that item only: the ones after it are read too, and the field's error
    // names every bad one.
    std::string bad;
    for (size_t i = 0; i < j.size(); ++i) {
      try {
        Item::read(d[i], j.at(i), ctx);
      } catch (const LoadError& e) {
        // Only LoadError is caught; any other exception ends the whole read. Nested lists add
        // their own prefix, giving messages such as "item 2: item 0: ...".
        bad += (bad.empty() ? "" : "; ") + ("item " + std::to_string(i) + ": " + e.what());
      }
    }
    // Thrown only after the loop, when the good items are already in the list. A caller that
    // catches this still has a usable list of full length.
    if (!bad.empty()) throw LoadError(bad);
  }
  static Json write(const std::vector<T, A>& v) {
    Json a = Json::array();
    for (auto& x : v) a.push(Item::write(x));
    return a;
  }
  static void copy(std::vector<T, A>& d, const std::vector<T, A>& s, const CloneMap& map) {
    // A list of plain values (a renderer's blend weights) is copied in one go, not made and then
    // overwritten item by item.
    if constexpr (std::is_base_of_v<detail::PlainCopy, Item> && std::is_trivially_copyable_v<T>) {
      // assign can reuse the memory that d already has. Both conditions matter: the first rules
      // out items that need the clone map, the second items whose copying takes more than moving
      // bytes.
      d.assign(s.begin(), s.end());
    } else {
      // Cleared first so that each item starts from its default; otherwise a record's fields that
      // copy passes over would keep values from the old list.
      d.clear();
      d.resize(s.size());
      for (size_t i = 0; i < s.size(); ++i) Item::copy(d[i], s[i], map);
    }
  }
};

}  // namespace eng

namespace eng {

template <class T>
Json FieldTraits<std::shared_ptr<T>>::write(const std::shared_ptr<T>& p) {
  // Decided at compile time for each T: a type without assetName() is written as null, and so is
  // an empty pointer of a type that has it.
  if constexpr (requires { p->assetName(); }) {
    return p ? Json(p->assetName()) : Json();
  } else {
    return Json();
  }
}

}  // namespace eng
