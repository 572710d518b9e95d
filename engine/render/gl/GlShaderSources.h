#pragma once
#include <string_view>

namespace eng::glsl {

/// Lit meshes: lambert from one sun, the scene's ambient, a rim of the environment and an optional
/// mirror term from the reflection cube. Blend shape 0 moves the vertices on the GPU; INSTANCED
/// takes the model matrix from per-instance attributes.
extern const std::string_view LitVertex;
extern const std::string_view LitFragment;
/// The gradient sky: screen-space for the background, by direction for cube-map faces.
extern const std::string_view SkyVertex;
extern const std::string_view SkyFragment;
/// With LAYERED: copies the sky triangle onto all six layers of a cube map in one draw.
extern const std::string_view SkyCubeGeometry;
/// World-space coloured triangles: line strips and particle squares.
extern const std::string_view FlatVertex;
extern const std::string_view FlatFragment;
/// Screen-space textured quads for the user interface; mode 1 reads coverage from the glyph atlas.
extern const std::string_view UiVertex;
extern const std::string_view UiFragment;

}  // namespace eng::glsl
