#include "engine/platform/web/QueryArguments.h"

namespace eng {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string decode(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
      out += char(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
      i += 2;
    } else {
      // A stray '%' stays as written: the option parser then names it in its message.
      out += c;
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> queryArguments(std::string_view query) {
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  // A fragment is not part of the query.
  if (auto hash = query.find('#'); hash != std::string_view::npos) query = query.substr(0, hash);
  std::vector<std::string> args;
  while (!query.empty()) {
    size_t amp = query.find('&');
    std::string_view part = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    if (part.empty()) continue;
    size_t eq = part.find('=');
    std::string key = decode(part.substr(0, eq));
    if (key.empty()) continue;
    for (char& c : key)
      if (c == '_') c = '-';
    args.push_back(key.starts_with("-") ? key : "--" + key);
    // "autoplay=" is a flag as "autoplay" is; only a written value becomes an argument.
    if (eq != std::string_view::npos && eq + 1 < part.size()) args.push_back(decode(part.substr(eq + 1)));
  }
  return args;
}

}  // namespace eng
