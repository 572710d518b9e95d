/*
 * Walks object trees depth first, reads the component fields that carry an AssertAttribute and
 * records a finding when a value breaks its mark's condition. Both public checks feed the same
 * recursive walk and differ in the roots they start from and the file label they pass on. The walk
 * appends to one list, so a parent's findings come before those of its children.
 */
#include "game/devtools/AssertionCheck.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "game/devtools/AssertAttribute.h"

namespace {

/// Numbers of different widths compare by value; everything else compares as it is boxed.
bool sameValue(const eng::Value& a, const eng::Value& b) {
  auto asNumber = [](const eng::Value& v, double& out) {
    if (auto* i = std::get_if<int32_t>(&v)) return out = *i, true;
    if (auto* l = std::get_if<int64_t>(&v)) return out = static_cast<double>(*l), true;
    if (auto* f = std::get_if<float>(&v)) return out = *f, true;
    if (auto* d = std::get_if<double>(&v)) return out = *d, true;
    return false;
  };
  double x, y;
  // An int32 3 and a double 3.0 match here; the plain comparison below would tell them apart
  // because they are boxed as different types.
  if (asNumber(a, x) && asNumber(b, y)) return x == y;
  return a == b;
}

const char* conditionText(AssertionConditionType t) {
  switch (t) {
    case AssertionConditionType::True: return "must be true";
    case AssertionConditionType::False: return "must be false";
    case AssertionConditionType::Null: return "must be empty";
    case AssertionConditionType::NonNull: return "must be set";
    case AssertionConditionType::Equals: return "must equal";
  }
  return "must meet its condition";
}

bool holds(const AssertAttribute& mark, const eng::Value& v) {
  switch (mark.Type()) {
    // A value that is not a bool fails both True and False, so a mark on the wrong kind of field
    // shows up as a finding.
    case AssertionConditionType::True: return std::holds_alternative<bool>(v) && std::get<bool>(v);
    case AssertionConditionType::False: return std::holds_alternative<bool>(v) && !std::get<bool>(v);
    case AssertionConditionType::Null: return eng::isNone(v);
    case AssertionConditionType::NonNull: return !eng::isNone(v);
    case AssertionConditionType::Equals: return sameValue(v, mark.Value());
  }
  return true;
}

void checkObject(const eng::SceneObject& o, const std::string& file, std::vector<AssertionCheck::Finding>& out) {
  for (auto& c : o.components()) {
    const eng::TypeInfo& t = c->type();
    void* self = t.view(c.get()).ptr;
    for (const eng::FieldInfo* f : t.fields()) {
      const AssertAttribute* mark = f->marker<AssertAttribute>();
      // A field without a getter cannot be read, so its mark is passed over.
      if (!mark || !f->get) continue;
      eng::Value v = f->get(self);
      if (holds(*mark, v)) continue;
      std::string problem = f->name + " " + conditionText(mark->Type());
      // Only Equals has an expected value to add; the other conditions give text such as "Icon
      // must be set, is empty".
      if (mark->Type() == AssertionConditionType::Equals) problem += " " + eng::toText(mark->Value());
      problem += ", is " + (eng::isNone(v) ? std::string("empty") : eng::toText(v));
      out.push_back({file + ": object '" + o.name() + "', component " + t.name(), problem});
    }
  }
  for (size_t i = 0; i < o.childCount(); ++i) checkObject(*o.child(i), file, out);
}

}  // namespace

std::vector<AssertionCheck::Finding> AssertionCheck::checkTree(const eng::SceneObject& root, const std::string& file) {
  std::vector<Finding> out;
  checkObject(root, file, out);
  return out;
}

// A scene without a path is reported under its name instead.
std::vector<AssertionCheck::Finding> AssertionCheck::checkLoadedScenes(eng::World& world) {
  std::vector<Finding> out;
  for (eng::Scene* s : world.sceneList())
    for (size_t i = 0; i < s->rootCount(); ++i) checkObject(*s->root(i), s->path().empty() ? s->name() : s->path(), out);
  return out;
}
