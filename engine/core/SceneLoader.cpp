/*
 * Turns parsed JSON into live objects of a target scene in two passes. makeObject walks the object
 * lists recursively, links what it builds into a parent or the scene, and fills in transform,
 * components and children, while resolveRef queues references to other objects. resolveAll runs
 * last, when ids_ and names_ are filled, and hands the queued references their targets. file_ and
 * where_ form a shared cursor that fail puts in front of its message, so they must be current
 * before a step that can fail. Bad data is logged and counted, and loading goes on with the next
 * field or object.
 */
#include "engine/core/SceneLoader.h"

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/Assets.h"
#include "engine/core/Files.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldAccess.h"

namespace eng {

namespace {
// The loader and the public is...Key checks share these tables, so a key the loader starts to read
// has to be added here too, or files using it are reported with "no such field".
constexpr std::array<std::string_view, 2> SceneKeys = {"render", "objects"};
constexpr std::array<std::string_view, 3> RenderKeys = {"sky", "ambient", "reflection"};
// "include" is absent because makeObject branches off on it before it compares keys with this
// table; isObjectKey("include") is therefore false.
constexpr std::array<std::string_view, 10> ObjectKeys = {"name",     "id",       "instance", "active",     "layer",
                                                         "position", "rotation", "scale",    "components", "children"};

template <size_t N>
bool known(const std::array<std::string_view, N>& keys, std::string_view key) {
  for (auto k : keys)
    if (k == key) return true;
  return false;
}

// A plain JSON value boxed for a property setter, by the kind the property declares.
Value boxed(const Json& v, FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool:
      if (v.isBool()) return v.asBool();
      break;
    case FieldKind::Int32:
    case FieldKind::Enum:
      // The range is tested before the cast, so 3000000000 (above 2147483647) gives an empty Value
      // instead of a wrapped number. An enum property takes its number here; a string for it ends
      // up empty.
      if (v.isIntegral() && v.asInt() >= INT32_MIN && v.asInt() <= INT32_MAX) return static_cast<int32_t>(v.asInt());
      break;
    case FieldKind::Int64:
      if (v.isIntegral()) return v.asInt();
      break;
    case FieldKind::Float:
      if (v.isNumber()) return static_cast<float>(v.asDouble());
      break;
    case FieldKind::Double:
      if (v.isNumber()) return v.asDouble();
      break;
    case FieldKind::String:
      if (v.isString()) return v.asString();
      break;
    default: break;
  }
  return {};
}
}  // namespace

bool SceneLoader::isSceneKey(std::string_view key) { return known(SceneKeys, key); }
bool SceneLoader::isRenderKey(std::string_view key) { return known(RenderKeys, key); }
bool SceneLoader::isObjectKey(std::string_view key) { return known(ObjectKeys, key); }

SceneLoader::SceneLoader(World& world, Scene& target, std::string file) : world_(world), target_(target), file_(std::move(file)) {}

// Only logs and counts, it does not throw or unwind, so the caller must return, continue or skip
// the assignment itself. With where_ set the message reads like "scenes/Boot.json: object 'Door',
// field 'layer': reason"; with where_ empty that middle part is dropped.
void SceneLoader::fail(const std::string& reason) {
  ++errors_;
  Log::error(file_ + ": " + (where_.empty() ? "" : where_ + ": ") + reason);
}

std::string SceneLoader::shapeProblem(const Json& root) {
  if (!root.isObject()) return "a scene file is a JSON object with \"objects\", found " + root.kindName();
  if (!root.get("objects").isArray()) return "\"objects\" must be an array of objects";
  return {};
}

void SceneLoader::load(const Json& root) {
  where_.clear();
  if (std::string problem = shapeProblem(root); !problem.empty()) {
    fail(problem);
    return;
  }
  // Unknown keys are reported but do not stop the load; only a shape problem above does.
  for (const std::string& key : root.keys())
    if (!known(SceneKeys, key)) {
      where_ = "field '" + key + "'";
      fail("no such field");
    }
  const Json& render = root.get("render");
  if (!render.isNull() && !render.isObject()) {
    where_ = "field 'render'";
    fail("expected an object, found " + render.kindName());
  }
  if (render.isObject()) {
    for (const std::string& key : render.keys()) {
      where_ = "render settings, field '" + key + "'";
      if (!known(RenderKeys, key)) fail("no such field");
    }
    RenderSettings& rs = target_.renderSettings();
    if (render.has("sky")) {
      where_ = "render settings, field 'sky'";
      // A failed lookup comes back as null and is stored, so a bad name clears the setting instead
      // of keeping the earlier one. Leaving the key out keeps it.
      rs.skyMaterial = std::dynamic_pointer_cast<Asset>(resolveAssetSafe(render.get("sky")));
    }
    if (render.has("reflection")) {
      where_ = "render settings, field 'reflection'";
      rs.reflectionCube = std::dynamic_pointer_cast<Asset>(resolveAssetSafe(render.get("reflection")));
    }
    if (render.has("ambient")) {
      where_ = "render settings, field 'ambient'";
      try {
        FieldTraits<Color>::read(rs.ambient, render.get("ambient"), *this);
      } catch (const LoadError& e) {
        fail(e.what());
      }
    }
  }
  const Json& objects = root.get("objects");
  for (size_t i = 0; i < objects.size(); ++i) makeObject(objects.at(i), nullptr);
  // Must follow the whole loop: an object may refer to one that is listed after it, which has no
  // entry in ids_ or names_ until then.
  resolveAll();
}

// Render settings are read outside readComponent, which catches LoadError for component fields, so
// the exception is turned into a logged failure here.
std::shared_ptr<Object> SceneLoader::resolveAssetSafe(const Json& desc) {
  try {
    return resolveAsset(desc, Asset::staticType());
  } catch (const LoadError& e) {
    fail(e.what());
    return nullptr;
  }
}

// The result is null when the description was refused or was an include, and made is called with
// that null too, so the callback has to allow for it.
SceneObject* SceneLoader::loadTree(const Json& desc, const std::function<void(SceneObject*)>& made) {
  SceneObject* o = makeObject(desc, nullptr);
  if (made) made(o);
  resolveAll();
  return o;
}

// Puts the objects of another file where the include entry stood: they get the same parent and
// depth the entry had. Only the "objects" list of that file is used; its render settings are not
// applied.
void SceneLoader::includeFile(const Json& pathSpec, SceneObject* parent, int depth) {
  where_ = "include";
  if (!pathSpec.isString()) {
    fail("\"include\" must name a file below the content folder");
    return;
  }
  std::string rel = pathSpec.asString();
  std::string refused;
  std::optional<std::filesystem::path> full = Files::contentPath(rel, &refused);
  if (!full) {
    fail("the include '" + rel + "' " + refused);
    return;
  }
  // The outermost file enters the chain at the first include, while file_ still names it. It stays
  // there afterwards, since each include pops only its own link.
  if (chain_.empty()) chain_.push_back({file_, resolvedOuterFile()});
  // Found on the resolved path, so a link back to a file on the way counts as the same file.
  for (const auto& link : chain_)
    if (link.resolved == *full) {
      // For a file a.json that includes b.json, which includes a.json again, the message shows
      // "a.json -> b.json -> a.json". When the same file was reached under another spelling, that
      // earlier name is mentioned as well.
      std::string shown;
      for (const auto& l : chain_) shown += l.name + " -> ";
      std::string same = link.name == rel ? "" : "the file '" + link.name + "', ";
      fail("cannot include '" + rel + "': it is " + same + "already being included (" + shown + rel + ")");
      return;
    }
  // The chain also holds the outermost file. With 8 includes open it has 9 links, so a ninth
  // nested include is refused while the eighth, seeing 8 links, still passes.
  if (chain_.size() > MaxIncludeDepth) {
    fail("includes nest too deep at '" + rel + "'");
    return;
  }
  ReadResult read = Files::readContent(*full);
  std::string err;
  auto json = read ? Json::parse(read.text, &err) : std::nullopt;
  if (!json || !json->get("objects").isArray()) {
    fail("cannot include '" + rel + "': " + (!read ? read.error : !json ? "not JSON: " + err : "no \"objects\" array"));
    return;
  }
  // file_ names the included file while its objects are built, so that failures and queued
  // references carry the right name. Both file_ and the chain must be put back before the outer
  // list continues; otherwise later messages name the wrong file and a second, separate include of
  // this one looks like a cycle.
  std::string outer = file_;
  file_ = rel;
  chain_.push_back({rel, *full});
  const Json& objects = json->get("objects");
  for (size_t i = 0; i < objects.size(); ++i) makeObject(objects.at(i), parent, depth);
  chain_.pop_back();
  file_ = outer;
}

// Relies on file_ still being the outermost file, so it has to be called before includeFile
// switches the name. A path that cannot be resolved gives an empty path, not an error.
std::filesystem::path SceneLoader::resolvedOuterFile() const {
  // The outer file is named relative to the content folder (scenes) or by its full path (templates).
  std::filesystem::path p(file_);
  std::error_code ec;
  if (p.is_absolute()) return std::filesystem::weakly_canonical(p, ec);
  return Files::contentPath(file_, nullptr).value_or(std::filesystem::path());
}

void SceneLoader::readTransform(SceneObject& o, const Json& desc) {
  const std::string object = "object '" + o.name_ + "'";
  auto readInto = [&](const char* key, auto& value) {
    if (!desc.has(key)) return;
    where_ = object + ", field '" + key + "'";
    try {
      FieldTraits<std::remove_reference_t<decltype(value)>>::read(value, desc.get(key), *this);
    } catch (const LoadError& e) {
      fail(e.what());
    }
  };
  // Starting from the current values lets a template copy keep whatever the description leaves
  // out: with only "position" given, rotation and scale are written back unchanged.
  Vec3 p = o.localPosition(), s = o.localScale();
  Quat r = o.localRotation();
  readInto("position", p);
  readInto("rotation", r);
  readInto("scale", s);
  o.setLocalPosition(p);
  o.setLocalRotation(r);
  o.setLocalScale(s);
  if (desc.has("active")) {
    where_ = object + ", field 'active'";
    if (desc.get("active").isBool()) {
      o.active_ = desc.get("active").asBool();
      o.refreshInherited();
    } else fail("expected true or false, found " + desc.get("active").kindName());
  }
  if (desc.has("layer")) {
    where_ = object + ", field 'layer'";
    const Json& l = desc.get("layer");
    // Anything that is neither a string nor an integer becomes -1, so the one range test below
    // refuses it along with numbers such as 32. A refused layer leaves layer_ as it was.
    int layer = l.isString() ? Layers::byName(l.asString()) : (l.isIntegral() ? static_cast<int>(l.asInt()) : -1);
    if (layer < 0 || layer > 31) fail(l.dump() + " is not a layer name or number 0..31");
    else o.layer_ = layer;
  }
  // Drops the field name, so that later messages are not blamed on the last field read here.
  where_ = object;
}

// The returned pointer is borrowed: the parent's children_ or the scene's roots_ owns the object.
// Null means the entry was refused or was an include, which can stand for several objects. An
// object is linked into the tree before its fields are read, so a bad field leaves it in place
// with the rest of its data.
SceneObject* SceneLoader::makeObject(const Json& desc, SceneObject* parent, int depth) {
  where_.clear();
  if (!desc.isObject()) {
    fail("an object must be a JSON object, found " + desc.kindName());
    return nullptr;
  }
  if (desc.has("include")) {
    includeFile(desc.get("include"), parent, depth);
    return nullptr;
  }
  const Json& nameJson = desc.get("name");
  std::string name = nameJson.isString() ? nameJson.asString() : "";
  // Names the object in messages before it exists: its own name, else the template's, else
  // "Object". A plain object is also constructed with this text, so an unnamed one really is
  // called "Object".
  std::string shown = !name.empty() ? name : (desc.get("instance").isString() ? desc.get("instance").asString() : "Object");
  if (!nameJson.isNull() && !nameJson.isString()) {
    where_ = "object '" + shown + "', field 'name'";
    fail("expected a string, found " + nameJson.kindName());
  }
  // Roots have depth 0 and children one more than their parent, so depth 200 is still built and
  // 201 is refused together with everything below it.
  if (depth > MaxDepth) {
    where_ = "object '" + shown + "'";
    fail("objects nested deeper than " + std::to_string(MaxDepth) + " levels are refused");
    return nullptr;
  }
  SceneObject* o = nullptr;
  bool instance = desc.has("instance");
  if (instance) {
    where_ = "object '" + shown + "', field 'instance'";
    if (!desc.get("instance").isString()) {
      fail("expected a template name, found " + desc.get("instance").kindName());
      return nullptr;
    }
    std::string error;
    SceneObject* tpl = world_.assets().templateRoot(desc.get("instance").asString(), &error);
    if (!tpl) {
      fail(error);
      return nullptr;
    }
    o = parent ? world_.clone(*tpl, parent) : world_.cloneIntoScene(*tpl, target_);
    // Without a name in the description the copy keeps the name that cloning gave it; messages
    // from here on use o->name_ for that reason.
    if (!name.empty()) o->name_ = name;
  } else {
    auto obj = std::make_unique<SceneObject>(shown);
    o = obj.get();
    o->scene_ = &target_;
    if (parent) {
      // The links are set by hand here, so the inherited state is refreshed and the world is told
      // of the change right after. The raw pointer o stays valid, because moving the unique_ptr
      // does not move the object.
      o->parent_ = parent;
      parent->children_.push_back(std::move(obj));
    } else {
      target_.roots_.push_back(std::move(obj));
    }
    o->refreshInherited();
    WorldAccess::treeChanged(world_);
  }
  const std::string object = "object '" + o->name_ + "'";
  for (size_t i = 0; i < desc.size(); ++i)
    if (const std::string& key = desc.keyAt(i); !known(ObjectKeys, key)) {
      where_ = object + ", field '" + key + "'";
      fail("no such field");
    }
  readTransform(*o, desc);
  if (desc.has("id")) {
    if (desc.get("id").isString()) {
      // A repeated id replaces the earlier entry, so the last object with it is the one found.
      ids_[desc.get("id").asString()] = o;
    } else {
      where_ = object + ", field 'id'";
      fail("expected a string, found " + desc.get("id").kindName());
    }
  }
  // emplace keeps the first entry, so of two objects named "Lamp" a reference by name finds the
  // one built first. Only objects described in the JSON are entered; the inner objects of a
  // template copy are not.
  names_.emplace(o->name_, o);

  const Json& comps = desc.get("components");
  if (!comps.isNull() && !comps.isArray()) {
    where_ = object + ", field 'components'";
    fail("expected an array, found " + comps.kindName());
  }
  for (size_t i = 0; i < comps.size(); ++i) {
    const Json& cs = comps.at(i);
    // Reading the previous component left where_ on its last field, so it is set back to the
    // object.
    where_ = object;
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
    // On a template copy, an entry changes the first component of exactly that type, and a derived
    // type does not match. Two entries of one type thus both write to the same component, while on
    // a plain object each entry adds its own.
    Component* existing = nullptr;
    if (instance) {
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
    // Tested only once no existing component matched, so a type that cannot be created can still
    // have its fields overridden on a template copy.
    if (!t->creatable()) {
      fail("the component type '" + tname + "' cannot be created");
      continue;
    }
    Component* c = o->addComponent(*t);
    readComponent(*o, *c, cs, false);
  }
  const Json& children = desc.get("children");
  if (!children.isNull() && !children.isArray()) {
    where_ = object + ", field 'children'";
    fail("expected an array, found " + children.kindName());
  }
  for (size_t i = 0; i < children.size(); ++i) makeObject(children.at(i), o, depth + 1);
  return o;
}

void SceneLoader::readComponent(SceneObject& o, Component& c, const Json& desc, bool) {
  const TypeInfo& t = c.type();
  void* self = t.view(&c).ptr;
  const std::string prefix = "object '" + o.name_ + "', component " + t.name() + ", field '";
  for (size_t i = 0; i < desc.size(); ++i) {
    const std::string& key = desc.keyAt(i);
    if (key == "type") continue;
    // Rewritten in place for each field: its room is kept from one field to the next.
    where_.assign(prefix).append(key).append("'");
    const FieldInfo* f = t.field(key);
    if (!f) {
      fail("no such field");
      continue;
    }
    const Json& v = desc.valueAt(i);
    if (f->read) {
      // The reader may call back into resolveRef or resolveAsset on this loader. where_ already
      // names the field, so a queued reference copies the right place; a LoadError costs just this
      // field.
      try {
        f->read(self, v, *this);
      } catch (const LoadError& e) {
        fail(e.what());
      }
    } else if (f->set) {
      // A property: set through its setter from a plain value.
      if (!f->set(self, boxed(v, f->kind))) fail("expected a " + f->declaredType + ", found " + v.kindName());
    } else {
      fail("the field cannot be set from a file");
    }
  }
}

// Checks only the shape now and leaves the lookup to resolveAll. The JSON is stored by value
// because an included file's document is gone by then. wanted is kept as a pointer and assign is
// called later, so the type and whatever assign writes to must live until that time.
void SceneLoader::resolveRef(const Json& desc, const TypeInfo& wanted, std::function<void(Object*)> assign) {
  if (!desc.isObject() || (!desc.get("ref").isString() && !desc.get("template").isString()))
    throw LoadError("expected a reference {\"ref\": id} or {\"template\": name}, found " + desc.dump());
  fixups_.push_back({desc, &wanted, std::move(assign), where_, file_});
}

// Accepts "Brick" as well as {"asset": "Brick"}. Unlike object references, assets are looked up at
// once, and failure is thrown for the caller to log against the current field.
std::shared_ptr<Object> SceneLoader::resolveAsset(const Json& desc, const TypeInfo& wanted) {
  std::string name;
  if (desc.isString()) name = desc.asString();
  else if (desc.isObject() && desc.get("asset").isString()) name = desc.get("asset").asString();
  else throw LoadError("expected an asset name, found " + desc.kindName());
  std::string error;
  auto a = world_.assets().get(name, &wanted, &error);
  if (!a) throw LoadError(error);
  return a;
}

void SceneLoader::resolveAll() {
  // The queue is moved out and cleared, so each reference is handled once even if references are
  // resolved again later. One that fails is logged and its assign is not called; the others still
  // go ahead.
  auto fixups = std::move(fixups_);
  fixups_.clear();
  const std::string outer = file_;
  for (auto& f : fixups) {
    where_ = f.where;
    // A reference written in an included file is reported against that file.
    file_ = f.file;
    SceneObject* target = nullptr;
    // "template" wins when a reference carries both keys.
    if (f.desc.get("template").isString()) {
      std::string error;
      target = world_.assets().templateRoot(f.desc.get("template").asString(), &error);
      if (!target) {
        fail(error);
        continue;
      }
    } else {
      const std::string& id = f.desc.get("ref").asString();
      // Ids are searched before names, so an object with the id "Door" is found ahead of another
      // that is merely named "Door".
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
    // "component" narrows the search to one type, which must be a kind of the wanted one, since
    // assign expects that type. Without it, the first component on the target that is a kind of
    // the wanted type is taken.
    const TypeInfo* want = f.wanted;
    if (f.desc.has("component")) {
      want = f.desc.get("component").isString() ? TypeRegistry::find(f.desc.get("component").asString()) : nullptr;
      if (!want || !want->isA(*f.wanted)) {
        fail(f.desc.get("component").dump() + " is not a kind of " + f.wanted->name());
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
  file_ = outer;
}

}  // namespace eng
