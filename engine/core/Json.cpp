#include "engine/core/Json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>

namespace eng {

struct Json::Member {
  std::string key;
  Json value;
};

namespace {

const Json& nullJson() {
  static const Json n;
  return n;
}

// Nothing written nests deeper than this: a reader's stack would not survive it.
constexpr size_t MaxWrittenDepth = 4096;

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

/// The length of the well-formed UTF-8 sequence at p (first byte >= 0x80), or 0. The ranges are
/// those of RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF.
size_t utf8Sequence(const unsigned char* p, const unsigned char* end) {
  auto cont = [&](size_t i, unsigned char lo, unsigned char hi) { return p + i < end && p[i] >= lo && p[i] <= hi; };
  unsigned char c = p[0];
  if (c >= 0xC2 && c <= 0xDF) return cont(1, 0x80, 0xBF) ? 2 : 0;
  if (c == 0xE0) return cont(1, 0xA0, 0xBF) && cont(2, 0x80, 0xBF) ? 3 : 0;
  if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(1, 0x80, 0xBF) && cont(2, 0x80, 0xBF) ? 3 : 0;
  if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2, 0x80, 0xBF) ? 3 : 0;
  if (c == 0xF0) return cont(1, 0x90, 0xBF) && cont(2, 0x80, 0xBF) && cont(3, 0x80, 0xBF) ? 4 : 0;
  if (c >= 0xF1 && c <= 0xF3) return cont(1, 0x80, 0xBF) && cont(2, 0x80, 0xBF) && cont(3, 0x80, 0xBF) ? 4 : 0;
  if (c == 0xF4) return cont(1, 0x80, 0x8F) && cont(2, 0x80, 0xBF) && cont(3, 0x80, 0xBF) ? 4 : 0;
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

// The nearest double to a number's text (already checked against the grammar); out of range it is
// infinite or zero, as strtod gives it.
double readDouble(const char* first, const char* last) {
#ifdef __cpp_lib_to_chars
  double d = 0;
  if (std::from_chars(first, last, d).ec != std::errc::result_out_of_range) return d;
#endif
  // The browser's C++ library reads no doubles with from_chars; strtod needs the text to end.
  return std::strtod(std::string(first, last).c_str(), nullptr);
}

void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

/// Reads JSON text (RFC 8259, an optional UTF-8 byte order mark first) straight into values, with
/// its own stack of open arrays and objects: text may nest far deeper than the call stack allows.
struct JsonAccess {
  using Member = Json::Member;
  using Members = Json::Members;

  const char* begin;
  const char* p;
  const char* end;
  std::string error;

  bool fail(const char* at, const std::string& what) {
    size_t line = 1;
    const char* lineStart = begin;
    for (const char* c = begin; c < at && c < end; ++c)
      if (*c == '\n') {
        ++line;
        lineStart = c + 1;
      }
    error = "parse error at line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1) + ": " + what;
    return false;
  }

  void skipSpace() {
    while (p < end && isSpace(*p)) ++p;
  }

  bool hex4(uint32_t& v) {
    if (end - p < 4) return fail(p, "a \\u escape needs four hexadecimal digits");
    v = 0;
    for (int i = 0; i < 4; ++i, ++p) {
      char c = *p;
      v <<= 4;
      if (c >= '0' && c <= '9') v |= uint32_t(c - '0');
      else if (c >= 'a' && c <= 'f') v |= uint32_t(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') v |= uint32_t(c - 'A' + 10);
      else return fail(p, "a \\u escape needs four hexadecimal digits");
    }
    return true;
  }

  // At the opening quote.
  bool string(std::string& out) {
    const char* open = p++;
    const char* run = p;
    while (true) {
      while (p < end && static_cast<unsigned char>(*p) >= 0x20 && *p != '"' && *p != '\\' && static_cast<unsigned char>(*p) < 0x80)
        ++p;
      if (p == end) return fail(open, "the string has no closing quote");
      unsigned char c = static_cast<unsigned char>(*p);
      if (c == '"') {
        out.append(run, p);
        ++p;
        return true;
      }
      if (c == '\\') {
        out.append(run, p);
        const char* esc = p++;
        if (p == end) return fail(open, "the string has no closing quote");
        switch (*p++) {
          case '"': out += '"'; break;
          case '\\': out += '\\'; break;
          case '/': out += '/'; break;
          case 'b': out += '\b'; break;
          case 'f': out += '\f'; break;
          case 'n': out += '\n'; break;
          case 'r': out += '\r'; break;
          case 't': out += '\t'; break;
          case 'u': {
            uint32_t cp = 0;
            if (!hex4(cp)) return false;
            if (cp >= 0xDC00 && cp <= 0xDFFF) return fail(esc, "a low surrogate \\u escape without a high one before it");
            if (cp >= 0xD800 && cp <= 0xDBFF) {
              uint32_t low = 0;
              if (end - p < 2 || p[0] != '\\' || p[1] != 'u')
                return fail(esc, "a high surrogate \\u escape must be followed by a low one");
              p += 2;
              if (!hex4(low)) return false;
              if (low < 0xDC00 || low > 0xDFFF) return fail(esc, "a high surrogate \\u escape must be followed by a low one");
              cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            }
            appendUtf8(out, cp);
            break;
          }
          default: return fail(esc, "an unknown escape in a string");
        }
        run = p;
        continue;
      }
      if (c < 0x20) return fail(p, "a control character in a string must be escaped");
      size_t n = utf8Sequence(reinterpret_cast<const unsigned char*>(p), reinterpret_cast<const unsigned char*>(end));
      if (!n) return fail(p, "ill-formed UTF-8 in a string");
      p += n;
    }
  }

  bool number(Json& out) {
    const char* start = p;
    bool negative = *p == '-';
    if (negative) ++p;
    if (p < end && *p == '0') ++p;
    else if (p < end && isDigit(*p))
      while (p < end && isDigit(*p)) ++p;
    else return fail(start, "a number must have digits");
    bool integral = true;
    if (p < end && *p == '.') {
      ++p;
      if (p == end || !isDigit(*p)) return fail(start, "a number needs digits after its decimal point");
      while (p < end && isDigit(*p)) ++p;
      integral = false;
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
      ++p;
      if (p < end && (*p == '+' || *p == '-')) ++p;
      if (p == end || !isDigit(*p)) return fail(start, "a number needs digits in its exponent");
      while (p < end && isDigit(*p)) ++p;
      integral = false;
    }
    // Whole numbers keep their exact value while they fit 64 bits, as signed when negative.
    if (integral) {
      if (negative) {
        int64_t v = 0;
        if (std::from_chars(start, p, v).ec == std::errc()) return out = Json(v), true;
      } else {
        uint64_t v = 0;
        if (std::from_chars(start, p, v).ec == std::errc()) return out = Json(v), true;
      }
    }
    double d = readDouble(start, p);
    if (!std::isfinite(d)) return fail(start, "the number " + std::string(start, p) + " is too large");
    out = Json(d);
    return true;
  }

  bool literal(Json& out) {
    auto word = [&](std::string_view w) {
      if (static_cast<size_t>(end - p) < w.size() || std::string_view(p, w.size()) != w) return false;
      p += w.size();
      return true;
    };
    if (word("true")) out = Json(true);
    else if (word("false")) out = Json(false);
    else if (word("null")) out = Json();
    else return fail(p, "unexpected character; expected a value");
    return true;
  }

  // After an object's opening brace or a comma: the member's key and colon; slot is where its
  // value goes. A repeated key keeps its first place and takes the last value.
  bool member(Json& object, Json*& slot) {
    skipSpace();
    if (p == end) return fail(p, "unexpected end of input; expected a member name");
    if (*p != '"') return fail(p, "expected a member name in double quotes");
    std::string key;
    if (!string(key)) return false;
    skipSpace();
    if (p == end || *p != ':') return fail(p, "expected ':' after the member name");
    ++p;
    Members& members = *object.o_;
    for (Member& m : members)
      if (m.key == key) {
        m.value = Json();
        slot = &m.value;
        return true;
      }
    members.push_back(Member{std::move(key), Json()});
    slot = &members.back().value;
    return true;
  }

  bool document(Json& root) {
    if (end - p >= 3 && static_cast<unsigned char>(p[0]) == 0xEF && static_cast<unsigned char>(p[1]) == 0xBB &&
        static_cast<unsigned char>(p[2]) == 0xBF)
      p += 3;
    std::vector<Json*> open;
    Json* slot = &root;
    while (true) {
      skipSpace();
      if (p == end) return fail(p, "unexpected end of input; expected a value");
      bool opened = false;
      switch (*p) {
        case '{':
          ++p;
          *slot = Json::object();
          skipSpace();
          if (p < end && *p == '}') {
            ++p;
          } else {
            open.push_back(slot);
            if (!member(*slot, slot)) return false;
            opened = true;
          }
          break;
        case '[':
          ++p;
          *slot = Json::array();
          skipSpace();
          if (p < end && *p == ']') {
            ++p;
          } else {
            open.push_back(slot);
            slot = &slot->a_->emplace_back();
            opened = true;
          }
          break;
        case '"': {
          std::string s;
          if (!string(s)) return false;
          *slot = Json(std::move(s));
          break;
        }
        case '-':
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
          if (!number(*slot)) return false;
          break;
        default:
          if (!literal(*slot)) return false;
      }
      if (opened) continue;
      // A value is complete: close what it completes, then find where the next one goes.
      while (true) {
        skipSpace();
        if (open.empty()) {
          if (p != end) return fail(p, "unexpected text after the value");
          return true;
        }
        Json& top = *open.back();
        bool isArray = top.kind_ == Json::Kind::Array;
        if (p == end)
          return fail(p, isArray ? "unexpected end of input; expected ',' or ']'" : "unexpected end of input; expected ',' or '}'");
        if (*p == ',') {
          ++p;
          if (isArray) slot = &top.a_->emplace_back();
          else if (!member(top, slot)) return false;
          break;
        }
        if (*p == (isArray ? ']' : '}')) {
          ++p;
          open.pop_back();
          continue;
        }
        return fail(p, isArray ? "expected ',' or ']' after an array item" : "expected ',' or '}' after an object member");
      }
    }
  }

  static void escaped(std::string& out, const std::string& s) {
    if (!wellFormedUtf8(s)) {
      // Ill-formed text is written with each bad sequence replaced, never refused.
      out += nlohmann::ordered_json(s).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
      return;
    }
    out += '"';
    size_t run = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(s[i]);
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
        j.u_ = v.u_;
        return j;
      }
    }
  }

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
Json::Json(const Json& other) { JsonAccess::copy(*this, other); }
Json::Json(Json&& other) noexcept : kind_(other.kind_) {
  u_ = other.u_;
  other.kind_ = Kind::Null;
  other.u_ = 0;
}
Json& Json::operator=(const Json& other) {
  if (this != &other) {
    Json copied(other);
    *this = std::move(copied);
  }
  return *this;
}
Json& Json::operator=(Json&& other) noexcept {
  if (this != &other) {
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
  JsonAccess reader{text.data(), text.data(), text.data() + text.size(), {}};
  Json root;
  if (!reader.document(root)) {
    if (error) *error = std::move(reader.error);
    return std::nullopt;
  }
  return root;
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

void Json::push(Json v) {
  if (kind_ != Kind::Array) *this = array();
  a_->push_back(std::move(v));
}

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
  if (!JsonAccess::write(out, *this, indent, 0)) return "\"(nested too deep to write)\"";
  return out;
}

}  // namespace eng
