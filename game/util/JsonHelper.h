#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Type.h"
#include "game/core/JsonNesting.h"

/// Arrays as JSON objects, {"Items": [...]}, through the engine's field writer and reader.
class JsonHelper {
 public:
  /// Carries an array as the one member of an object.
  template <class T>
  struct Wrapper {
    static const eng::TypeInfo& staticType() {
      static const eng::TypeInfo& t = eng::describe<Wrapper<T>>("JsonHelper.Wrapper<" + eng::FieldTraits<T>::typeName() + ">")
                                          .template field<&Wrapper<T>::Items>("Items")
                                          .done();
      return t;
    }
    std::vector<T> Items;
  };

  /// {"Items":[...]} in compact form, or indented when prettyPrint is set.
  template <class T>
  static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
    Wrapper<T> w{array};
    return eng::writeFields(&w, Wrapper<T>::staticType()).dump(prettyPrint ? 2 : -1);
  }

  /// The "Items" of an object; nothing when the member is absent or null. Throws eng::LoadError
  /// naming the problem when the text is not a JSON object (or nests too deeply) or an item does
  /// not fit T.
  template <class T>
  static std::optional<std::vector<T>> FromJson(std::string_view json) {
    if (!JsonNesting::WithinLimit(json))
      throw eng::LoadError("the text nests deeper than " + std::to_string(JsonNesting::Limit) + " levels");
    std::string error;
    std::optional<eng::Json> parsed = eng::Json::parse(json, &error);
    if (!parsed) throw eng::LoadError("not JSON: " + error);
    if (!parsed->isObject()) throw eng::LoadError("expected an object, found " + parsed->kindName());
    if (parsed->get("Items").isNull()) return std::nullopt;
    Wrapper<T> w;
    std::vector<std::string> errors = eng::readFields(&w, Wrapper<T>::staticType(), *parsed, eng::plainDataContext());
    if (!errors.empty()) throw eng::LoadError(errors.front());
    return std::move(w.Items);
  }
};
