#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/BlockPool.h"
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
  /// Each kind of property sorted by name. A material has a handful, and a shape's own copy is
  /// made at every clone: flat lists copy in one block each (from the pool), where a tree costs
  /// one allocation per entry.
  template <class T>
  using Properties = std::vector<std::pair<std::string, T>, PoolAllocator<std::pair<std::string, T>>>;
  Properties<Color> colors;
  Properties<float> floats;
  Properties<std::shared_ptr<Texture>> textures;

  bool hasColor(std::string_view name) const { return find(colors, name) != nullptr; }
  /// The colour property, or `fallback` when the material has none of that name.
  Color color(std::string_view name, Color fallback = Color(1, 1, 1, 1)) const;
  void setColor(std::string_view name, const Color& value);
  bool hasFloat(std::string_view name) const { return find(floats, name) != nullptr; }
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

 private:
  template <class T>
  static const T* find(const Properties<T>& list, std::string_view name) {
    auto it = lowerBound(list, name);
    return it != list.end() && it->first == name ? &it->second : nullptr;
  }
  template <class T>
  static auto lowerBound(const Properties<T>& list, std::string_view name) {
    return std::lower_bound(list.begin(), list.end(), name, [](const auto& p, std::string_view n) { return p.first < n; });
  }
  template <class T, class V>
  static void set(Properties<T>& list, std::string_view name, V&& value) {
    auto it = list.begin() + (lowerBound(list, name) - list.cbegin());
    if (it != list.end() && it->first == name) it->second = std::forward<V>(value);
    else list.emplace(it, std::string(name), std::forward<V>(value));
  }
};

}  // namespace eng
