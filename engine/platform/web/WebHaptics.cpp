#include "engine/platform/web/WebHaptics.h"

#include <array>

extern "C" void mf_vibrate(const int* pulses, int count);

namespace eng {

const std::vector<int>& WebHaptics::pulses(int pattern) {
  // A phone's vibration motor cannot do the strength of a tap engine; length and rhythm carry it.
  static const std::array<std::vector<int>, 7> table = {{
      {8},                   // selection
      {20, 60, 30},          // success
      {30, 80, 30},          // warning
      {40, 60, 40, 60, 40},  // failure
      {12},                  // light impact
      {22},                  // medium impact
      {35},                  // heavy impact
  }};
  static const std::vector<int> fallback = {10};
  return pattern >= 0 && pattern < int(table.size()) ? table[size_t(pattern)] : fallback;
}

void WebHaptics::play(int pattern) {
  Haptics::play(pattern);
  const auto& p = pulses(pattern);
  mf_vibrate(p.data(), int(p.size()));
}

}  // namespace eng
