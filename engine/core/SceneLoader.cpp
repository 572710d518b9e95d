#include "engine/core/SceneLoader.h"

#include "engine/core/Assets.h"
#include "engine/core/Files.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace eng {

SceneLoader::SceneLoader(World& world, Scene& target, std::string file) : world_(world), target_(target), file_(std::move(file)) {}

void SceneLoader::fail(const std::string& reason) {
  ++errors_;
  Log::error(file_ + ": " + (where_.empty() ? "" : where_ + ": ") + reason);
}

void SceneLoader::load(const Json& root) {
  if (!root.isObject()) {
    where_.clear();
    fail("a scene file is a JSON object with \"objects\", found " + root.kindName());
    return;
  }
  const Json& render = root.get("render");
  if (render.isObject()) {
    where_ = "render settings";
    if (render.has("sky")) target_.renderSettings().skyMaterial = std::dynamic_pointer_cast<Asset>(resolveAssetSafe(render.get("sky")));
    if (render.has("ambient")) {
      try {
        FieldTraits<Color>::read(target_.renderSettings().ambient, render.get("ambient"), *this);
      } catch (const LoadError& e) {
        fail(std::string("ambient: ") + e.what());
      }
    }
  }
  const Json& objects = root.get("objects");
  if (!objects.isArray()) {
    where_.clear();
    fail("\"objects\" must be an array of objects");
    return;
  }
  for (size_t i = 0; i < objects.size(); ++i) makeObject(objects.at(i), nullptr);
  resolveAll();
}

std::shared_ptr<Object> SceneLoader::resolveAssetSafe(const Json& spec) {
  try {
    return resolveAsset(spec, Asset::staticType());
  } catch (const LoadError& e) {
    fail(e.what());
    return nullptr;
  }
}

SceneObject* SceneLoader::loadTree(const Json& spec) {
  SceneObject* o = makeObject(spec, nullptr);
  resolveAll();
  return o;
}

void SceneLoader::includeFile(const Json& pathSpec, SceneObject* parent) {
  where_ = "include";
  if (!pathSpec.isString()) {
    fail("\"include\" must name a file below the content folder");
    return;
  }
  std::string rel = pathSpec.asString();
  if (rel.find("..") != std::string::npos || (!rel.empty() && rel[0] == '/')) {
    fail("the include '" + rel + "' must stay inside the content folder");
    return;
  }
  if (++includeDepth_ > 8) {
    fail("includes nest too deep at '" + rel + "'");
    --includeDepth_;
    return;
  }
  auto text = Files::readText(Files::contentFolder() / rel);
  std::string err;
  auto json = text ? Json::parse(*text, &err) : std::nullopt;
  if (!json || !json->get("objects").isArray()) {
    fail("cannot include '" + rel + "': " + (!text ? "the file is missing" : !json ? "not JSON: " + err : "no \"objects\" array"));
  } else {
    std::string outer = file_;
    file_ = rel;
    const Json& objects = json->get("objects");
    for (size_t i = 0; i < objects.size(); ++i) makeObject(objects.at(i), parent);
    file_ = outer;
  }
  --includeDepth_;
}

void SceneLoader::readTransform(SceneObject& o, const Json& spec) {
  auto readInto = [&](const char* key, auto& value) {
    if (!spec.has(key)) return;
    try {
      FieldTraits<std::remove_reference_t<decltype(value)>>::read(value, spec.get(key), *this);
    } catch (const LoadError& e) {
      fail(std::string(key) + ": " + e.what());
    }
  };
  Vec3 p = o.localPosition(), s = o.localScale();
  Quat r = o.localRotation();
  readInto("position", p);
  readInto("rotation", r);
  readInto("scale", s);
  o.localPosition_ = p;
  o.localRotation_ = r;
  o.localScale_ = s;
  if (spec.has("active")) {
    if (spec.get("active").isBool()) o.active_ = spec.get("active").asBool();
    else fail("active: expected true or false, found " + spec.get("active").kindName());
  }
  if (spec.has("layer")) {
    const Json& l = spec.get("layer");
    int layer = l.isString() ? Layers::byName(l.asString()) : (l.isNumber() ? static_cast<int>(l.asInt()) : -1);
    if (layer < 0 || layer > 31) fail("layer: " + l.dump() + " is not a layer name or number 0..31");
    else o.layer_ = layer;
  }
}

SceneObject* SceneLoader::makeObject(const Json& spec, SceneObject* parent) {
  if (!spec.isObject()) {
    where_.clear();
    fail("an object must be a JSON object, found " + spec.kindName());
    return nullptr;
  }
  if (spec.has("include")) {
    includeFile(spec.get("include"), parent);
    return nullptr;
  }
  std::string name = spec.get("name").isString() ? spec.get("name").asString() : "";
  SceneObject* o = nullptr;
  if (spec.has("instance")) {
    std::string tname = spec.get("instance").asString();
    where_ = "object '" + (name.empty() ? tname : name) + "'";
    SceneObject* tpl = world_.assets().templateRoot(tname);
    if (!tpl) {
      fail("no template named '" + tname + "'");
      return nullptr;
    }
    o = parent ? world_.clone(*tpl, parent) : world_.cloneIntoScene(*tpl, target_);
    if (!name.empty()) o->name_ = name;
  } else {
    if (name.empty()) name = "Object";
    where_ = "object '" + name + "'";
    auto obj = std::make_unique<SceneObject>(name);
    o = obj.get();
    o->scene_ = &target_;
    if (parent) {
      o->parent_ = parent;
      parent->children_.push_back(std::move(obj));
    } else {
      target_.roots_.push_back(std::move(obj));
    }
  }
  readTransform(*o, spec);
  if (spec.has("id")) ids_[spec.get("id").asString()] = o;
  names_.emplace(o->name_, o);

  const Json& comps = spec.get("components");
  if (!comps.isNull() && !comps.isArray()) fail("\"components\" must be an array");
  for (size_t i = 0; i < comps.size(); ++i) {
    const Json& cs = comps.at(i);
    where_ = "object '" + o->name_ + "'";
    if (!cs.isObject() || !cs.get("type").isString()) {
      fail("component " + std::to_string(i) + " has no \"type\"");
      continue;
    }
    const std::string& tname = cs.get("type").asString();
    const TypeInfo* t = TypeRegistry::find(tname);
    if (!t || t->category() != TypeCategory::Component) {
      fail("unknown component type '" + tname + "'");
      continue;
    }
    Component* existing = nullptr;
    if (spec.has("instance")) {
      for (auto& c : o->components_)
        if (&c->type() == t) {
          existing = c.get();
          break;
        }
    }
    if (existing) {
      readComponent(*o, *existing, cs, true);
      continue;
    }
    if (!t->creatable()) {
      fail("the component type '" + tname + "' cannot be created");
      continue;
    }
    Component* c = o->addComponent(*t);
    readComponent(*o, *c, cs, false);
  }
  const Json& children = spec.get("children");
  if (!children.isNull() && !children.isArray()) fail("\"children\" must be an array");
  for (size_t i = 0; i < children.size(); ++i) makeObject(children.at(i), o);
  return o;
}

void SceneLoader::readComponent(SceneObject& o, Component& c, const Json& spec, bool) {
  const TypeInfo& t = c.type();
  void* self = t.view(&c).ptr;
  for (const std::string& key : spec.keys()) {
    if (key == "type") continue;
    where_ = "object '" + o.name_ + "', component " + t.name() + ", field '" + key + "'";
    const FieldInfo* f = t.field(key);
    if (!f) {
      fail("no such field");
      continue;
    }
    if (f->read) {
      try {
        f->read(self, spec.get(key), *this);
      } catch (const LoadError& e) {
        fail(e.what());
      }
    } else if (f->set) {
      // A property: set it through its setter from a plain value.
      const Json& v = spec.get(key);
      Value val;
      if (v.isBool()) val = v.asBool();
      else if (v.isIntegral()) val = static_cast<int32_t>(v.asInt());
      else if (v.isNumber()) val = static_cast<float>(v.asDouble());
      else if (v.isString()) val = v.asString();
      if (!f->set(self, val)) fail("expected a " + f->declaredType + ", found " + v.kindName());
    } else {
      fail("the field cannot be set from a file");
    }
  }
}

void SceneLoader::resolveRef(const Json& spec, const TypeInfo& wanted, std::function<void(Object*)> assign) {
  if (!spec.isObject() || (!spec.get("ref").isString() && !spec.get("template").isString()))
    throw LoadError("expected a reference {\"ref\": id} or {\"template\": name}, found " + spec.dump());
  fixups_.push_back({spec, &wanted, std::move(assign), where_});
}

std::shared_ptr<Object> SceneLoader::resolveAsset(const Json& spec, const TypeInfo& wanted) {
  std::string name;
  if (spec.isString()) name = spec.asString();
  else if (spec.isObject() && spec.get("asset").isString()) name = spec.get("asset").asString();
  else throw LoadError("expected an asset name, found " + spec.kindName());
  auto a = world_.assets().get(name, &wanted);
  if (!a) throw LoadError("no " + wanted.name() + " asset named '" + name + "'");
  return a;
}

void SceneLoader::resolveAll() {
  auto fixups = std::move(fixups_);
  fixups_.clear();
  for (auto& f : fixups) {
    where_ = f.where;
    SceneObject* target = nullptr;
    if (f.spec.get("template").isString()) {
      target = world_.assets().templateRoot(f.spec.get("template").asString());
      if (!target) {
        fail("no template named '" + f.spec.get("template").asString() + "'");
        continue;
      }
    } else {
      const std::string& id = f.spec.get("ref").asString();
      auto it = ids_.find(id);
      if (it != ids_.end()) target = it->second;
      else if (auto n = names_.find(id); n != names_.end()) target = n->second;
      if (!target) {
        fail("no object with the id or name '" + id + "' in this file");
        continue;
      }
    }
    if (f.wanted->category() == TypeCategory::SceneObject) {
      f.assign(target);
      continue;
    }
    const TypeInfo* want = f.wanted;
    if (f.spec.get("component").isString()) {
      want = TypeRegistry::find(f.spec.get("component").asString());
      if (!want || !want->isA(*f.wanted)) {
        fail("'" + f.spec.get("component").asString() + "' is not a kind of " + f.wanted->name());
        continue;
      }
    }
    Component* found = nullptr;
    for (auto& c : target->components_)
      if (c->type().isA(*want)) {
        found = c.get();
        break;
      }
    if (!found) {
      fail("the object '" + target->name_ + "' has no " + want->name());
      continue;
    }
    f.assign(found);
  }
}

}  // namespace eng
