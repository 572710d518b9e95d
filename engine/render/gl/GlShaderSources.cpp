/*
 * Holds the GLSL text for lit meshes, the sky, flat coloured geometry and the user interface. No
 * source carries a #version line; that and the defines are put in front when a program is built,
 * and INSTANCED and LAYERED switch parts of a source. Attribute locations and uniform names must
 * match the C++ side, and the in and out names must match between stages.
 */
#include "engine/render/gl/GlShaderSources.h"

namespace eng::glsl {

// A blend weight of 50 arrives as u_morph 0.5, so half the delta is added before the model
// transform. Locations 5 to 8 are the four columns of the instance matrix.
const std::string_view LitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec3 a_deltaPosition;
layout(location = 4) in vec3 a_deltaNormal;
#ifdef INSTANCED
layout(location = 5) in vec4 a_model0;
layout(location = 6) in vec4 a_model1;
layout(location = 7) in vec4 a_model2;
layout(location = 8) in vec4 a_model3;
#else
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
#endif
uniform mat4 u_viewProjection;
uniform float u_morph;
out vec3 v_worldPosition;
out vec3 v_normal;
out vec2 v_uv;
void main() {
  vec3 p = a_position + a_deltaPosition * u_morph;
  vec3 n = a_normal + a_deltaNormal * u_morph;
#ifdef INSTANCED
  mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
  // Grass and props are scaled evenly, so the model's own rotation part carries the normals.
  mat3 normalMatrix = mat3(model);
#else
  mat4 model = u_model;
  mat3 normalMatrix = u_normalMatrix;
#endif
  vec4 world = model * vec4(p, 1.0);
  v_worldPosition = world.xyz;
  v_normal = normalMatrix * n;
  v_uv = a_uv;
  gl_Position = u_viewProjection * world;
}
)";

// Back faces turn their normal round, so thin instanced blades are lit on both sides. The rim term
// grows towards the silhouette: facing 1 adds nothing, 0.5 adds 0.125 * 0.35, about 0.044 of the
// environment, and 0 adds 0.35.
const std::string_view LitFragment = R"(
in vec3 v_worldPosition;
in vec3 v_normal;
in vec2 v_uv;
uniform vec4 u_color;
uniform sampler2D u_mainTexture;
uniform samplerCube u_reflection;
uniform bool u_hasReflection;
uniform float u_reflectivity;
uniform bool u_unlit;
uniform vec3 u_ambient;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_cameraPosition;
uniform vec3 u_skyBottom;
uniform vec3 u_skyTop;
out vec4 o_color;
vec3 environment(vec3 d) {
  if (u_hasReflection) return texture(u_reflection, d).rgb;
  return mix(u_skyBottom, u_skyTop, clamp(d.y * 0.5 + 0.5, 0.0, 1.0));
}
void main() {
  vec4 base = u_color * texture(u_mainTexture, v_uv);
  if (u_unlit) {
    o_color = base;
    return;
  }
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(u_cameraPosition - v_worldPosition);
  float lambert = max(dot(n, u_lightDirection), 0.0);
  float facing = max(dot(n, v), 0.0);
  vec3 env = environment(reflect(-v, n));
  vec3 c = base.rgb * (u_ambient + u_lightColor * lambert);
  c += env * pow(1.0 - facing, 3.0) * 0.35;
  c = mix(c, env * base.rgb, u_reflectivity);
  o_color = vec4(c, base.a);
}
)";

// Vertex indices 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), which covers the square from -1 to
// 1 without a vertex buffer.
const std::string_view SkyVertex = R"(
out vec2 v_ndc;
void main() {
  // One triangle over the whole target, at the far plane so drawn geometry hides it.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  v_ndc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The 18 vertices are 6 faces of 3. Outputs are undefined after EmitVertex, so they are written
// again for each vertex.
const std::string_view SkyCubeGeometry = R"(
layout(triangles) in;
layout(triangle_strip, max_vertices = 18) out;
in vec2 v_ndc[];
out vec2 g_ndc;
flat out int g_face;
void main() {
  for (int face = 0; face < 6; ++face) {
    for (int i = 0; i < 3; ++i) {
      gl_Layer = face;
      g_face = face;
      g_ndc = v_ndc[i];
      gl_Position = gl_in[i].gl_Position;
      EmitVertex();
    }
    EndPrimitive();
  }
}
)";

// The height of the direction picks the colour: the middle of face 2 points straight up and gives
// t = 1, face 3 gives 0, and a side face 0.5.
const std::string_view SkyFragment = R"(
#ifdef LAYERED
in vec2 g_ndc;
flat in int g_face;
#define NDC g_ndc
#define FACE g_face
#else
in vec2 v_ndc;
uniform int u_face;
#define NDC v_ndc
#define FACE u_face
#endif
uniform vec3 u_bottom;
uniform vec3 u_top;
out vec4 o_color;
vec3 faceDirection(int face, vec2 st) {
  // The cube-map face layout of the GL specification, so reflections sample what was drawn here.
  if (face == 0) return vec3(1.0, -st.y, -st.x);
  if (face == 1) return vec3(-1.0, -st.y, st.x);
  if (face == 2) return vec3(st.x, 1.0, st.y);
  if (face == 3) return vec3(st.x, -1.0, -st.y);
  if (face == 4) return vec3(st.x, -st.y, 1.0);
  return vec3(-st.x, -st.y, -1.0);
}
void main() {
  float t;
  if (FACE < 0) {
    // The background is a gradient up the screen, whatever way the camera looks.
    t = NDC.y * 0.5 + 0.5;
  } else {
    t = clamp(normalize(faceDirection(FACE, NDC)).y * 0.5 + 0.5, 0.0, 1.0);
  }
  o_color = vec4(mix(u_bottom, u_top, t), 1.0);
}
)";

// Positions are already in world space, so no model matrix is applied.
const std::string_view FlatVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec4 v_color;
void main() {
  v_color = a_color;
  gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

const std::string_view FlatFragment = R"(
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; }
)";

// Positions use the units of u_screen with the origin at bottom left: on 800 by 600, (400, 300)
// lands at (0, 0). Adding 0.5 rounds the mode, so 0.9999 still becomes 1.
const std::string_view UiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_mode;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
flat out int v_mode;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_mode = int(a_mode + 0.5);
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Mode 1 takes the red channel as coverage: red 0.25 with vertex alpha 0.8 gives alpha 0.2, and
// the colour comes from the vertex alone.
const std::string_view UiFragment = R"(
in vec2 v_uv;
in vec4 v_color;
flat in int v_mode;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
  vec4 t = texture(u_texture, v_uv);
  if (v_mode == 1) o_color = vec4(v_color.rgb, v_color.a * t.r);
  else o_color = v_color * t;
}
)";

}  // namespace eng::glsl
