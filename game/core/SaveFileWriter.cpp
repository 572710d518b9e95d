/*
 * Builds the save text by appending to one string that the helpers share. writeMembers walks the
 * sorted list from SavedMembers, puts down each key and asks appendValue for the value. Scalars,
 * enumerations and records go to the ValueText visitor, other kinds to appendJson through their
 * JSON form, and both descend into nested records. A helper answers false for a value to be left
 * out, and the caller then cuts the key off again or, inside a list, writes null.
 */
#include "game/core/SaveFileWriter.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "engine/core/Value.h"
#include "game/core/SaveMeAttribute.h"

namespace {

void writeMembers(std::string& out, const void* instance, const eng::TypeInfo& type, std::vector<std::string>* skipped);

template <class F>
bool appendNumber(std::string& out, F v) {
  // Tested before anything is appended, so a refused NaN or infinity leaves the text untouched.
  if (!std::isfinite(v)) return false;
  out += eng::shortestText(v);
  return true;
}

/// Values of members read through their JSON form (lists, asset names, vectors). Null means absent.
bool appendJson(std::string& out, const eng::Json& j, bool floatItems, const eng::TypeInfo* itemType,
                std::vector<std::string>* skipped) {
  switch (j.kind()) {
    case eng::Json::Kind::Null: return false;
    case eng::Json::Kind::Bool: out += j.asBool() ? "true" : "false"; return true;
    case eng::Json::Kind::Integer: out += std::to_string(j.asInt()); return true;
    case eng::Json::Kind::Unsigned: out += std::to_string(j.asUnsigned()); return true;
    case eng::Json::Kind::Float:
      // JSON holds the number as a double. Without narrowing it back, a float 0.1 would be
      // formatted from 0.100000001490116 and carry digits the float never had.
      return floatItems ? appendNumber(out, static_cast<float>(j.asDouble())) : appendNumber(out, j.asDouble());
    case eng::Json::Kind::String:
      out += '"';
      SaveFileWriter::AppendEscaped(out, j.asString());
      out += '"';
      return true;
    case eng::Json::Kind::Array:
      out += '[';
      for (size_t i = 0; i < j.size(); ++i) {
        if (i) out += ',';
        // Dropping an item would shift those after it, so one without a value, such as a NaN,
        // keeps its place as null.
        if (!appendJson(out, j.at(i), floatItems, itemType, skipped)) out += "null";
      }
      out += ']';
      return true;
    case eng::Json::Kind::Object: {
      // A record inside a list: its own saved members, by the same rules.
      out += '{';
      size_t start = out.size();
      // Without a record type there is no member list to follow, and the object is written as {}.
      if (itemType) {
        for (const eng::FieldInfo* f : SaveFileWriter::SavedMembers(*itemType)) {
          const eng::Json& v = j.get(f->name);
          // Null, false and zero are left out as they are for top-level members; an empty string
          // or list still counts as a value and is written.
          bool zero = v.isNull() || (v.isBool() && !v.asBool()) || (v.isNumber() && v.asDouble() == 0);
          if (zero) continue;
          size_t mark = out.size();
          out += '"' + f->name + "\":";
          if (appendJson(out, v, f->kind == eng::FieldKind::Float, f->valueType, skipped)) out += ',';
          else out.resize(mark);
        }
      }
      if (out.size() > start && out.back() == ',') out.pop_back();
      out += '}';
      return true;
    }
  }
  return false;
}

/// The value text of a scalar, record or enumeration member; false when it is left out.
struct ValueText {
  std::string& out;
  const eng::FieldInfo& f;
  std::vector<std::string>* skipped;
  bool operator()(std::monostate) const { return false; }
  bool operator()(bool b) const {
    if (!b) return false;
    out += "true";
    return true;
  }
  bool operator()(int32_t i) const { return integer(i); }
  bool operator()(int64_t i) const { return integer(i); }
  template <class I>
  bool integer(I i) const {
    if (i == 0) return false;
    out += std::to_string(i);
    return true;
  }
  // NaN compares unequal to 0, so it passes this test and is refused in number(), which records
  // its name. A plain zero is left out without a record.
  bool operator()(float x) const { return x != 0 && number(x); }
  bool operator()(double x) const { return x != 0 && number(x); }
  template <class F>
  bool number(F x) const {
    if (appendNumber(out, x)) return true;
    if (skipped) skipped->push_back(f.name);
    return false;
  }
  // An empty string is written as "", unlike a zero or false, which drops the member.
  bool operator()(const std::string& s) const {
    out += '"';
    SaveFileWriter::AppendEscaped(out, s);
    out += '"';
    return true;
  }
  bool operator()(const eng::EnumValue& e) const {
    // The enumerator with value 0 is left out whatever its name. The others are stored by name, so
    // renaming one changes the file's text.
    if (e.value == 0) return false;
    out += '"';
    SaveFileWriter::AppendEscaped(out, e.name);
    out += '"';
    return true;
  }
  bool operator()(const eng::ObjectView& o) const {
    if (!o.ptr || !o.type) return false;
    out += '{';
    writeMembers(out, o.ptr, *o.type, skipped);
    out += '}';
    return true;
  }
  // Takes the variant's remaining alternatives so that std::visit has a call for each. The
  // overloads above win for their own types, since a non-template is preferred on an equal match.
  template <class Other>
  bool operator()(const Other&) const {
    return false;
  }
};

/// Appends the value text of one member; false when the member is left out.
bool appendValue(std::string& out, const void* instance, const eng::FieldInfo& f, std::vector<std::string>* skipped) {
  using K = eng::FieldKind;
  switch (f.kind) {
    case K::Bool:
    case K::Int32:
    case K::Int64:
    case K::Float:
    case K::Double:
    case K::String:
    case K::Enum:
    case K::Struct: break;
    default:
      // Lists, asset names and vectors go through their JSON form; properties have none.
      if (!f.write) return false;
      // The declared type tells that the items are floats and need float precision; valueType
      // leads appendJson to the members of records in a list.
      return appendJson(out, f.write(instance), f.declaredType == "List<float>", f.valueType, skipped);
  }
  return std::visit(ValueText{out, f, skipped}, f.get(instance));
}

void writeMembers(std::string& out, const void* instance, const eng::TypeInfo& type, std::vector<std::string>* skipped) {
  size_t start = out.size();
  for (const eng::FieldInfo* f : SaveFileWriter::SavedMembers(type)) {
    // The key goes in before it is known whether a value follows. Cutting back to this mark
    // removes the key and anything half written after it.
    size_t mark = out.size();
    out += '"';
    out += f->name;
    out += "\":";
    if (appendValue(out, instance, *f, skipped)) out += ',';
    else out.resize(mark);
  }
  // Each kept member leaves a comma behind, so {"A":1,"B":2, loses its last one here.
  if (out.size() > start && out.back() == ',') out.pop_back();
}

// Changes ASCII letters only and ignores the locale, so the file order is the same on every
// machine.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

/// Length of the well-formed UTF-8 sequence at s[i], or 0 when the bytes there are not one.
size_t utf8Length(std::string_view s, size_t i) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  unsigned char c = b(0);
  size_t left = s.size() - i;
  // Checks the length before reading, so a sequence cut off at the end of s is refused without
  // reading past it.
  auto cont = [&](size_t k) { return k < left && (b(k) & 0xC0) == 0x80; };
  // C0 and C1 could only begin overlong forms and 80 to BF are continuation bytes, so as lead
  // bytes they fall through to 0.
  if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (!cont(1) || !cont(2)) return 0;
    if (c == 0xE0 && b(1) < 0xA0) return 0;  // overlong
    if (c == 0xED && b(1) > 0x9F) return 0;  // surrogate halves
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (!cont(1) || !cont(2) || !cont(3)) return 0;
    if (c == 0xF0 && b(1) < 0x90) return 0;  // overlong
    if (c == 0xF4 && b(1) > 0x8F) return 0;  // beyond U+10FFFF
    return 4;
  }
  return 0;
}

}  // namespace

bool SaveFileWriter::NameLess(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Upper-casing matters for the order: '_' (95) sorts after 'Z' (90), whereas against
    // lower-case letters (from 97) it would come first.
    auto x = static_cast<unsigned char>(upper(a[i])), y = static_cast<unsigned char>(upper(b[i]));
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

const std::vector<const eng::FieldInfo*>& SaveFileWriter::SavedMembers(const eng::TypeInfo& type) {
  // The lock covers lookup and building. The returned reference stays valid after it is released,
  // because an unordered_map does not move its elements when it grows and no entry is changed or
  // erased here.
  static std::mutex mutex;
  static std::unordered_map<const eng::TypeInfo*, std::vector<const eng::FieldInfo*>> cache;
  std::lock_guard lock(mutex);
  auto it = cache.find(&type);
  if (it != cache.end()) return it->second;
  std::vector<const eng::FieldInfo*> list;
  for (const eng::FieldInfo* f : type.fields()) {
    // A property is saved only when it can be written back.
    if (f->marker<SaveMeAttribute>() && (!f->isProperty || f->set)) list.push_back(f);
  }
  // Names differing only in case compare equal; the stable sort keeps them in field order, so the
  // text does not vary.
  std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) { return NameLess(a->name, b->name); });
  return cache.emplace(&type, std::move(list)).first->second;
}

void SaveFileWriter::AppendEscaped(std::string& out, std::string_view s) {
  static constexpr char hex[] = "0123456789ABCDEF";
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      size_t n = utf8Length(s, i);
      if (n == 0) {
        out += "\xEF\xBF\xBD";
        // Gives up one byte only, so a broken lead byte does not swallow what follows: C3 41
        // becomes U+FFFD and then A.
        ++i;
      } else {
        out.append(s.substr(i, n));
        i += n;
      }
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case 8: out += "\\b"; break;
      case 9: out += "\\t"; break;
      case 10: out += "\\n"; break;
      case 12: out += "\\f"; break;
      case 13: out += "\\r"; break;
      default:
        if (c < 32) {
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 0xF];
        } else {
          out += static_cast<char>(c);
        }
    }
    ++i;
  }
}

// Instance must point to an object laid out as type describes. Names are added to skipped without
// clearing it, and a type with nothing to save gives {}.
std::string SaveFileWriter::Write(const void* instance, const eng::TypeInfo& type, std::vector<std::string>* skipped) {
  std::string out = "{";
  writeMembers(out, instance, type, skipped);
  out += '}';
  return out;
}
