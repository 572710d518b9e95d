/*
 * Splits text with size, color, b and sprite tags into runs that each carry one style. Parser
 * scans from left to right, keeps the open sizes and colours on stacks that start with the base
 * style, and stamps the current style on each run it adds. A tag that is not understood in full
 * stays in the text as plain characters, so bad markup is shown and not reported.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>

namespace eng {

namespace {

std::string_view trimQuotes(std::string_view v) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
  return v;
}

std::optional<float> readNumber(std::string_view v) {
#ifdef __EMSCRIPTEN__
  // The web toolchain's C++ library has no floating-point from_chars. strtof takes more than
  // from_chars does (leading blanks or '+', hexadecimal), so those are turned away first.
  if (v.empty() || v.front() == '+' || std::isspace(static_cast<unsigned char>(v.front())) ||
      v.find_first_of("xX") != std::string_view::npos)
    return std::nullopt;
  // strtof needs a terminating null, which a view into the text does not promise.
  std::string text(v);
  char* end = nullptr;
  // strtof does not clear errno, so an ERANGE left by an earlier call would turn a good number
  // away.
  errno = 0;
  float f = std::strtof(text.c_str(), &end);
  if (errno == ERANGE || end != text.c_str() + text.size()) return std::nullopt;
  return f;
#else
  float f = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
  if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
  return f;
#endif
}

// The whole view must be the number: "3" is read, while "3a", "-1" and an empty view are refused.
std::optional<int> readIndex(std::string_view v) {
  int i = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), i);
  if (ec != std::errc() || end != v.data() + v.size() || i < 0) return std::nullopt;
  return i;
}

/// The inside of one tag: its name, the value after '=' and further key=value attributes.
struct Tag {
  bool closing = false;
  // The views point into the text being parsed, so a tag must not outlive it.
  std::string_view name;
  std::string_view value;
  std::vector<std::pair<std::string_view, std::string_view>> attributes;
};

/// Splits on spaces that are not inside quotes.
std::optional<Tag> readTag(std::string_view body) {
  Tag t;
  if (!body.empty() && body.front() == '/') {
    t.closing = true;
    body.remove_prefix(1);
  }
  std::vector<std::string_view> parts;
  size_t start = 0;
  bool quoted = false;
  // Runs one step past the end so that the last part is cut by the same branch as the others;
  // doubled spaces leave no empty parts.
  for (size_t i = 0; i <= body.size(); ++i) {
    if (i < body.size() && body[i] == '"') quoted = !quoted;
    if (i == body.size() || (body[i] == ' ' && !quoted)) {
      if (i > start) parts.push_back(body.substr(start, i - start));
      start = i + 1;
    }
  }
  // The caller ends a tag at the first '>', even one inside quotes, so such a tag arrives with an
  // open quote and is refused here.
  if (quoted || parts.empty()) return std::nullopt;
  for (size_t p = 0; p < parts.size(); ++p) {
    std::string_view part = parts[p];
    size_t eq = part.find('=');
    std::string_view key = part.substr(0, eq);
    std::string_view value = eq == std::string_view::npos ? std::string_view() : part.substr(eq + 1);
    if (key.empty()) return std::nullopt;
    if (p == 0) {
      t.name = key;
      t.value = value;
    } else {
      t.attributes.emplace_back(key, value);
    }
  }
  return t;
}

class Parser {
 public:
  // The base entries stay at the bottom of both stacks, which is why styled can call back()
  // without a check.
  explicit Parser(const RichText::Style& base) : base_(base), sizes_{base.size}, colors_{base.color} {}

  std::vector<TextRun> run(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
      if (text[i] == '<') {
        size_t end = text.find('>', i + 1);
        // When a tag is refused, only its '<' is taken as a character and the scan goes on right
        // behind it. In "a < <b>x" the first '<' is kept and the real tag after it is still found.
        if (end != std::string_view::npos && apply(text.substr(i + 1, end - i - 1))) {
          i = end + 1;
          continue;
        }
      }
      characters(text.substr(i, 1));
      ++i;
    }
    // Moves the runs out, so a parser serves one text.
    return std::move(runs_);
  }

 private:
  /// True when the tag was understood (and so does not stay in the text).
  bool apply(std::string_view body) {
    auto tag = readTag(body);
    if (!tag) return false;
    if (tag->closing) {
      if (!tag->value.empty() || !tag->attributes.empty()) return false;
      if (tag->name == "size") pop(sizes_);
      else if (tag->name == "color") pop(colors_);
      else if (tag->name == "b") bold_ = bold_ > 0 ? bold_ - 1 : 0;
      else return false;
      return true;
    }
    if (tag->name == "b") {
      if (!tag->value.empty() || !tag->attributes.empty()) return false;
      // A count, not a flag: after two opening tags and one closing tag the text is still bold.
      ++bold_;
      return true;
    }
    if (tag->name == "size" && tag->attributes.empty()) {
      std::string_view v = trimQuotes(tag->value);
      bool percent = !v.empty() && v.back() == '%';
      auto n = readNumber(percent ? v.substr(0, v.size() - 1) : v);
      if (!n || *n < 0) return false;
      // A percentage is of the base size, not of the enclosing one: with base 40, 50% inside a
      // size of 80 gives 20.
      sizes_.push_back(percent ? base_.size * *n / 100.0f : *n);
      return true;
    }
    if (tag->name == "color" && tag->attributes.empty()) {
      Color c;
      if (!Color::parseHex(trimQuotes(tag->value), c)) return false;
      colors_.push_back(c);
      return true;
    }
    if (tag->name == "sprite") return sprite(*tag);
    return false;
  }

  bool sprite(const Tag& tag) {
    TextRun r = styled(TextRun::Kind::Sprite);
    r.bold = false;  // boldness is a property of characters
    // Quotes decide the form: a quoted value names a set, a bare one must be an index and takes no
    // attributes.
    bool quoted = tag.value.size() >= 2 && tag.value.front() == '"';
    if (quoted) {
      // <sprite="set" index=N>: a named set, the index defaulting to its first sprite.
      r.spriteSet = std::string(trimQuotes(tag.value));
      if (r.spriteSet.empty()) return false;
      for (auto& [key, value] : tag.attributes) {
        if (key != "index") return false;
        auto i = readIndex(value);
        if (!i) return false;
        r.spriteIndex = *i;
      }
    } else {
      auto i = readIndex(tag.value);
      if (!i || !tag.attributes.empty()) return false;
      r.spriteIndex = *i;
    }
    runs_.push_back(std::move(r));
    return true;
  }

  template <class V>
  static void pop(std::vector<V>& stack) {
    // A closing tag without an opening one changes nothing, though it is still removed from the
    // text.
    if (stack.size() > 1) stack.pop_back();
  }

  TextRun styled(TextRun::Kind kind) const {
    TextRun r;
    r.kind = kind;
    r.size = sizes_.back();
    r.color = colors_.back();
    r.bold = base_.bold || bold_ > 0;
    return r;
  }

  void characters(std::string_view s) {
    TextRun r = styled(TextRun::Kind::Characters);
    if (!runs_.empty()) {
      TextRun& last = runs_.back();
      // Text arrives one byte at a time, so joining equal styles here is what builds whole runs
      // and keeps multi-byte characters together. Sizes can be compared exactly because they are
      // copies of the same stack entry.
      if (last.kind == TextRun::Kind::Characters && last.size == r.size && last.color == r.color && last.bold == r.bold) {
        last.text.append(s);
        return;
      }
    }
    r.text = std::string(s);
    runs_.push_back(std::move(r));
  }

  RichText::Style base_;
  std::vector<float> sizes_;
  std::vector<Color> colors_;
  int bold_ = 0;
  std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> RichText::parse(std::string_view text, const Style& base) { return Parser(base).run(text); }

// Sprites leave no trace: a run "a", a sprite and a run "b" give "ab".
std::string RichText::plain(const std::vector<TextRun>& runs) {
  std::string out;
  for (const TextRun& r : runs)
    if (r.kind == TextRun::Kind::Characters) out += r.text;
  return out;
}

}  // namespace eng
