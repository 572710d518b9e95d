/*
 * Wraps an nlohmann ordered_json tree in value objects that either own their tree or look into a
 * parent's. Reading a child builds wrappers for that whole level once and hands out references to
 * them; push() and set() drop those wrappers first, so a reference from at() or get() is good only
 * until the value is next changed or destroyed. Copying, depth checking and freeing of wrappers
 * work from explicit stacks, so deep nesting does not use up the call stack. Reads of the wrong
 * kind yield defaults instead of throwing.
 */
#include "engine/core/Json.h"

#include <nlohmann/json.hpp>

namespace eng {

using njson = nlohmann::ordered_json;

struct Json::Impl {
  // Not read while view is set. Impl sits on the heap, so moving a Json leaves the addresses its
  // children look at unchanged.
  njson own;
  // Children of a parsed document look into their parent's value instead of copying it: a copy
  // per level costs depth x size and recurses as deep as the text nests.
  const njson* view = nullptr;
  // Wrappers for the children, made on first access so that at()/get() can hand out references.
  mutable std::vector<std::unique_ptr<Json>> children;
  mutable bool childrenBuilt = false;
  const njson& v() const { return view ? *view : own; }
};

namespace {

// nlohmann copies and writes nested values recursively; text can nest far deeper than the stack
// allows, so copies go level by level here and writing stops at a sane depth.
njson emptyLike(const njson& v) {
  if (v.is_array()) return njson::array();
  if (v.is_object()) return njson::object();
  return v;
}

// Each stacked pair is a source container and its still empty copy. For {"a":[1,2]} the first
// round puts an empty array under "a" and stacks that pair; the second round fills in 1 and 2.
njson copyOf(const njson& src) {
  njson root = emptyLike(src);
  std::vector<std::pair<const njson*, njson*>> stack;
  if (src.is_structured()) stack.emplace_back(&src, &root);
  while (!stack.empty()) {
    auto [from, to] = stack.back();
    stack.pop_back();
    // All of a node's children go in before any is descended into, so the pointers stay valid.
    if (from->is_array()) {
      to->get_ref<njson::array_t&>().reserve(from->size());
      for (const njson& c : *from) to->push_back(emptyLike(c));
      for (size_t i = 0; i < from->size(); ++i)
        if ((*from)[i].is_structured()) stack.emplace_back(&(*from)[i], &(*to)[i]);
    } else {
      for (auto it = from->begin(); it != from->end(); ++it) (*to)[it.key()] = emptyLike(it.value());
      for (auto it = from->begin(); it != from->end(); ++it)
        if (it.value().is_structured()) stack.emplace_back(&it.value(), &(*to)[it.key()]);
    }
  }
  return root;
}

constexpr size_t MaxWrittenDepth = 4096;

// The root counts as depth 0 and scalars count as a level too. With limit 1, [1] passes (the
// number is at depth 1) while [[1]] does not (the number is at depth 2).
bool nestsDeeperThan(const njson& v, size_t limit) {
  std::vector<std::pair<const njson*, size_t>> stack{{&v, 0}};
  while (!stack.empty()) {
    auto [at, depth] = stack.back();
    stack.pop_back();
    if (depth > limit) return true;
    if (at->is_structured())
      for (const njson& c : *at) stack.emplace_back(&c, depth + 1);
  }
  return false;
}

}  // namespace

struct JsonAccess {
  static Json wrap(njson v) {
    auto impl = std::make_unique<Json::Impl>();
    impl->own = std::move(v);
    return Json(std::move(impl));
  }
  static Json viewOf(const njson& v) {
    auto impl = std::make_unique<Json::Impl>();
    impl->view = &v;
    return Json(std::move(impl));
  }
  static const njson& raw(const Json& j) { return j.impl_->v(); }
  static njson& raw(Json& j) {
    auto& impl = *j.impl_;
    // The wrappers go first because they point into the tree the caller is about to change. A view
    // then turns into the owner of a deep copy, which leaves the parent's tree unaltered.
    impl.childrenBuilt = false;
    impl.children.clear();
    if (impl.view) {
      impl.own = copyOf(*impl.view);
      impl.view = nullptr;
    }
    return impl.own;
  }
  // Fills a cache behind a const reference, so at() and get() write to the object on first access.
  // Wrappers follow the tree's iteration order, which get() needs to pair a key's position with
  // its wrapper.
  static void build(const Json& j) {
    auto& impl = *j.impl_;
    if (impl.childrenBuilt) return;
    impl.children.clear();
    const njson& v = impl.v();
    if (v.is_array() || v.is_object()) {
      impl.children.reserve(v.size());
      for (auto& c : v) impl.children.push_back(std::make_unique<Json>(viewOf(c)));
    }
    impl.childrenBuilt = true;
  }
};

namespace {
// Returned for absent members and bad indexes, so lookups can be chained:
// get("a").get("b").asInt() gives 0 when "a" is missing.
const Json& nullJson() {
  static const Json n;
  return n;
}
}  // namespace

Json::Json() : impl_(std::make_unique<Impl>()) {}
Json::Json(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Json::Json(std::nullptr_t) : Json() {}
Json::Json(bool v) : Json() { impl_->own = v; }
Json::Json(int32_t v) : Json() { impl_->own = v; }
Json::Json(int64_t v) : Json() { impl_->own = v; }
Json::Json(uint64_t v) : Json() { impl_->own = v; }
Json::Json(double v) : Json() { impl_->own = v; }
// Widening keeps the float's exact value, so 0.1f is written as roughly 0.100000001, not 0.1.
Json::Json(float v) : Json() { impl_->own = static_cast<double>(v); }
// Without this overload a string literal would pick the bool constructor, since pointer to bool is
// a built-in conversion and beats the one to std::string.
Json::Json(const char* v) : Json() { impl_->own = v; }
Json::Json(std::string v) : Json() { impl_->own = std::move(v); }
Json::Json(const Json& o) : Json() { impl_->own = copyOf(o.impl_->v()); }
Json::Json(Json&& o) noexcept = default;
Json& Json::operator=(const Json& o) {
  if (this != &o) {
    impl_ = std::make_unique<Impl>();
    impl_->own = copyOf(o.impl_->v());
  }
  return *this;
}
Json& Json::operator=(Json&& o) noexcept = default;
Json::~Json() {
  // A moved-from value has no impl_; it can be destroyed or assigned to, but not read.
  if (!impl_) return;
  // Child wrappers of a deep document are freed one by one, not by recursion.
  std::vector<std::unique_ptr<Json>> doomed = std::move(impl_->children);
  while (!doomed.empty()) {
    std::unique_ptr<Json> j = std::move(doomed.back());
    doomed.pop_back();
    // The grandchildren move to the list before j is destroyed at the end of this round, so its
    // own destructor finds only null pointers and goes no deeper.
    if (j && j->impl_)
      for (auto& c : j->impl_->children)
        if (c) doomed.push_back(std::move(c));
  }
}

Json Json::array() { return JsonAccess::wrap(njson::array()); }
Json Json::object() { return JsonAccess::wrap(njson::object()); }

std::optional<Json> Json::parse(std::string_view text, std::string* error) {
  try {
    return JsonAccess::wrap(njson::parse(text.begin(), text.end()));
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

Json::Kind Json::kind() const {
  switch (impl_->v().type()) {
    case njson::value_t::boolean: return Kind::Bool;
    case njson::value_t::number_integer: return Kind::Integer;
    case njson::value_t::number_unsigned: return Kind::Unsigned;
    case njson::value_t::number_float: return Kind::Float;
    case njson::value_t::string: return Kind::String;
    case njson::value_t::array: return Kind::Array;
    case njson::value_t::object: return Kind::Object;
    default: return Kind::Null;
  }
}

bool Json::isNumber() const { return impl_->v().is_number(); }

std::string Json::kindName() const {
  switch (kind()) {
    case Kind::Null: return "null";
    case Kind::Bool: return "boolean";
    case Kind::Integer:
    case Kind::Unsigned:
    case Kind::Float: return "number";
    case Kind::String: return "string";
    case Kind::Array: return "array";
    case Kind::Object: return "object";
  }
  return "value";
}

bool Json::asBool() const { return impl_->v().is_boolean() && impl_->v().get<bool>(); }
int64_t Json::asInt() const { return impl_->v().is_number() ? impl_->v().get<int64_t>() : 0; }
uint64_t Json::asUnsigned() const { return impl_->v().is_number() ? impl_->v().get<uint64_t>() : 0; }
double Json::asDouble() const { return impl_->v().is_number() ? impl_->v().get<double>() : 0.0; }
const std::string& Json::asString() const {
  static const std::string empty;
  return impl_->v().is_string() ? impl_->v().get_ref<const std::string&>() : empty;
}

size_t Json::size() const { return (impl_->v().is_array() || impl_->v().is_object()) ? impl_->v().size() : 0; }

const Json& Json::at(size_t i) const {
  if (!impl_->v().is_array() || i >= impl_->v().size()) return nullJson();
  JsonAccess::build(*this);
  return *impl_->children[i];
}

bool Json::has(std::string_view key) const { return impl_->v().is_object() && impl_->v().contains(key); }

const Json& Json::get(std::string_view key) const {
  if (!impl_->v().is_object()) return nullJson();
  JsonAccess::build(*this);
  size_t i = 0;
  for (auto it = impl_->v().begin(); it != impl_->v().end(); ++it, ++i)
    if (it.key() == key) return *impl_->children[i];
  return nullJson();
}

std::vector<std::string> Json::keys() const {
  std::vector<std::string> out;
  if (impl_->v().is_object())
    for (auto it = impl_->v().begin(); it != impl_->v().end(); ++it) out.push_back(it.key());
  return out;
}

void Json::push(Json v) {
  auto& raw = JsonAccess::raw(*this);
  if (!raw.is_array()) raw = njson::array();
  raw.push_back(std::move(JsonAccess::raw(v)));
}

// Anything but an object is discarded and replaced by an empty one, so a null value can be filled
// directly. An existing key keeps its place in the order and only its value changes.
void Json::set(std::string_view key, Json v) {
  auto& raw = JsonAccess::raw(*this);
  if (!raw.is_object()) raw = njson::object();
  raw[std::string(key)] = std::move(JsonAccess::raw(v));
}

std::string Json::dump(int indent) const {
  // Invalid UTF-8 in a string must not throw while writing: replace it.
  if (nestsDeeperThan(impl_->v(), MaxWrittenDepth)) return "\"(nested too deep to write)\"";
  return impl_->v().dump(indent, ' ', false, njson::error_handler_t::replace);
}

}  // namespace eng
