/*
 * Fills a text label's placeholder with a value found by walking a dotted path through the
 * reflection tables. At start the component turns its object reference into a typed view,
 * GetDeepPropertyValue follows the path one piece at a time, and the result replaces each
 * occurrence of Tag in the label. A path that cannot be followed throws, and the hook catches and
 * logs it, so the label keeps its text.
 */
#include "game/devtools/TextReflect.h"

#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/ui/Text.h"

const eng::TypeInfo& TextReflect::staticType() {
  static const eng::TypeInfo& t = eng::describe<TextReflect>("TextReflect")
                                      .base<eng::Component>()
                                      .field<&TextReflect::Tag>()
                                      .field<&TextReflect::Object>()
                                      .field<&TextReflect::Property>()
                                      .done();
  return t;
}

namespace {

/// A member of a vector, rotation or colour value: those are values with public fields of their
/// own (x, y, z, w; r, g, b, a), not objects with a type to look the piece up on.
std::optional<eng::Value> memberOfValue(const eng::Value& value, const std::string& name) {
  // The letter's position is the component index: "z" gives 2, which a Vec3 accepts and a Vec2
  // refuses. A longer or unknown name gives npos, which fails every bound check below.
  const size_t axis = name.size() == 1 ? std::string_view("xyzw").find(name[0]) : std::string_view::npos;
  const size_t channel = name.size() == 1 ? std::string_view("rgba").find(name[0]) : std::string_view::npos;
  if (auto* v = std::get_if<eng::Vec2>(&value); v && axis < 2) return eng::Value((*v)[static_cast<int>(axis)]);
  if (auto* v = std::get_if<eng::Vec3>(&value); v && axis < 3) return eng::Value((*v)[static_cast<int>(axis)]);
  if (auto* v = std::get_if<eng::Vec4>(&value); v && axis < 4) return eng::Value((*v)[static_cast<int>(axis)]);
  if (auto* q = std::get_if<eng::Quat>(&value); q && axis < 4) {
    const float parts[] = {q->x, q->y, q->z, q->w};
    return eng::Value(parts[axis]);
  }
  if (auto* c = std::get_if<eng::Color>(&value); c && channel < 4) {
    const float parts[] = {c->r, c->g, c->b, c->a};
    return eng::Value(parts[channel]);
  }
  return std::nullopt;
}

}  // namespace

eng::Value TextReflect::GetDeepPropertyValue(const eng::ObjectView& instance, const std::string& path) {
  // A path without a dot, even an empty one, still yields one piece, so the walk below runs at
  // least once.
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    size_t dot = path.find('.', start);
    pieces.push_back(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  eng::ObjectView current = instance;
  const eng::TypeInfo* type = instance.type;
  eng::Value value = current.ptr ? eng::Value(current) : eng::Value();
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) {
      if (std::optional<eng::Value> member = memberOfValue(value, pieces[i])) {
        value = *member;
        // A component is a plain number with nothing beneath it, so a further piece, as in
        // "position.x.y", ends in the path error.
        type = nullptr;
        continue;
      }
      auto* view = std::get_if<eng::ObjectView>(&value);
      if (!view) throw std::invalid_argument("Properties path is not correct");
      if (!view->ptr) throw std::runtime_error("the member before '" + pieces[i] + "' holds nothing");
      current = *view;
    }
    if (!current.ptr) throw std::runtime_error("the path starts from nothing");
    const eng::FieldInfo* f = type ? type->field(pieces[i]) : nullptr;
    if (!f || !f->isPublic || !f->get) throw std::invalid_argument("Properties path is not correct");
    value = f->get(current.ptr);
    // The next piece is looked up on the declared type, not on what the value turns out to be.
    type = f->valueType;
    if (auto* v = std::get_if<eng::ObjectView>(&value)) v->type = type;
  }
  return value;
}

void TextReflect::onBeforeFirstFrame() {
  eng::Object* target = Object.get();
  eng::ObjectView start = target ? target->type().view(target) : eng::ObjectView{};
  eng::Value value;
  try {
    value = GetDeepPropertyValue(start, Property);
  } catch (const std::exception& e) {
    eng::Log::error("TextReflect on '" + object().name() + "' (" + Property + "): " + e.what());
    return;
  }
  // A path that ends on an empty value is no error: the placeholder stays in the label.
  if (eng::isNone(value)) return;
  auto* label = object().get<eng::Text>();
  if (!label) {
    eng::Log::error("TextReflect on '" + object().name() + "' has no text label beside it");
    return;
  }
  // An empty Tag would match at every position, and the loop below would keep inserting without
  // end.
  if (Tag.empty()) {
    eng::Log::error("TextReflect on '" + object().name() + "' has an empty Tag; nothing to replace");
    return;
  }
  std::string text = label->text;
  std::string replacement = eng::toText(value);
  // The search resumes behind the inserted text, so a value that itself contains Tag is not
  // replaced again: with Tag "N" and value "N1", "N/N" becomes "N1/N1".
  for (size_t pos = text.find(Tag); pos != std::string::npos; pos = text.find(Tag, pos + replacement.size()))
    text.replace(pos, Tag.size(), replacement);
  label->text = text;
}
