/*
 * Holds JSON as a tree of tagged values and converts it from and to text. Parsing lets the
 * nlohmann SAX reader drive Builder, which fills the tree event by event; writing recurses through
 * the tree down to a fixed depth. Strings, arrays and objects sit on the heap behind one owning
 * pointer in the union, and kind_ tells which pointer is in use. Copying and freeing keep a list
 * of pending containers instead of recursing. The order of the Kind enumerators matters: String
 * and later own heap memory, Array and later can hold children.
 */
#include "engine/core/Json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>

namespace eng {

// Defined outside the class because it holds a Json by value, which needs the complete type; the
// header gets by with a forward declaration since Json keeps its members behind a pointer.
struct Json::Member {
  std::string key;
  Json value;
};

namespace {

// Lookups that miss return a reference to this one value, so chained calls work without checks:
// get("a").at(3).asInt() gives 0 when "a" is absent.
const Json& nullJson() {
  static const Json n;
  return n;
}

// Nothing written nests deeper than this: a reader's stack would not survive it.
constexpr size_t MaxWrittenDepth = 4096;

/// The length of the well-formed UTF-8 sequence at p (first byte >= 0x80), or 0. The ranges are
/// those of RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF.
size_t utf8Sequence(const unsigned char* p, const unsigned char* end) {
  // Checks the bound before it reads, so a sequence cut off by the end of the text counts as
  // ill-formed.
  auto cont = [&](size_t i, unsigned char lo, unsigned char hi) { return p + i < end && p[i] >= lo && p[i] <= hi; };
  unsigned char c = p[0];
  if (c >= 0xC2 && c <= 0xDF) return cont(1, 0x80, 0xBF) ? 2 : 0;
  // The second byte starts at 0xA0 here because E0 80 80 up to E0 9F BF would be overlong forms of
  // shorter sequences.
  if (c == 0xE0) return cont(1, 0xA0, 0xBF) && cont(2, 0x80, 0xBF) ? 3 : 0;
  if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(1, 0x80, 0xBF) && cont(2, 0x80, 0xBF) ? 3 : 0;
  // Stops at 0x9F: ED A0 80 would be U+D800, the first surrogate.
  if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2, 0x80, 0xBF) ? 3 : 0;
  if (c == 0xF0) return cont(1, 0x90, 0xBF) && cont(2, 0x80, 0xBF) && cont(3, 0x80, 0xBF) ? 4 : 0;
  if (c >= 0xF1 && c <= 0xF3) return cont(1, 0x80, 0xBF) && cont(2, 0x80, 0xBF) && cont(3, 0x80, 0xBF) ? 4 : 0;
  // F4 8F BF BF is U+10FFFF, the last code point, hence the lower limit on the second byte.
  if (c == 0xF4) return cont(1, 0x80, 0x8F) && cont(2, 0x80, 0xBF) && cont(3, 0x80, 0xBF) ? 4 : 0;
  // Reached by stray continuation bytes (0x80 to 0xBF), by C0 and C1, which could only begin
  // overlong forms, and by F5 and above.
  return 0;
}

bool wellFormedUtf8(const std::string& s) {
  auto* p = reinterpret_cast<const unsigned char*>(s.data());
  auto* end = p + s.size();
  while (p < end) {
    if (*p < 0x80) {
      ++p;
      continue;
    }
    size_t n = utf8Sequence(p, end);
    if (!n) return false;
    p += n;
  }
  return true;
}

}  // namespace

/// Builds values straight from the library's reader, which keeps its grammar, its checks (UTF-8,
/// surrogates, numbers that overflow a double) and its own stack of open arrays and objects: text
/// may nest far deeper than the call stack allows.
struct JsonAccess {
  using Member = Json::Member;
  using Members = Json::Members;

  // Receives the reader's events in text order. Returning true lets the parse go on, returning
  // false stops it.
  struct Builder {
    // The whole input, kept so that parse_error can count lines in it.
    std::string_view text;
    Json root;
    // The containers not yet closed, outermost first. The pointers lead into their parents'
    // vectors and stay valid because a parent gains no element while its child is open.
    std::vector<Json*> open;
    // Where the next value of the innermost object goes. key() sets it just before that value
    // arrives, so one left over from a closed inner object is replaced before it is used.
    Json* memberSlot = nullptr;
    std::string error;

    // Finds the place for the next value: the root when nothing is open, a new last item in an
    // array, or the slot the latest key prepared. Calling it on an array adds an item, so it must
    // run once per value.
    Json* slot() {
      if (open.empty()) return &root;
      Json& top = *open.back();
      return top.kind_ == Json::Kind::Array ? &top.a_->emplace_back() : memberSlot;
    }
    bool value(Json v) {
      *slot() = std::move(v);
      return true;
    }
    bool container(Json made) {
      // The address is taken once and kept, because a second slot() call would append another item
      // to a parent array.
      Json* at = slot();
      *at = std::move(made);
      open.push_back(at);
      return true;
    }
    bool close() {
      open.pop_back();
      return true;
    }

    bool null() { return value(Json()); }
    bool boolean(bool v) { return value(Json(v)); }
    bool number_integer(int64_t v) { return value(Json(v)); }
    bool number_unsigned(uint64_t v) { return value(Json(v)); }
    bool number_float(double v, const std::string&) { return value(Json(v)); }
    bool string(std::string& v) { return value(Json(std::move(v))); }
    // JSON text has no binary values, so the text reader does not raise this event; the reader's
    // interface still requires it.
    bool binary(nlohmann::json::binary_t&) { return false; }
    bool start_object(size_t) { return container(Json::object()); }
    bool end_object() { return close(); }
    bool start_array(size_t) { return container(Json::array()); }
    bool end_array() { return close(); }
    // A repeated key keeps its first place and takes the last value, as the library's own
    // documents do.
    bool key(std::string& k) {
      Members& members = *open.back()->o_;
      for (Member& m : members)
        if (m.key == k) {
          // Drops the earlier value at once; {"a":1,"b":2,"a":3} ends as a = 3, then b = 2.
          m.value = Json();
          memberSlot = &m.value;
          return true;
        }
      members.push_back(Member{std::move(k), Json()});
      memberSlot = &members.back().value;
      return true;
    }
    bool parse_error(size_t position, const std::string&, const nlohmann::json::exception& e) {
      // The library's message less its code; the line and column counted here, since an
      // overflowing number's message carries none.
      std::string_view what = e.what();
      // Cuts the leading "[json.exception...] " tag. Syntax errors then still begin with "parse
      // error at line ..., column ...: ", which the next step removes so that the position is not
      // given twice.
      if (auto bracket = what.find("] "); bracket != std::string_view::npos) what.remove_prefix(bracket + 2);
      if (auto colon = what.find(": "); what.starts_with("parse error") && colon != std::string_view::npos)
        what.remove_prefix(colon + 2);
      size_t line = 1, lineStart = 0;
      for (size_t i = 0; i < position && i < text.size(); ++i)
        if (text[i] == '\n') {
          ++line;
          lineStart = i + 1;
        }
      // When the last character read is itself a newline, position equals lineStart, and the
      // column is reported as 1 rather than 0.
      size_t column = position > lineStart ? position - lineStart : 1;
      error = "parse error at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + std::string(what);
      return false;
    }
  };

  // Appends s as a quoted JSON string. Bytes that need no escape are copied in runs, not singly:
  // for a"b the quote flushes "a", its escape follows, and the final append adds "b".
  static void escaped(std::string& out, const std::string& s) {
    if (!wellFormedUtf8(s)) {
      // Ill-formed text is written with each bad sequence replaced, never refused.
      out += nlohmann::ordered_json(s).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
      // The library's dump has already added the surrounding quotes.
      return;
    }
    out += '"';
    size_t run = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(s[i]);
      // UTF-8 bytes and 0x7F pass through unescaped; JSON requires escapes just for control
      // characters below 0x20, the quote and the backslash.
      if (c >= 0x20 && c != '"' && c != '\\') continue;
      out.append(s, run, i - run);
      run = i + 1;
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: {
          static const char* const digits = "0123456789abcdef";
          out += "\\u00";
          out += digits[c >> 4];
          out += digits[c & 0xF];
        }
      }
    }
    out.append(s, run, std::string::npos);
    out += '"';
  }

  // Kept out of write() so that its frames, one per level of nesting, stay small.
  [[gnu::noinline]] static void scalar(std::string& out, const Json& v) {
    // Ample for the longest number, as a 64-bit integer takes at most 20 characters. The
    // converters add no terminating zero, so the end pointer they return marks the length.
    char buf[64];
    switch (v.kind_) {
      case Json::Kind::Null: out += "null"; break;
      case Json::Kind::Bool: out += v.b_ ? "true" : "false"; break;
      case Json::Kind::Integer: out.append(buf, std::to_chars(buf, buf + sizeof buf, v.i_).ptr); break;
      case Json::Kind::Unsigned: out.append(buf, std::to_chars(buf, buf + sizeof buf, v.u_).ptr); break;
      case Json::Kind::Float:
        // The shortest text that reads back as the same double, in the form saves have always had.
        if (!std::isfinite(v.d_)) out += "null";
        else out.append(buf, nlohmann::detail::to_chars(buf, buf + sizeof buf, v.d_));
        break;
      case Json::Kind::String: escaped(out, *v.s_); break;
      default: break;
    }
  }

  // False when the value nests deeper than can be written.
  static bool write(std::string& out, const Json& v, int indent, size_t depth) {
    // The root has depth 0, so values down to depth 4096 are written. On failure out holds a
    // partial text that the caller must discard.
    if (depth > MaxWrittenDepth) return false;
    if (v.kind_ < Json::Kind::Array) {
      scalar(out, v);
      return true;
    }
    bool isArray = v.kind_ == Json::Kind::Array;
    size_t n = isArray ? v.a_->size() : v.o_->size();
    if (n == 0) {
      out += isArray ? "[]" : "{}";
      return true;
    }
    out += isArray ? '[' : '{';
    for (size_t i = 0; i < n; ++i) {
      if (i > 0) out += ',';
      if (indent >= 0) {
        out += '\n';
        // Items sit one level deeper than their brackets: with indent 2, the 1 in {"a":[1]} gets 4
        // spaces and the closing ] gets 2. An indent of 0 still breaks lines but adds no spaces.
        out.append(static_cast<size_t>(indent) * (depth + 1), ' ');
      }
      if (!isArray) {
        escaped(out, (*v.o_)[i].key);
        out += indent >= 0 ? ": " : ":";
      }
      if (!write(out, isArray ? (*v.a_)[i] : (*v.o_)[i].value, indent, depth + 1)) return false;
    }
    if (indent >= 0) {
      out += '\n';
      out.append(static_cast<size_t>(indent) * depth, ' ');
    }
    out += isArray ? ']' : '}';
    return true;
  }

  // A value with its arrays and objects left empty: copies and teardowns go level by level.
  static Json shallow(const Json& v) {
    switch (v.kind_) {
      case Json::Kind::String: return Json(*v.s_);
      case Json::Kind::Array: return Json::array();
      case Json::Kind::Object: return Json::object();
      default: {
        Json j;
        j.kind_ = v.kind_;
        // Carries the full 64-bit slot over, whichever of the bool or number members is in use.
        j.u_ = v.u_;
        return j;
      }
    }
  }

  // Works through a list of container pairs whose target is still empty, filling one level at a
  // time; a deeply nested document therefore uses heap, not call stack.
  static void copy(Json& to, const Json& from) {
    to = shallow(from);
    std::vector<std::pair<const Json*, Json*>> pending;
    if (from.kind_ == Json::Kind::Array || from.kind_ == Json::Kind::Object) pending.emplace_back(&from, &to);
    while (!pending.empty()) {
      auto [src, dst] = pending.back();
      pending.pop_back();
      // Every child goes in before any is descended into, so the pointers stay valid.
      if (src->kind_ == Json::Kind::Array) {
        dst->a_->reserve(src->a_->size());
        for (const Json& c : *src->a_) dst->a_->push_back(shallow(c));
        for (size_t i = 0; i < src->a_->size(); ++i)
          if ((*src->a_)[i].kind_ >= Json::Kind::Array) pending.emplace_back(&(*src->a_)[i], &(*dst->a_)[i]);
      } else {
        dst->o_->reserve(src->o_->size());
        for (const Member& m : *src->o_) dst->o_->push_back(Member{m.key, shallow(m.value)});
        for (size_t i = 0; i < src->o_->size(); ++i)
          if ((*src->o_)[i].value.kind_ >= Json::Kind::Array) pending.emplace_back(&(*src->o_)[i].value, &(*dst->o_)[i].value);
      }
    }
  }

  // Moves v's nested arrays and objects out to pending, then frees v's own storage.
  static void dismantle(Json& v, std::vector<Json>& pending) noexcept {
    switch (v.kind_) {
      case Json::Kind::String: delete v.s_; break;
      case Json::Kind::Array:
        for (Json& c : *v.a_)
          if (c.kind_ >= Json::Kind::Array) pending.push_back(std::move(c));
        // The containers moved out have become Null, so this runs destructors of plain values and
        // strings and does not descend further.
        delete v.a_;
        break;
      case Json::Kind::Object:
        for (Member& m : *v.o_)
          if (m.value.kind_ >= Json::Kind::Array) pending.push_back(std::move(m.value));
        delete v.o_;
        break;
      default: break;
    }
    v.kind_ = Json::Kind::Null;
    v.u_ = 0;
  }
};

Json::Json(const char* v) : kind_(Kind::String) { s_ = new std::string(v); }
Json::Json(std::string v) : kind_(Kind::String) { s_ = new std::string(std::move(v)); }
// The default member initialisers have made this value Null, so the assignment inside copy finds
// nothing to free.
Json::Json(const Json& other) { JsonAccess::copy(*this, other); }
Json::Json(Json&& other) noexcept : kind_(other.kind_) {
  // Takes over all 64 bits, pointer or number alike; other becomes Null so that one owner remains.
  u_ = other.u_;
  other.kind_ = Kind::Null;
  other.u_ = 0;
}
Json& Json::operator=(const Json& other) {
  if (this != &other) {
    // Copying before the old content is released allows assigning a value from inside itself, as
    // in j = j.at(0).
    Json copied(other);
    *this = std::move(copied);
  }
  return *this;
}
Json& Json::operator=(Json&& other) noexcept {
  if (this != &other) {
    // Frees the old storage before its pointer is overwritten. The self check above is needed
    // because this would otherwise free the very content to be taken.
    release();
    kind_ = other.kind_;
    u_ = other.u_;
    other.kind_ = Kind::Null;
    other.u_ = 0;
  }
  return *this;
}
Json::~Json() { release(); }

void Json::release() noexcept {
  if (kind_ < Kind::String) return;
  if (kind_ == Kind::String) {
    delete s_;
    kind_ = Kind::Null;
    return;
  }
  // Nested values of a deep document are freed one level at a time, not by recursion.
  std::vector<Json> pending;
  JsonAccess::dismantle(*this, pending);
  while (!pending.empty()) {
    // Taken out of the list first, since dismantle may grow the list and move its elements.
    Json v = std::move(pending.back());
    pending.pop_back();
    JsonAccess::dismantle(v, pending);
  }
}

Json Json::array() {
  Json j;
  j.kind_ = Kind::Array;
  j.a_ = new Items();
  return j;
}

Json Json::object() {
  Json j;
  j.kind_ = Kind::Object;
  j.o_ = new Members();
  return j;
}

std::optional<Json> Json::parse(std::string_view text, std::string* error) {
  // An editor that truncates before it writes, or a copy that never started, leaves nothing: said
  // plainly rather than as a parse error at line 1, column 1.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    if (error) *error = "the text is empty";
    return std::nullopt;
  }
  JsonAccess::Builder builder{text, {}, {}, nullptr, {}};
  // The reader also rejects anything but whitespace after the first complete value.
  if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder)) {
    if (error) *error = std::move(builder.error);
    return std::nullopt;
  }
  // The explicit move matters: root is a member, so a plain return would copy the whole tree.
  return std::move(builder.root);
}

std::string Json::kindName() const {
  switch (kind_) {
    case Kind::Null: return "null";
    case Kind::Bool: return "boolean";
    case Kind::Integer:
    case Kind::Unsigned:
    case Kind::Float: return "number";
    case Kind::String: return "string";
    case Kind::Array: return "array";
    case Kind::Object: return "object";
  }
  return "value";
}

int64_t Json::asInt() const {
  switch (kind_) {
    case Kind::Integer: return i_;
    case Kind::Unsigned: return static_cast<int64_t>(u_);
    case Kind::Float: return static_cast<int64_t>(d_);
    default: return 0;
  }
}

uint64_t Json::asUnsigned() const {
  switch (kind_) {
    case Kind::Integer: return static_cast<uint64_t>(i_);
    case Kind::Unsigned: return u_;
    case Kind::Float: return static_cast<uint64_t>(d_);
    default: return 0;
  }
}

double Json::asDouble() const {
  switch (kind_) {
    case Kind::Integer: return static_cast<double>(i_);
    case Kind::Unsigned: return static_cast<double>(u_);
    case Kind::Float: return d_;
    default: return 0.0;
  }
}

const std::string& Json::asString() const {
  // Static, so the reference returned for other kinds stays valid after the call.
  static const std::string empty;
  return kind_ == Kind::String ? *s_ : empty;
}

size_t Json::size() const {
  if (kind_ == Kind::Array) return a_->size();
  if (kind_ == Kind::Object) return o_->size();
  return 0;
}

const Json& Json::at(size_t i) const {
  if (kind_ != Kind::Array || i >= a_->size()) return nullJson();
  return (*a_)[i];
}

// Scans in order and stops at the first match, which is enough because both the parser and set()
// keep keys unique.
const Json* Json::find(std::string_view key) const {
  if (kind_ != Kind::Object) return nullptr;
  for (const Member& m : *o_)
    if (m.key == key) return &m.value;
  return nullptr;
}

const Json& Json::get(std::string_view key) const {
  const Json* v = find(key);
  return v ? *v : nullJson();
}

std::vector<std::string> Json::keys() const {
  std::vector<std::string> out;
  if (kind_ == Kind::Object) {
    out.reserve(o_->size());
    for (const Member& m : *o_) out.push_back(m.key);
  }
  return out;
}

const std::string& Json::keyAt(size_t i) const { return (*o_)[i].key; }
const Json& Json::valueAt(size_t i) const { return (*o_)[i].value; }

// A value of another kind is discarded and replaced by an empty array first: pushing 1 onto the
// string "x" leaves [1].
void Json::push(Json v) {
  if (kind_ != Kind::Array) *this = array();
  a_->push_back(std::move(v));
}

// Replaces a value in place, so the member keeps its position; a new key goes last. A value that
// is not an object is first replaced by an empty one.
void Json::set(std::string_view key, Json v) {
  if (kind_ != Kind::Object) *this = object();
  for (Member& m : *o_)
    if (m.key == key) {
      m.value = std::move(v);
      return;
    }
  o_->push_back(Member{std::string(key), std::move(v)});
}

std::string Json::dump(int indent) const {
  std::string out;
  // The fallback carries its own quotes, so the result is still valid JSON, a single string.
  if (!JsonAccess::write(out, *this, indent, 0)) return "\"(nested too deep to write)\"";
  return out;
}

}  // namespace eng
