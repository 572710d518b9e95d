#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

namespace eng {

class Assets;
class Json;
class Texture;

/// A shader name and its named inputs: colours, floats and textures ("_Color", "_Color1",
/// "_MainTex"). Shared by every renderer that names it; a renderer that changes its look works on
/// its own copy (Renderer::ownMaterial).
class Material : public Asset {
 public:
  ENG_REFLECTED();

  Material() = default;
  explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

  std::string shader = "lit";
  std::map<std::string, Color, std::less<>> colors;
  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;

  bool hasColor(std::string_view name) const { return colors.find(name) != colors.end(); }
  /// The colour property, or `fallback` when the material has none of that name.
  Color color(std::string_view name, Color fallback = Color(1, 1, 1, 1)) const;
  void setColor(std::string_view name, const Color& value);
  bool hasFloat(std::string_view name) const { return floats.find(name) != floats.end(); }
  float floatValue(std::string_view name, float fallback = 0) const;
  void setFloat(std::string_view name, float value);
  /// The texture property, or null.
  std::shared_ptr<Texture> texture(std::string_view name) const;
  void setTexture(std::string_view name, std::shared_ptr<Texture> value);

  /// A copy with the same shader and properties (textures shared), named after this one.
  std::shared_ptr<Material> copy() const;
  /// Writes into target every colour and float property that both a and b have, interpolated
  /// linearly at t (clamped to 0..1); textures and every other property of target stay as they are.
  static void lerp(const Material& a, const Material& b, float t, Material& target);

  /// Reads {"type": "Material", "shader", "colors": {name: colour}, "floats": {name: number},
  /// "textures": {name: texture or sprite asset}}. A bad property is reported with the file and
  /// skipped; the rest still loads.
  static std::shared_ptr<Material> fromJson(const Json& data, const std::string& name, const std::string& file, Assets& assets);
};

}  // namespace eng
