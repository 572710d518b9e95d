#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// A JSON value owned by the engine, so that reflection tables and the game read and write JSON
/// without seeing a parser underneath.
class Json {
 public:
  enum class Kind : uint8_t { Null, Bool, Integer, Unsigned, Float, String, Array, Object };

  Json() noexcept {}
  Json(std::nullptr_t) noexcept {}
  Json(bool v) noexcept : kind_(Kind::Bool) { b_ = v; }
  Json(int32_t v) noexcept : kind_(Kind::Integer) { i_ = v; }
  Json(int64_t v) noexcept : kind_(Kind::Integer) { i_ = v; }
  Json(uint64_t v) noexcept : kind_(Kind::Unsigned) { u_ = v; }
  Json(double v) noexcept : kind_(Kind::Float) { d_ = v; }
  Json(float v) noexcept : kind_(Kind::Float) { d_ = static_cast<double>(v); }
  Json(const char* v);
  Json(std::string v);
  Json(const Json& other);
  Json(Json&& other) noexcept;
  Json& operator=(const Json& other);
  Json& operator=(Json&& other) noexcept;
  ~Json();

  static Json array();
  static Json object();

  /// Parses text; on failure returns nothing and puts the reason, with its line and column, into
  /// error.
  static std::optional<Json> parse(std::string_view text, std::string* error = nullptr);

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  bool isBool() const { return kind_ == Kind::Bool; }
  bool isNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Unsigned || kind_ == Kind::Float; }
  bool isIntegral() const { return kind_ == Kind::Integer || kind_ == Kind::Unsigned; }
  bool isString() const { return kind_ == Kind::String; }
  bool isArray() const { return kind_ == Kind::Array; }
  bool isObject() const { return kind_ == Kind::Object; }
  /// A word for the kind, for messages ("number", "string", ...).
  std::string kindName() const;

  bool asBool() const { return kind_ == Kind::Bool && b_; }
  int64_t asInt() const;
  uint64_t asUnsigned() const;
  double asDouble() const;
  const std::string& asString() const;

  /// Items of an array or members of an object; 0 for anything else.
  size_t size() const;
  /// An array's item, or a shared null value out of range or on anything but an array.
  const Json& at(size_t index) const;
  bool has(std::string_view key) const { return find(key) != nullptr; }
  /// The member, or a shared null value when absent.
  const Json& get(std::string_view key) const;
  /// Object keys in their order in the text.
  std::vector<std::string> keys() const;
  /// An object's key and value by position (in text order), for walking members without copying
  /// their keys; index < size().
  const std::string& keyAt(size_t index) const;
  const Json& valueAt(size_t index) const;

  void push(Json v);
  void set(std::string_view key, Json v);

  /// Compact text, or indented by indent spaces when indent >= 0.
  std::string dump(int indent = -1) const;

 private:
  struct Member;
  using Items = std::vector<Json>;
  using Members = std::vector<Member>;

  const Json* find(std::string_view key) const;
  void release() noexcept;

  Kind kind_ = Kind::Null;
  union {
    bool b_;
    int64_t i_;
    uint64_t u_ = 0;
    double d_;
    std::string* s_;
    Items* a_;
    Members* o_;
  };
  friend struct JsonAccess;
};

}  // namespace eng
