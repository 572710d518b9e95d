#pragma once
// Run-time reflection: one hand-written table per type of its fields, properties and methods, with
// their markers. The same table serves scene loading, cloning, save files, the developer console,
// text binding and the content checks. A type's .cpp builds its table here; headers that only
// name a type's table need engine/core/Object.h's forward declaration.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/FieldTraits.h"
#include "engine/core/TypeInfo.h"

namespace eng {

/// The name of the member a member pointer names, read from the compiler's spelling of this
/// function: a table then writes a member's name once, where the reflected name is the same.
template <auto M>
constexpr std::string_view memberName() {
  // GCC spells "[with auto M = &Type::member; ...]", clang "[M = &Type::member]".
  constexpr std::string_view s = __PRETTY_FUNCTION__;
  constexpr size_t at = s.find("M = &");
  static_assert(at != std::string_view::npos, "this compiler spells member pointers in a way memberName cannot read");
  constexpr std::string_view full = s.substr(at + 5, s.find_first_of(";]", at) - at - 5);
  return full.substr(full.rfind("::") + 2);
}

template <class... A>
inline constexpr bool startsWithName = false;
template <class First, class... Rest>
inline constexpr bool startsWithName<First, Rest...> = std::is_convertible_v<First, std::string_view>;

/// Builds the table of T; call done() once, inside T::staticType().
template <class T>
class TypeBuilder {
 public:
  TypeBuilder(std::string name, TypeCategory category) : info_(std::make_unique<TypeInfo>()) {
    info_->name_ = std::move(name);
    info_->category_ = category;
    if constexpr (std::is_class_v<T>) info_->cppType_ = &typeid(T);
    if constexpr (requires { T::IsComponent; }) info_->hooks_ = T::template overriddenHooks<T>();
    if constexpr (std::is_base_of_v<Object, T>) {
      info_->fromObject_ = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
      info_->fromOwnKind_ = [](Object* o) -> void* { return static_cast<T*>(o); };
      if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info_->factory_ = [] { return std::unique_ptr<Object>(new T()); };
      }
    }
  }

  template <class B>
  TypeBuilder& base() {
    static_assert(std::is_base_of_v<B, T>);
    info_->base_ = &B::staticType();
    if (!info_->orderSet_) info_->executionOrder_ = info_->base_->executionOrder();
    return *this;
  }

  TypeBuilder& order(int executionOrder) {
    info_->executionOrder_ = executionOrder;
    info_->orderSet_ = true;
    return *this;
  }

  /// A public data member, reflected under the name given (stored files that spell it otherwise)
  /// or, without one, under the member's own name.
  template <auto M, class... Marks>
  TypeBuilder& field(std::string name, Marks&&... marks) {
    return addField<M>(std::move(name), true, std::forward<Marks>(marks)...);
  }
  template <auto M, class... Marks>
    requires(!startsWithName<Marks...>)
  TypeBuilder& field(Marks&&... marks) { return addField<M>(std::string(memberName<M>()), true, std::forward<Marks>(marks)...); }
  /// A non-public data member; named as field() names it.
  template <auto M, class... Marks>
  TypeBuilder& hidden(std::string name, Marks&&... marks) {
    return addField<M>(std::move(name), false, std::forward<Marks>(marks)...);
  }
  template <auto M, class... Marks>
    requires(!startsWithName<Marks...>)
  TypeBuilder& hidden(Marks&&... marks) { return addField<M>(std::string(memberName<M>()), false, std::forward<Marks>(marks)...); }

  /// A read-only property: a const member function returning the value.
  template <auto Getter, class... Marks>
  TypeBuilder& property(std::string name, Marks&&... marks) {
    using R = std::remove_cvref_t<std::invoke_result_t<decltype(Getter), const T&>>;
    using Tr = FieldTraits<R>;
    FieldInfo f;
    f.name = std::move(name);
    f.typeNameOf = &Tr::typeName;
    f.valueTypeOf = &Tr::valueType;
    f.kind = Tr::kind;
    f.isProperty = true;
    (f.markers.emplace_back(std::forward<Marks>(marks)), ...);
    f.get = [](const void* o) -> Value {
      const T& obj = *static_cast<const T*>(o);
      if constexpr (std::is_reference_v<std::invoke_result_t<decltype(Getter), const T&>>) {
        return Tr::get((obj.*Getter)());
      } else {
        R tmp = (obj.*Getter)();
        return Tr::get(tmp);
      }
    };
    info_->fields_.push_back(std::move(f));
    return *this;
  }

  template <auto Getter, class... Marks>
    requires(!startsWithName<Marks...>)
  TypeBuilder& property(Marks&&... marks) {
    return property<Getter>(std::string(memberName<Getter>()), std::forward<Marks>(marks)...);
  }

  /// A read-write property through a getter and a setter, named after the getter unless named.
  template <auto Getter, auto Setter, class... Marks>
  TypeBuilder& property(std::string name, Marks&&... marks) {
    property<Getter>(std::move(name), std::forward<Marks>(marks)...);
    using R = std::remove_cvref_t<std::invoke_result_t<decltype(Getter), const T&>>;
    auto& f = info_->fields_.back();
    f.set = [](void* o, const Value& v) {
      R tmp{};
      if (!FieldTraits<R>::set(tmp, v)) return false;
      (static_cast<T*>(o)->*Setter)(tmp);
      return true;
    };
    return *this;
  }

  template <auto Getter, auto Setter, class... Marks>
    requires(!startsWithName<Marks...>)
  TypeBuilder& property(Marks&&... marks) {
    return property<Getter, Setter>(std::string(memberName<Getter>()), std::forward<Marks>(marks)...);
  }

  /// A method without arguments (its result is dropped), named after the member unless named.
  template <auto M, class... Marks>
    requires(!startsWithName<Marks...>)
  TypeBuilder& method(Marks&&... marks) { return method<M>(std::string(memberName<M>()), std::forward<Marks>(marks)...); }
  template <auto M, class... Marks>
  TypeBuilder& method(std::string name, Marks&&... marks) {
    MethodInfo m;
    m.name = std::move(name);
    (m.markers.emplace_back(std::forward<Marks>(marks)), ...);
    m.invoke = [](void* o) { (void)(static_cast<T*>(o)->*M)(); };
    info_->methods_.push_back(std::move(m));
    return *this;
  }

  /// Registers the table and hands it to the caller's static.
  const TypeInfo& done() {
    const TypeInfo* t = info_.release();
    TypeRegistry::add(*t);
    return *t;
  }

 private:
  template <auto M, class... Marks>
  TypeBuilder& addField(std::string name, bool isPublic, Marks&&... marks) {
    using V = std::remove_cvref_t<decltype(std::declval<T&>().*M)>;
    using Tr = FieldTraits<V>;
    FieldInfo f;
    f.name = std::move(name);
    f.typeNameOf = &Tr::typeName;
    f.valueTypeOf = &Tr::valueType;
    f.kind = Tr::kind;
    f.isPublic = isPublic;
    (f.markers.emplace_back(std::forward<Marks>(marks)), ...);
    f.get = [](const void* o) -> Value { return Tr::get(static_cast<const T*>(o)->*M); };
    f.set = [](void* o, const Value& v) { return Tr::set(static_cast<T*>(o)->*M, v); };
    f.read = [](void* o, const Json& j, LoadContext& ctx) { Tr::read(static_cast<T*>(o)->*M, j, ctx); };
    f.write = [](const void* o) { return Tr::write(static_cast<const T*>(o)->*M); };
    f.copy = [](void* d, const void* s, const CloneMap& map) { Tr::copy(static_cast<T*>(d)->*M, static_cast<const T*>(s)->*M, map); };
    // An empty member may share its bytes with another one, so it is left to its copy function.
    if constexpr (std::is_base_of_v<detail::PlainCopy, Tr> && std::is_trivially_copyable_v<V> && !std::is_empty_v<V>) {
      f.plainSize = sizeof(V);
      f.offsetIn = [](const void* o) -> size_t {
        const T* owner = static_cast<const T*>(o);
        return static_cast<size_t>(reinterpret_cast<const char*>(&(owner->*M)) - reinterpret_cast<const char*>(owner));
      };
    }
    info_->fields_.push_back(std::move(f));
    return *this;
  }

  std::unique_ptr<TypeInfo> info_;
};

/// Starts the table of T.
template <class T>
TypeBuilder<T> describe(std::string name) {
  TypeCategory c = TypeCategory::Other;
  if constexpr (requires { T::IsComponent; }) c = TypeCategory::Component;
  else if constexpr (requires { T::IsAsset; }) c = TypeCategory::Asset;
  else if constexpr (!std::is_base_of_v<Object, T>) c = TypeCategory::Struct;
  return TypeBuilder<T>(std::move(name), c);
}

}  // namespace eng
