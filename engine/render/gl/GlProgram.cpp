/*
 * Turns shader text into a linked GL program. Each stage passes through one helper that puts the
 * version line and defines in front; the stages are then linked and the program's name is kept in
 * id_. A failure at any step releases what was made so far and leaves a message, with the
 * program's name in front, in the caller's error string. Binding and uniform lookups work on id_,
 * so a build must have succeeded first.
 */
#include "engine/render/gl/GlProgram.h"

#include "engine/render/gl/GlApi.h"

#include <vector>

namespace eng {

namespace {

unsigned compile(GLenum stage, std::string_view source, std::string_view defines, std::string& error) {
#ifdef MORPHFALL_GLES
  // ES has no default float precision in fragment shaders; high keeps world positions exact.
  std::string text = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
  std::string text = "#version 330 core\n";
#endif
  // GLSL wants #version first, so the defines go between it and the source. Resetting the line
  // count makes the driver's messages count from the source, not from this prefix.
  text += defines;
  text += "\n#line 1\n";
  text += source;
  unsigned s = glCreateShader(stage);
  const char* p = text.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // One extra zeroed byte keeps the buffer a valid empty string even when the reported length is
    // 0.
    std::vector<char> log(size_t(len) + 1, '\0');
    glGetShaderInfoLog(s, len, nullptr, log.data());
    const char* what = stage == GL_VERTEX_SHADER     ? "vertex shader: "
                       : stage == GL_FRAGMENT_SHADER ? "fragment shader: "
                                                     : "geometry shader: ";
    error = std::string(what) + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(std::string_view name, std::string_view vertex, std::string_view fragment, std::string_view defines,
                      std::string& error, std::string_view geometry) {
  unsigned vs = compile(GL_VERTEX_SHADER, vertex, defines, error);
  if (!vs) {
    error = std::string(name) + " " + error;
    return false;
  }
  unsigned fs = compile(GL_FRAGMENT_SHADER, fragment, defines, error);
  if (!fs) {
    glDeleteShader(vs);
    error = std::string(name) + " " + error;
    return false;
  }
  unsigned gs = 0;
#ifdef MORPHFALL_GLES
  if (!geometry.empty()) {
    glDeleteShader(vs);
    glDeleteShader(fs);
    error = std::string(name) + ": OpenGL ES has no geometry shaders";
    return false;
  }
#else
  if (!geometry.empty() && !(gs = compile(GL_GEOMETRY_SHADER, geometry, defines, error))) {
    glDeleteShader(vs);
    glDeleteShader(fs);
    error = std::string(name) + " " + error;
    return false;
  }
#endif
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  if (gs) glAttachShader(id_, gs);
  glLinkProgram(id_);
  // An attached shader is only marked for deletion and lives until its program goes, so a failed
  // link frees the stages with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  if (gs) glDeleteShader(gs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(size_t(len) + 1, '\0');
    glGetProgramInfoLog(id_, len, nullptr, log.data());
    error = std::string(name) + " link: " + log.data();
    glDeleteProgram(id_);
    id_ = 0;
    return false;
  }
  return true;
}

void GlProgram::use() const { glUseProgram(id_); }

int GlProgram::uniform(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  int loc = glGetUniformLocation(id_, name);
  // A -1 is stored too, so a missing name costs one driver query, not one per call.
  locations_.emplace(name, loc);
  return loc;
}

}  // namespace eng
