#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// A JSON value owned by the engine, so that reflection tables and the game read and write JSON
/// without seeing the parser underneath.
class Json {
 public:
  enum class Kind { Null, Bool, Integer, Unsigned, Float, String, Array, Object };

  Json();
  Json(std::nullptr_t);
  Json(bool v);
  Json(int32_t v);
  Json(int64_t v);
  Json(uint64_t v);
  Json(double v);
  Json(float v);
  Json(const char* v);
  Json(std::string v);
  Json(const Json& other);
  Json(Json&& other) noexcept;
  Json& operator=(const Json& other);
  Json& operator=(Json&& other) noexcept;
  ~Json();

  static Json array();
  static Json object();

  /// Parses text; on failure returns nothing and puts the parser's reason into error.
  static std::optional<Json> parse(std::string_view text, std::string* error = nullptr);

  Kind kind() const;
  bool isNull() const { return kind() == Kind::Null; }
  bool isBool() const { return kind() == Kind::Bool; }
  bool isNumber() const;
  bool isIntegral() const { return kind() == Kind::Integer || kind() == Kind::Unsigned; }
  bool isString() const { return kind() == Kind::String; }
  bool isArray() const { return kind() == Kind::Array; }
  bool isObject() const { return kind() == Kind::Object; }
  /// A word for the kind, for messages ("number", "string", ...).
  std::string kindName() const;

  bool asBool() const;
  int64_t asInt() const;
  uint64_t asUnsigned() const;
  double asDouble() const;
  const std::string& asString() const;

  size_t size() const;
  const Json& at(size_t index) const;
  bool has(std::string_view key) const;
  /// The member, or a shared null value when absent.
  const Json& get(std::string_view key) const;
  /// Object keys in their order in the text.
  std::vector<std::string> keys() const;

  void push(Json v);
  void set(std::string_view key, Json v);

  /// Compact text, or indented by indent spaces when indent >= 0.
  std::string dump(int indent = -1) const;

 private:
  struct Impl;
  explicit Json(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  friend struct JsonAccess;
};

}  // namespace eng
