/*
 * Turns integers into display text and passes remapping on to FloatEx after converting to float.
 */
#include "game/util/IntEx.h"

#include "game/util/FloatEx.h"

std::string IntEx::ToOrdinal(int32_t num) {
  std::string text = std::to_string(num);
  if (num <= 0) return text;
  int32_t lastTwo = num % 100;
  // The teens break the last-digit rule: 111 leaves 11 and gets "th", while 121 leaves 21 and gets
  // "st".
  if (lastTwo == 11 || lastTwo == 12 || lastTwo == 13) return text + "th";
  switch (num % 10) {
    case 1: return text + "st";
    case 2: return text + "nd";
    case 3: return text + "rd";
    default: return text + "th";
  }
}

std::string IntEx::Grouped(int64_t num) {
  // Negating as unsigned also works for the lowest int64_t, whose magnitude does not fit the
  // signed type.
  std::string digits = std::to_string(num < 0 ? 0 - static_cast<uint64_t>(num) : static_cast<uint64_t>(num));
  std::string out;
  // The first group takes the odd digits: 20000 has five, so "20" comes first and ",000" follows.
  size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  out.append(digits, 0, lead);
  for (size_t i = lead; i < digits.size(); i += 3) {
    out += ',';
    out.append(digits, i, 3);
  }
  return num < 0 ? "-" + out : out;
}

std::string IntEx::KiloFormat(int32_t num) {
  // Whole-number divisions: the remainder is dropped, never rounded.
  if (num >= 100'000'000) return Grouped(num / 1'000'000) + "M";
  if (num >= 10'000'000) return std::to_string(num / 1'000'000) + "M";
  // Tests run from largest to smallest, so 9,999,999 lands here and gives "9,999K".
  if (num >= 100'000) return Grouped(num / 1'000) + "K";
  if (num >= 10'000) return std::to_string(num / 1'000) + "K";
  // Negative numbers fail every test above and are written in full.
  return Grouped(num);
}

float IntEx::Remap(int32_t value, float from1, float to1, float from2, float to2, bool clamp) {
  return FloatEx::Remap(static_cast<float>(value), from1, to1, from2, to2, clamp);
}

float IntEx::Remap01(int32_t value, float from1, float to1) { return FloatEx::Remap01(static_cast<float>(value), from1, to1); }
