#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

/// A linked vertex + fragment shader pair with its uniform locations looked up once each.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Compiles and links; `defines` goes after the #version line of every stage. A geometry stage
  /// is optional (empty for none). False with the driver's log in `error`.
  bool build(std::string_view name, std::string_view vertex, std::string_view fragment, std::string_view defines, std::string& error,
             std::string_view geometry = {});
  void use() const;
  /// -1 when the program has no such (active) uniform.
  int uniform(const char* name);
  unsigned id() const { return id_; }

 private:
  unsigned id_ = 0;
  std::unordered_map<std::string, int> locations_;
};

}  // namespace eng
