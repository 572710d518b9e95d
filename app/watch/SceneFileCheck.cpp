/*
 * Judges one JSON content file by walking its parsed tree, making no scene objects on the way. The
 * entry point at the bottom reads and parses the text, then picks where the walk starts by the
 * kind of file. The walk goes from objects to their components and children and writes into one
 * shared report, so a single pass gathers many problems instead of stopping at the first. Names
 * are judged against the loader's key lists and the type registry, so component types must be
 * registered before a check, or they are reported as unknown.
 */
#include "app/watch/SceneFileCheck.h"

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Type.h"

namespace {

// Lives only within one read call: it keeps references to the caller's name, callback and report,
// and copies none of them.
class Reader {
 public:
  Reader(const std::string& shown, const std::function<bool(const std::string&)>& templateExists, SceneFileReport& out)
      : shown_(shown), templateExists_(templateExists), out_(out) {}

  void scene(const eng::Json& root) {
    for (const std::string& key : root.keys())
      if (!eng::SceneLoader::isSceneKey(key)) problem("field '" + key + "'", "no such field");
    if (const eng::Json& render = root.get("render"); render.isObject()) {
      for (const std::string& key : render.keys())
        if (!eng::SceneLoader::isRenderKey(key)) problem("render settings, field '" + key + "'", "no such field");
    }
    objects(root);
  }

  void objects(const eng::Json& root) {
    const eng::Json& list = root.get("objects");
    if (!list.isArray()) {
      problem("", "\"objects\" must be an array of objects");
      return;
    }
    // Roots start at depth 0, and each step into children adds one.
    for (size_t i = 0; i < list.size(); ++i) object(list.at(i), 0);
  }

  void object(const eng::Json& desc, int depth) {
    if (!desc.isObject()) {
      problem("", "an object must be a JSON object, found " + desc.kindName());
      return;
    }
    // An include stands in for the whole object, so nothing else in it is looked at. The path is
    // only collected here; the included file is not opened.
    if (const eng::Json& include = desc.get("include"); !include.isNull()) {
      if (include.isString()) out_.includes.insert(include.asString());
      else problem("include", "\"include\" must name a file below the content folder");
      return;
    }
    const eng::Json& instance = desc.get("instance");
    // Messages need some name: an object with no name but with instance "ShapeBall" is reported as
    // object 'ShapeBall', and one with neither as 'Object'.
    std::string name = desc.get("name").isString() ? desc.get("name").asString()
                       : instance.isString()       ? instance.asString()
                                                   : "Object";
    const std::string where = "object '" + name + "'";
    // Bounds the recursion: an object at depth 200 is still checked, one at 201 is reported and
    // its subtree skipped.
    if (depth > MaxDepth) {
      problem(where, "objects nested deeper than " + std::to_string(MaxDepth) + " levels are refused");
      return;
    }
    for (const std::string& key : desc.keys())
      if (!eng::SceneLoader::isObjectKey(key)) problem(where + ", field '" + key + "'", "no such field");
    if (instance.isString()) {
      // Recorded before the existence check, so the report lists a missing template too.
      out_.templates.insert(instance.asString());
      if (!templateExists_(instance.asString()))
        problem(where + ", field 'instance'", "no template named '" + instance.asString() + "'");
    } else if (!instance.isNull()) {
      problem(where + ", field 'instance'", "expected a template name, found " + instance.kindName());
    }
    const eng::Json& comps = desc.get("components");
    if (!comps.isNull() && !comps.isArray()) problem(where + ", field 'components'", "expected an array, found " + comps.kindName());
    else
      for (size_t i = 0; i < comps.size(); ++i) component(where, i, comps.at(i));
    const eng::Json& children = desc.get("children");
    if (!children.isNull() && !children.isArray())
      problem(where + ", field 'children'", "expected an array, found " + children.kindName());
    else
      for (size_t i = 0; i < children.size(); ++i) object(children.at(i), depth + 1);
  }

 private:
  static constexpr int MaxDepth = 200;

  void component(const std::string& where, size_t index, const eng::Json& desc) {
    if (!desc.isObject() || !desc.get("type").isString()) {
      problem(where, "component " + std::to_string(index) + " has no \"type\"");
      return;
    }
    const std::string& typeName = desc.get("type").asString();
    const eng::TypeInfo* type = eng::TypeRegistry::find(typeName);
    // The registry also knows types that are not components; naming one of those here is a problem
    // as well.
    if (!type || type->category() != eng::TypeCategory::Component) {
      problem(where, "unknown component type '" + typeName + "'");
      return;
    }
    for (const std::string& key : desc.keys()) {
      if (key == "type") continue;
      const std::string at = where + ", component " + typeName + ", field '" + key + "'";
      const eng::FieldInfo* field = type->field(key);
      if (!field) problem(at, "no such field");
      else if (!field->read && !field->set) problem(at, "the field cannot be set from a file");
      // Runs even when the field was refused above, so templates named inside it are still
      // collected.
      templatesIn(desc.get(key));
    }
  }

  // A field value may name a template anywhere inside it (a list of effect templates).
  void templatesIn(const eng::Json& value) {
    // The "template" entry is visited again by the loop below, but a plain string matches neither
    // branch, so it is not reported twice.
    if (value.isObject()) {
      if (const eng::Json& t = value.get("template"); t.isString()) {
        out_.templates.insert(t.asString());
        if (!templateExists_(t.asString())) problem("", "no template named '" + t.asString() + "'");
      }
      for (const std::string& key : value.keys()) templatesIn(value.get(key));
    } else if (value.isArray()) {
      for (size_t i = 0; i < value.size(); ++i) templatesIn(value.at(i));
    }
  }

  // With "a.json", "object 'Gate'" and "no such field" the line reads "a.json: object 'Gate': no
  // such field"; an empty where drops the middle part.
  void problem(const std::string& where, const std::string& what) {
    out_.problems.push_back(shown_ + ": " + (where.empty() ? "" : where + ": ") + what);
  }

  const std::string& shown_;
  const std::function<bool(const std::string&)>& templateExists_;
  SceneFileReport& out_;
};

}  // namespace

SceneFileReport SceneFileCheck::read(const std::filesystem::path& file, Kind kind, const std::string& shown,
                                     const std::function<bool(const std::string&)>& templateExists) {
  SceneFileReport report;
  eng::ReadResult text = eng::Files::readRegular(file, eng::Files::MaxContentBytes);
  if (!text) {
    report.problems.push_back(shown + ": cannot be read: " + text.error);
    return report;
  }
  std::string error;
  std::optional<eng::Json> json = eng::Json::parse(text.text, &error);
  if (!json) {
    report.problems.push_back(shown + ": not JSON: " + error);
    return report;
  }
  if (!json->isObject()) {
    report.problems.push_back(shown + ": expected one JSON object, found " + json->kindName());
    return report;
  }
  Reader reader(shown, templateExists, report);
  switch (kind) {
    case Kind::Scene: reader.scene(*json); break;
    case Kind::Template: reader.object(*json, 0); break;
    case Kind::Include: reader.objects(*json); break;
  }
  // Reached only once the file has parsed to an object, but also when the walk found problems, so
  // callers must look at problems before keeping this text.
  report.text = std::move(text.text);
  return report;
}
