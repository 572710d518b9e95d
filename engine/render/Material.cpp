/*
 * Looks up and edits a material's named properties, copies and blends materials, and builds them
 * from JSON. Reads go through find() and writes through set(), which inserts in name order; the
 * binary search behind both depends on that order, so appending to a list directly would make
 * lookups miss. Loading is tolerant: a fault is logged and a material comes back regardless.
 */
#include "engine/render/Material.h"

#include "engine/core/Assets.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "engine/render/Texture.h"

namespace eng {

const TypeInfo& Material::staticType() {
  static const TypeInfo& t = describe<Material>("Material").base<Asset>().field<&Material::shader>().done();
  return t;
}

Color Material::color(std::string_view name, Color fallback) const {
  const Color* c = find(colors, name);
  return c ? *c : fallback;
}

void Material::setColor(std::string_view name, const Color& value) { set(colors, name, value); }

float Material::floatValue(std::string_view name, float fallback) const {
  const float* f = find(floats, name);
  return f ? *f : fallback;
}

void Material::setFloat(std::string_view name, float value) { set(floats, name, value); }

std::shared_ptr<Texture> Material::texture(std::string_view name) const {
  const std::shared_ptr<Texture>* t = find(textures, name);
  return t ? *t : nullptr;
}

void Material::setTexture(std::string_view name, std::shared_ptr<Texture> value) { set(textures, name, std::move(value)); }

std::shared_ptr<Material> Material::copy() const {
  // A shape's own copy is made at every clone: the pool serves it as it serves the copy's objects.
  auto m = std::allocate_shared<Material>(PoolAllocator<Material>(), shader);
  // The lists are copied by value, so setting a property on the copy leaves this material as it
  // was.
  m->colors = colors;
  m->floats = floats;
  m->textures = textures;
  m->setAssetName(assetName());
  return m;
}

// A property found in only one of a and b is passed over. Target may be a or b itself: a name
// written is then already in its list, so set() overwrites in place and the list being walked does
// not reallocate. For floats 2 and 6 at t = 0.25 the result is 2 + 4 * 0.25 = 3.
void Material::lerp(const Material& a, const Material& b, float t, Material& target) {
  t = clamp01(t);
  for (const auto& [name, from] : a.colors) {
    if (const Color* to = find(b.colors, name)) target.setColor(name, Color::lerp(from, *to, t));
  }
  for (const auto& [name, from] : a.floats) {
    if (const float* to = find(b.floats, name)) target.setFloat(name, from + (*to - from) * t);
  }
}

std::shared_ptr<Material> Material::fromJson(const Json& data, const std::string& name, const std::string& file, Assets& assets) {
  auto m = std::make_shared<Material>();
  m->setAssetName(name);
  std::string where = file + ": material '" + name + "'";
  // Null stands both for a missing section, which is silent, and for one of the wrong kind, which
  // is logged; the loops below skip either.
  auto section = [&](const char* key) -> const Json* {
    const Json& j = data.get(key);
    if (j.isNull()) return nullptr;
    if (!j.isObject()) {
      Log::error(where + ": \"" + key + "\" must be an object of named properties, found " + j.kindName());
      return nullptr;
    }
    return &j;
  };
  // An unknown key is logged, yet loading goes on.
  for (const std::string& key : data.keys())
    if (key != "type" && key != "shader" && key != "colors" && key != "floats" && key != "textures")
      Log::error(where + ": unknown key '" + key + "'");

  const Json& shader = data.get("shader");
  // Without a usable name the default shader "lit" stays.
  if (shader.isString()) m->shader = shader.asString();
  else if (!shader.isNull()) Log::error(where + ": \"shader\" must be a shader name, found " + shader.kindName());

  if (const Json* colors = section("colors"))
    for (const std::string& key : colors->keys()) {
      Color c;
      try {
        // A LoadError is caught inside the loop, so a bad colour loses just its own entry;
        // setColor() comes after the read, so nothing half-read is stored.
        FieldTraits<Color>::read(c, colors->get(key), plainDataContext());
        m->setColor(key, c);
      } catch (const LoadError& e) {
        Log::error(where + ", colour '" + key + "': " + e.what());
      }
    }
  if (const Json* floats = section("floats"))
    for (const std::string& key : floats->keys()) {
      const Json& v = floats->get(key);
      if (v.isNumber()) m->setFloat(key, static_cast<float>(v.asDouble()));
      else Log::error(where + ", float '" + key + "': expected a number, found " + v.kindName());
    }
  if (const Json* textures = section("textures"))
    for (const std::string& key : textures->keys()) {
      const Json& v = textures->get(key);
      if (!v.isString()) {
        Log::error(where + ", texture '" + key + "': expected a texture name, found " + v.kindName());
        continue;
      }
      auto tex = assets.get<Texture>(v.asString());
      if (tex) m->setTexture(key, std::move(tex));
      else Log::error(where + ", texture '" + key + "': no texture named '" + v.asString() + "'");
    }
  return m;
}

}  // namespace eng
